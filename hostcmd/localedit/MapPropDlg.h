#pragma once

#include <QByteArray>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTextEdit;

namespace localedit {

// The screen's properties as the dialog shows them.
struct MapProperties
{
    bool clearScreen = false;
    bool proportional = true;
    int columns = 80;
    int cursor = 2;          // 0 on, 1 off, 2 no change
    int background = 1131;   // 1131 Default, 1132 Yes, 1133 No
    QByteArray backgroundFile;
    int helpMode = 0;        // 0 don't change, 1 disable, 2 enable
    QByteArray helpText;     // without the web prefix
    bool webPage = false;
    bool defaultServer = false;
};

// "Map Properties" of the local screen editor (dialog 175). The screen
// editor's own dialog, apart from the map editor's properties.
class CMapPropDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 175;

    explicit CMapPropDlg(const MapProperties& properties, QWidget* parent = nullptr);

    // The fields as they stand (what OK stores).
    MapProperties properties() const;

private:
    void UpdateEnabling();
    // Puts the prefix for the current checks in front of the text that
    // followed the old one.
    void RebuildHelpPrefix();
    void KeepPrefix();

    QCheckBox* m_clear;
    QCheckBox* m_proportional;
    QButtonGroup* m_columns;
    QButtonGroup* m_cursor;
    QButtonGroup* m_background;
    QLineEdit* m_backgroundFile;
    QButtonGroup* m_helpMode;
    QTextEdit* m_helpText;
    QCheckBox* m_webPage;
    QCheckBox* m_defaultServer;
    QByteArray m_prefix;
    bool m_rebuilding = false;
};

} // namespace localedit
