#pragma once

#include "CodeByteCommand.h"
#include "HostCommandContext.h"

#include <PrivateBytes.h>

#include <memory>

class CAccessImporter;
class OfficeSuite;

// Private byte 0xE1 and its code byte: 1 imports the host's text (session
// parameter 14) into a new database (session parameter 13), 2 closes that
// database and deletes both files, 3 and 4 begin and end the wait cursor,
// 255 deletes the text file when "Disconnect On 255" is set. No reply.
class AccessAutomation : public CodeByteCommand
{
public:
    static constexpr unsigned char Lead = PrivateBytes::Access;
    // The code byte behind the lead byte.
    enum Command {
        ImportText = 1,          // import the host's text into a new database
        CloseDatabase = 2,       // close the database, delete both files
        BeginWait = 3,           // show the wait cursor
        EndWait = 4,             // end the wait cursor
        DisconnectCleanup = 255, // delete the text file when "Disconnect On 255" is set
    };

    AccessAutomation(HostCommandContext& context, OfficeSuite& suite);
    ~AccessAutomation() override;

    void OnHostCmdAccess(int code);

protected:
    void RunCode(int code) override;

private:
    void Import();
    // Deletes the file a session parameter names in the current folder.
    void DeleteParameterFile(int parameter);
    void SetWaitCursor(bool on);

    HostCommandContext& m_context;
    OfficeSuite& m_suite;
    std::unique_ptr<CAccessImporter> accessDriver;
    bool m_waitCursor = false;
};
