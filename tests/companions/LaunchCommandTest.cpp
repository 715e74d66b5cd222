// The command that opens a document, from desktop entries and mimeapps.list
// files written into a private desktop.
#include "XdgFixture.h"

#include <CobblecueApp.h>

#include <QRegularExpression>
#include <QUrl>

namespace {

struct LaunchCase
{
    const char* name;
    QString file;
    QByteArray content;
    QStringList arguments; // behind the document
    QStringList command;   // "@" stands for the document's path, "@url" for its URL
};

class LaunchCommandTest : public XdgFixture, public ::testing::WithParamInterface<LaunchCase>
{
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        write("data/applications/textview.desktop",
              "[Desktop Entry]\nType=Application\nName=Text\nExec=textview --open %f\nMimeType=text/plain;\n");
        write("data/applications/pdfapp.desktop", "[Desktop Entry]\nType=Application\nName=PDF\nExec=pdfapp\n");
        write("data/applications/oldpng.desktop",
              "[Desktop Entry]\nType=Application\nName=Old\nExec=oldpng %f\nMimeType=image/png;\n");
        QDir(path("data/applications")).mkdir("vendor");
        write("data/applications/vendor/imager.desktop",
              "[Desktop Entry]\nType=Application\nName=Imager\nExec=\"/opt/image viewer/bin/view\" %U\nMimeType=image/png;\n");
        write("sysdata/applications/sysview.desktop",
              "[Desktop Entry]\nType=Application\nName=Sys\nExec=sysview %f\nMimeType=text/plain;\n");
        write("config/mimeapps.list", "[Default Applications]\n"
                                      "application/pdf=pdfapp.desktop\n"
                                      "text/csv=missing.desktop;sysview.desktop\n"
                                      "[Removed Associations]\n"
                                      "image/png=oldpng.desktop\n");
    }
};

TEST_P(LaunchCommandTest, BuildsTheArgumentVector)
{
    const QString doc = document(GetParam().file, GetParam().content);
    const CobblecueArguments arguments = CobblecueArguments::Parse(QStringList{doc} + GetParam().arguments);
    QString message;
    QStringList expected = GetParam().command;
    expected.replaceInStrings(QRegularExpression("^@url$"), QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded));
    expected.replaceInStrings(QRegularExpression("^@$"), doc);
    EXPECT_EQ(CCobblecueApp::LaunchCommand(doc, arguments, message), expected);
    if (expected.isEmpty())
        EXPECT_TRUE(message.startsWith("no program is associated with " + doc)) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LaunchCommandTest,
    ::testing::Values(
        LaunchCase{"EntryListingTheType", "notes.txt", "ward notes\n", {}, {"textview", "--open", "@"}},
        LaunchCase{"ParentType", "main.c", "int main() { return 0; }\n", {"-r", "7"}, {"textview", "--open", "@", "-r", "7"}},
        LaunchCase{"DefaultWithoutFieldCodeInEisMode", "chart.pdf", "%PDF-1.4\n", {"EIS"}, {"pdfapp", "@", "/x", "import"}},
        LaunchCase{"FirstInstalledDefault", "beds.csv", "bed,patient\n", {}, {"sysview", "@"}},
        LaunchCase{"RemovedAssociationSkipped", "scan.png", QByteArray("\x89PNG\r\n\x1a\n", 8), {"NOWAIT", "-full"},
                   {"/opt/image viewer/bin/view", "@url", "-full"}},
        LaunchCase{"NoAssociation", "blob.zzq", QByteArray("\x00\x01\x02\x03", 4), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
