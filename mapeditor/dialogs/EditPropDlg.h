#pragma once

#include "PropertyDialog.h"

class QCheckBox;

// "Edit Control Properties": picture clause and justification, rich edit
// options and limits, its own font, password, Enter = Tab, input mask.
class CEditPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CEditPropDlg(QWidget* parent);

    QByteArray picClause;
    int justify = 0;
    int richEdit = 0;
    int detectUrl = 0;
    int multiline = 0;
    int pctx = 0;
    int limitCols = 0;
    int maxCols = 40;
    int limitRows = 0;
    int maxLines = 1;
    // The dialog's copy of the object's font; "font" edits it.
    LogFont font;
    int password = 0;
    int enterTab = 0;
    int trackLoc = 0;
    int masked = 0;
    QByteArray inputMask;
    int autoTab = 0;
    int allowSpaces = 0;
    int startModified = 0;

protected:
    void OnInitDialog() override;

private:
    void RichEditRule();
    void ColumnLimitRule();
    void RowLimitRule();
    void MultilineRule();
    void ExclusiveRule(QCheckBox* clicked, QCheckBox* other);
    void InputMaskRule();
    void ShowFontButton();
    void CheckPicture();
    QCheckBox* Box(int id) const;
};
