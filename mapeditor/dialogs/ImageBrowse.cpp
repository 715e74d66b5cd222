/*
 * Picks an image name either through the map server's chooser or from a file dialog, depending on
 * the source. An empty result means that nothing was chosen, and callers keep the name they had.
 */
#include "ImageBrowse.h"

#include <QDir>

#include "Cp1252.h"
#include "MessageBox.h"
#include "SearchPath.h"
#include "SystemPickers.h"

namespace {

constexpr int kOpenImageMode = 5;

} // namespace

std::optional<QByteArray> BrowseImageName(int source, const PropertyContext::ServerChooser& chooser,
                                          QWidget* parent)
{
    // With no chooser set, source 0 falls through to the warning below instead of calling an empty
    // function.
    if (source == 0 && chooser) {
        QByteArray name;
        if (!chooser(kOpenImageMode, parent, &name))
            return std::nullopt;
        return name;
    }
    if (source != 1) {
        MessageBox::show(QStringLiteral("Dont know where to browse!"), MessageBox::Ok, MessageBox::Warning,
                         parent);
        return std::nullopt;
    }
    const QString path = SystemPickers::ChooseFile(parent);
    if (path.isEmpty())
        return std::nullopt;
    // stored relative to the search path, so that every PC finds it
    QByteArray name = ToCp1252(path);
    MakeSearchPathRelative(name, ReadSearchPath(QDir::current().filePath(QStringLiteral("halvane.ini"))));
    return name;
}
