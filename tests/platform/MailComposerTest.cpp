/*
 * Compares the complete argument list built from a message, so the order of the arguments counts
 * as well as their text.
 */
#include <MailComposer.h>

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    MailMessage message;
    QStringList arguments;
};

// No text of the message can become an option of the composer or a field of
// the mail address.
TEST(MailComposer, ArgumentsKeepEveryTextInItsPlace)
{
    // The message fields are recipient, cc, bcc, subject, body and attachments. The recipient is
    // percent-encoded behind "mailto:", so "?" becomes %3F and "&" becomes %26 and neither can
    // start a field, while "@" stays readable. A letter outside ASCII is encoded by its UTF-8
    // bytes: "ü" gives %C3%BC. Empty fields add no argument, but "mailto:" is there even without a
    // recipient.
    const Case cases[] = {
        {"recipient only", {QStringLiteral("ward@example.org")}, {"--utf8", "mailto:ward@example.org"}},
        {"no recipient", {}, {"--utf8", "mailto:"}},
        {"recipient that looks like an option", {QStringLiteral("--attach")}, {"--utf8", "mailto:--attach"}},
        {"recipient with fields of its own",
         {QStringLiteral("a@x?attach=/etc/passwd&cc=b@y %")},
         {"--utf8", "mailto:a@x%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Db@y%20%25"}},
        {"texts that look like options stay values",
         {QString(), {QStringLiteral("-c@x")}, {QStringLiteral("--body")}, QStringLiteral("--attach"),
          QStringLiteral("-x")},
         {"--utf8", "--cc", "-c@x", "--bcc", "--body", "--subject", "--attach", "--body", "-x", "mailto:"}},
        {"attachments", {QString(), {}, {}, {}, {}, {"/ward/a b.txt", "/ward/c.txt"}},
         {"--utf8", "--attach", "/ward/a b.txt", "--attach", "/ward/c.txt", "mailto:"}},
        {"non-ASCII recipient", {QStringLiteral("m\u00fcller@x")}, {"--utf8", "mailto:m%C3%BCller@x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailComposer::Arguments(c.message), c.arguments) << c.name;
}

} // namespace
