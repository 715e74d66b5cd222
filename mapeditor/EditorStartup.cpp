/*
 * Covers what the editor does before or instead of showing its window: reading the command line
 * and the server settings, judging the screen size, and running the XML export without user
 * interface. The export opens the map through the same server link as the window and turns message
 * boxes into lines of error text for the length of the run.
 */
#include "EditorStartup.h"

#include "EditDocument.h"
#include "EditorServerLink.h"
#include "IniFile.h"
#include "MapServerProtocol.h"
#include "MapXmlWriter.h"
#include "MessageBox.h"
#include "OpenRoad.h"

EditorCommandLine ParseEditorCommandLine(const QStringList& arguments)
{
    EditorCommandLine out;
    for (const QString& argument : arguments) {
        // Anything with a leading slash or dash is taken as a flag, known or not, and so cannot
        // become the map name. Unknown flags are ignored.
        if (argument.startsWith('/') || argument.startsWith('-')) {
            const QString flag = argument.mid(1);
            if (flag.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
                out.xmlBatch = true;
            else if (flag.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
                out.editMode = true;
            else if (flag.startsWith(QLatin1String("w=")))
                out.windowId = flag.mid(2).toLocal8Bit();
        } else if (argument.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 &&
                   out.mapName.isEmpty() && !out.xmlBatch) {
            // "lvedit xml MAP": the switch written without its dash.
            out.xmlBatch = true;
        } else if (out.mapName.isEmpty()) {
            // The first plain argument wins and later ones are dropped. In "xml xml" the first
            // word is the switch and the second the map name.
            out.mapName = argument.toLocal8Bit();
        }
    }
    return out;
}

EditorServerSettings ReadEditorServerSettings(const QString& iniPath)
{
    IniFile ini(iniPath);
    EditorServerSettings out;
    // The name is cut to 260 bytes. An entry that is present but empty keeps "localhost".
    const QByteArray server = ini.readString("Maps", "EditorServer", out.server).left(260);
    if (!server.isEmpty())
        out.server = server;
    out.port = ini.readInt("Maps", "EditorPort", EditorServerSettings::kDefaultPort);
    return out;
}

int RunXmlBatch(const QByteArray& mapName, EditorServerLink& link, QByteArray* errors)
{
    // Nobody is there to answer: plain notices get OK and every question gets No. The responder
    // keeps the errors pointer, so it must be removed before this function returns.
    MessageBox::setResponder([errors](const MessageBox::Request& r) {
        *errors += r.text.toLocal8Bit() + '\n';
        return r.buttons == MessageBox::Ok ? int(MessageBox::IdOk) : int(MessageBox::IdNo);
    });
    EditDocument document(false);
    QByteArray name;
    const OpenResult opened = OpenMapFromServer(document, mapName, link, &name);
    int code = 1;
    if (opened == OpenResult::NewMap)
        *errors += "lvedit: map \"" + name + "\" not found on the map server\n";
    else if (opened == OpenResult::Failed)
        *errors += "lvedit: map \"" + name + "\" could not be read\n";
    else if (link.UploadFile(name + ".xml", WriteMapXml(document), MapServerProtocol::Map))
        code = 0;
    else
        *errors += "lvedit: " + name + ".xml could not be stored\n";
    MessageBox::setResponder(nullptr);
    return code;
}

bool IsNotDesignScreen(QSize screen)
{
    // Each side is raised to its minimum first: 640 x 480 becomes 800 x 600 and gives false, 1024
    // x 600 gives true.
    return screen.expandedTo(QSize(800, 600)) != QSize(800, 600);
}
