// The sign-off keys command: sent in touch mode, remembered otherwise,
// nothing while the host has not allowed them.
#include "CallLog.h"
#include "RecordingConnection.h"

#include <HalvaneDoc.h>

#include <gtest/gtest.h>

namespace {

// Each row runs on a new document and connection, so no flag or key string carries over. The third
// row is the waiting case: nothing is sent, the request is pending and the permission stays.
TEST(SignOffKeys, SentInTouchModeRememberedOtherwise)
{
    const struct
    {
        const char* name;
        bool allowed;
        bool touch;
        QByteArray keys; // session parameter 7; empty: its default
        QByteArray sent;
        bool pending;
        bool stillAllowed;
    } cases[] = {
        {"touch mode sends the default keys", true, true, {}, "SIGNOFF\r", false, false},
        {"touch mode sends the host's keys once", true, true, "BYE\r", "BYE\r", false, false},
        {"without touch mode the request waits", true, false, {}, {}, true, true},
        {"not allowed: nothing", false, true, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        RecordingConnection connection(log);
        CHalvaneDoc doc;
        doc.setConnection(&connection);
        doc.OnConnectionWritable();
        doc.signOffKeys.allowed = c.allowed;
        if (c.touch) {
            // The touch text is filled so that its clearing after a send can be seen.
            doc.terminal().touchActive = 1;
            doc.terminal().touchText = "TOUCH";
        }
        // Parameter 7 is left untouched for empty keys, so those rows exercise its default.
        if (!c.keys.isEmpty())
            doc.SetSessionParameter(7, &c.keys);
        doc.OnSendSignOffKeys();
        EXPECT_EQ(connection.sent, c.sent);
        EXPECT_EQ(doc.signOffKeys.pending != 0, c.pending);
        EXPECT_EQ(doc.signOffKeys.allowed != 0, c.stillAllowed);
        // A send uses up the host's keys: after "BYE\r" went out, the parameter reads "SIGNOFF\r"
        // again.
        if (!c.sent.isEmpty()) {
            EXPECT_TRUE(doc.terminal().touchText.isEmpty()) << doc.terminal().touchText.constData();
            EXPECT_EQ(doc.GetSessionParameter(7, false), "SIGNOFF\r");
        }
        doc.setConnection(nullptr);
    }
}

} // namespace
