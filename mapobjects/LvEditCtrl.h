#pragma once

#include <QPointer>

#include "LvRect.h"
#include "MaskedEdit.h"
#include "ObjectCapabilities.h"
#include "PicEdit.h"
#include "REditCtrl.h"

// The text input of a map, in one of three forms chosen by its settings: a
// rich edit field (lines, limits, caret position), a masked field (input
// mask), or a plain field following a picture clause. Leaving a changed
// field reports its text to the host.
class CLvEditCtrl : public CLvRect,
                    public IStringSelection,
                    public ICurrentSelection,
                    public IInputRules,
                    public IModifiedFlag
{
public:
    CLvEditCtrl();
    ~CLvEditCtrl() override;

    const char* GetClassName() const override { return "CLvEditCtrl"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void DrawToDC(MapDC& dc) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SelectString(const QByteArray& text) override;
    void SetCurSel(int position) override;
    void ApplyFont() override;
    void SetFont(const LogFont* from) override;
    // Masked fields: moves the caret to the next input position; 1 when it did.
    int NextMaskPosition();
    void SetReadOnly(int on) override;
    void SetInputMask(const QByteArray& text) override;
    QByteArray GetTypeName() const override { return "EditControl"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetXmlElements() const override;
    void SetModified(int on) override;
    QByteArray GetValue() override;

    int GetPctx() const { return pctx; }
    int IsMasked() const { return masked; }
    int IsRichEdit() const { return richedit; }
    int GetJustify() const { return justify; }
    QByteArray GetPicClause() const { return picclause; }
    // The form the settings choose: rich edit first, then masked.
    bool UsesRichEdit() const { return richedit; }
    bool UsesMasked() const { return !richedit && masked; }

    // The field's windows, whichever exists.
    CPicEdit* PicEdit() const { return picEdit; }
    CREditCtrl* RichEdit() const { return richEdit; }
    CMaskedEdit* MaskedEdit() const { return maskedEdit; }

    int style = 0;
    QByteArray picclause;
    int justify = 0;
    int richedit = 0;
    int detectURL = 0;
    int multiline = 1;
    int maxlines = 1;
    int pctx = 1;
    int limitcols = 0;
    int limitrows = 0;
    int maxcols = 40;
    int trackloc = 0;
    int entertab = 0;
    int autotab = 0;
    int allowspaces = 1;
    QByteArray inputmask;
    int masked = 0;
    int startmodified = 1;

    // The characters a plain field must show: from its picture clause, or
    // from its width in a font whose alphabet is alphabetWidth wide.
    static int CharactersToShow(const QByteArray& clause, int width, int alphabetWidth);
    // The font fit never takes more steps than this.
    static constexpr int kMaxFontFitSteps = 256;

protected:
    // Fits the map font in use to a plain field scaled from oldRect.
    void AfterRectScaled(const MapRect& oldRect) override;

private:
    // Tells the host about a changed field that lost the focus.
    void ReportChange();
    bool WindowModified() const;
    static void FollowWithCaretBox(QWidget& edit, QWidget& parent);
    void ClearWindowModified();

    QPointer<CPicEdit> picEdit;
    QPointer<CREditCtrl> richEdit;
    QPointer<CMaskedEdit> maskedEdit;
};

constexpr int kLvEditCtrlVersion = 16;

// The lines of a rich edit window as it shows them.
QStringList ShownLines(const QTextEdit& edit);
