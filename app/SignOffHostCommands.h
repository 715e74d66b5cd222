#pragma once

#include <HostCommandRoutine.h>

class SignOffController;

// Host codes 0x9C and 0xB9 (0xBD arrives as 0xB9): the automatic sign-off
// configuration; 0xBE: a request for the local biometric server, whose
// answer goes back to the host.
class SignOffHostCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {0x9C, 0xB9, 0xBE};

    explicit SignOffHostCommands(SignOffController& signOff) : m_signOff(signOff) {}
    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

private:
    SignOffController& m_signOff;
};
