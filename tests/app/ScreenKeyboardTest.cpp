/*
 * Checks how the on-screen keyboard program is chosen from a configured name or path and a list of
 * folders. Small files in two temporary folders stand in for installed programs, and the expected
 * result is the full path of the chosen one, or an empty string.
 */
#include <ScreenKeyboard.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString MakeProgram(const QString& folder, const QString& name, bool executable = true)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    // Without the execute permission the file exists but must not be chosen.
    file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
    return path;
}

TEST(ScreenKeyboard, TheConfiguredOrTheFirstKnownKeyboardOfThePath)
{
    QTemporaryDir first, second;
    const QString florence = MakeProgram(first.path(), QStringLiteral("florence"));
    const QString onboard = MakeProgram(second.path(), QStringLiteral("onboard"));
    MakeProgram(first.path(), QStringLiteral("xvkbd"), false);
    const QString own = MakeProgram(first.path(), QStringLiteral("ward-keys"));
    // The folder with florence comes first, yet onboard is expected: the preference among the
    // known programs outranks the order of the folders.
    const QStringList path{first.path(), second.path()};
    struct Case
    {
        const char* name;
        QString configured;
        QStringList folders;
        QString expected;
    };
    // A configured program that is missing gives an empty result even though onboard is on the
    // path, so there is no fall-back to the known ones. A full path works with no folders at all.
    const Case cases[] = {
        {"onboard comes before florence", {}, path, onboard},
        {"florence when onboard is missing", {}, {first.path()}, florence},
        {"a file that cannot run is no keyboard", {}, {QDir(first.path()).filePath("none")}, {}},
        {"the site's program by name", QStringLiteral("ward-keys"), path, own},
        {"the site's program by path", own, {}, own},
        {"a configured program that is missing", QStringLiteral("missing"), path, {}},
        {"none installed", {}, {QDir(second.path()).filePath("empty")}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindScreenKeyboard(c.configured, c.folders), c.expected) << c.name;
}

} // namespace
