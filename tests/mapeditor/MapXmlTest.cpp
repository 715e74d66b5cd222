/*
 * Checks the XML text written for a map, the command line of the editor and the server settings it
 * reads from an INI file. The XML is compared character for character, so spacing and attribute
 * order are part of what is fixed here. The command line and settings tests call one function with
 * prepared input and compare the fields of the result.
 */
#include <gtest/gtest.h>

#include "EditDocument.h"
#include "EditorStartup.h"
#include "IniFile.h"
#include "LvRect.h"
#include "MapXmlWriter.h"
#include "ObjectXml.h"

#include <QTemporaryDir>

TEST(MapXml, EmptyMapIsThreeLines)
{
    EditDocument doc;
    doc.Header().view.description = "A&B <x>";
    doc.Header().appcode = "CL\"N";
    const QByteArray xml = WriteMapXml(doc);
    // The text does not end in a newline; if it did, split would return a fourth, empty part.
    const QByteArrayList lines = xml.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" ?>");
    EXPECT_EQ(lines[2], "\t</map>");
    // The characters &, <, > and the double quote must be written as entities. The tab before
    // printoption belongs to the expected text.
    EXPECT_EQ(lines[1],
              "\t<map version=\"10\" description=\"A&amp;B &lt;x&gt;\" appcode=\"CL&quot;N\" "
              "custcode=\"\" torv=\"0\" left=\"0\" top=\"0\" right=\"0\" bottom=\"0\" "
              "alignment=\"0\" fontname=\"\" fontwidth=\"0\" fontheight=\"0\" defcolor=\"-1\" "
              "background=\"15132390\" helpoption=\"14\" helpserver=\"\" \tprintoption=\"0\" "
              "notifyfocus=\"0\" scrollbars=\"0\" savePS=\"0\" psfile=\"\">");
}

TEST(MapXml, ObjectsInListOrder)
{
    EditDocument doc;
    for (MapRect r : {MapRect{1, 2, 3, 4}, MapRect{5, 6, 7, 8}}) {
        auto o = std::make_unique<CLvRect>();
        o->rect = r;
        doc.AddObject(std::move(o), nullptr);
    }
    const QByteArray xml = WriteMapXml(doc);
    const QByteArray first = ObjectXmlElement(*doc.Objects().GetAt(0));
    const QByteArray second = ObjectXmlElement(*doc.Objects().GetAt(1));
    EXPECT_TRUE(first.startsWith("\t\t<Rectangle "));
    // Comparing the whole tail, from the end of the map tag on, shows that the objects follow in
    // list order with nothing between them.
    EXPECT_TRUE(xml.endsWith(">\n" + first + second + "\t</map>"));
}

TEST(EditorStartup, CommandLines)
{
    const struct
    {
        // Switches work with a slash, a dash or no prefix, and xml in either case. The window
        // switch is different: -w=123 sets the id, while -W=123 is dropped without becoming the
        // map name. The map name keeps its case.
        QStringList args;
        bool xml, edit;
        QByteArray windowId, map;
    } cases[] = {
        {{"/E", "/XML", "clinical/menu"}, true, true, "", "clinical/menu"},
        {{"xml", "MENU"}, true, false, "", "MENU"},
        {{"-w=123", "MENU"}, false, false, "123", "MENU"},
        {{"-W=123", "MENU"}, false, false, "", "MENU"},
        {{"-w=", "-e", "MENU"}, false, true, "", "MENU"},
        {{}, false, false, "", ""},
    };
    for (const auto& c : cases) {
        const EditorCommandLine line = ParseEditorCommandLine(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(line.xmlBatch, c.xml) << what;
        EXPECT_EQ(line.editMode, c.edit) << what;
        EXPECT_EQ(line.windowId, c.windowId) << what;
        EXPECT_EQ(line.mapName, c.map) << what;
    }
}

TEST(EditorStartup, EditorServerKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halvane.ini"));
    // No file exists yet at this path, so both values are the defaults.
    EXPECT_EQ(ReadEditorServerSettings(path).port, 2011);
    EXPECT_EQ(ReadEditorServerSettings(path).server, "localhost");
    IniFile ini(path);
    // The plain Port and Server keys must not affect the editor: the defaults hold until
    // EditorServer and EditorPort are written. Each read sees the values written just before,
    // although ini is still open.
    ini.writeString("Maps", "Port", "2004");
    ini.writeString("Maps", "Server", "clienthost");
    EXPECT_EQ(ReadEditorServerSettings(path).port, 2011);
    EXPECT_EQ(ReadEditorServerSettings(path).server, "localhost");
    ini.writeString("Maps", "EditorServer", "maps.example");
    ini.writeString("Maps", "EditorPort", "2100");
    EXPECT_EQ(ReadEditorServerSettings(path).server, "maps.example");
    EXPECT_EQ(ReadEditorServerSettings(path).port, 2100);
}
