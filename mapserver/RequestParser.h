#pragma once

#include <QByteArray>
#include <QByteArrayList>

// Splits the bytes a map-server client sends into requests. Takes bytes and
// gives requests; no socket inside. An upload's data is taken only after
// the server accepted its header (AcceptData).
class RequestParser
{
public:
    static constexpr int kMaxLine = 4096;

    enum Kind {
        None,
        ServerVersion,  // "Version\n1\n"
        GetItem,        // Get, GetImage, GetBd, GetEditSec
        GetItemVersion, // GetVersion, GetImageVersion, GetBdVersion
        GetGroups,      // "GetGrps\n"
        GetSecurity,    // "GetSec": map, count, groups
        PutItem,        // Put, PutImage, PutPS, PutBd, PutSecurity, putsec
        PutDescription, // "PutDesc2"
        List,           // "list", "listimage"
        UploadData,     // the data of an accepted upload
        Unknown,        // a command word this server does not know
    };

    struct Request
    {
        Kind kind = None;
        QByteArray command;  // the command word as sent
        int type = 0;        // item type: 1 map, 2 image, 3 PostScript, 4 backdrop, 5 security
        bool windowForm = false; // the form with "3" and a window id
        QByteArray name;
        QByteArray windowId;
        qint64 length = 0;
        QByteArrayList fields; // PutDesc2: description, appcode, custcode, Y/N
        QByteArrayList groups;
        QByteArray data;
    };

    void Feed(const QByteArray& bytes) { m_buffer += bytes; }
    // The next whole request; false when more bytes are needed. A malformed
    // request (a line that is too long, a bad length) sets Failed().
    bool Next(Request& out);
    bool Failed() const { return m_failed; }
    // After a PutItem that the server accepts: the next length bytes are data.
    void AcceptData(qint64 length);

private:
    // The next line without its "\n", or false.
    bool takeLine(qsizetype& at, QByteArray& line);
    bool takeBytes(qsizetype& at, qint64 count, QByteArray& bytes);
    bool parseCommand(qsizetype& at, Request& out);

    QByteArray m_buffer;
    qint64 m_dataExpected = -1;
    bool m_failed = false;
};
