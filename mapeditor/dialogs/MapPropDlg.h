#pragma once

#include "PropertyDialog.h"
#include "PropertyContext.h"

class CColorCBox;
class QTextEdit;

// "Map Properties": title, margins, alignment, font, background colour,
// context help, printing, focus notification, scroll bars, PostScript
// copy, application and customer codes and the maker-only flag.
class CMapPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CMapPropDlg(QWidget* parent);

    QByteArray description;
    int left = 0, top = 0, right = 0, bottom = 0;
    int alignment = -1;
    // The map font itself: Choose... writes into it at once.
    LogFont* font = nullptr;
    ColorRef background = 0;
    int backgroundIndex = -1;
    int helpMode = -1;
    QByteArray helpTarget;
    int webPage = 1;
    int defaultServer = 1;
    int printScaling = -1;
    int notifyFocus = 0;
    int scrollBars = 0;
    int savePostScript = 0;
    QByteArray postScriptFile;
    QByteArray appCode;
    QByteArray custCode;
    int torv = 0;
    int hasBackdrop = 0;
    // Characters at the start of the help target that the dialog put there.
    int prefixLength = 0;

    static constexpr const char* kDefaultHelpPage = "tvhelp/default.htm";

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // the rows and groups of the dialog, top to bottom
    void AddMarginsGroup();
    void AddAlignmentAndFontRow();
    void AddBackgroundRow();
    void AddHelpGroup();
    // Printing, notification, scroll bars and the PostScript copy.
    void AddOutputRows();

    void ChooseFont();
    void OnBackgroundChosen(int chosen);
    void OnHelpOption();
    void ShowFont();
    void GuardProtected(int position, int removed, int added);
    void GuardSelection();

    CColorCBox* m_background;
    QTextEdit* m_helpTarget;
    QString m_acceptedText;
    bool m_allowProtected = false;
    bool m_movingSelection = false;
};

// The point size shown for a LOGFONT height on a screen of dpi pixels per
// inch vertically: twips, then points rounded up from ten twips on.
int PointSizeOf(int height, int dpi);

// The editing view's Properties command with nothing selected: the dialog
// on the document's header and view part; true on OK.
bool EditMapProperties(PropertyContext& context);
