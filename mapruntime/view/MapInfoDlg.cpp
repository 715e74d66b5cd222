/*
 * Builds a four-row dialog of captions and selectable texts, which stay empty until the caller
 * sets them. Each changeable label carries its numeric id as object name, and the setters find it
 * again through text().
 */
#include "MapInfoDlg.h"

#include <CaptionText.h>
#include <Cp1252.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Static texts take '&' as a mnemonic marker, so callers write "&&" for a
// character.
QString StaticText(const QByteArray& text)
{
    // Mnemonic markers are resolved on the raw bytes before they become a QString, so "A&&B" shows
    // as "A&B".
    return FromCp1252(WithoutMnemonics(text));
}

QLabel* NewText(int id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The name is the only link between a label and its setter, so ids must be unique within the
    // dialog.
    label->setObjectName(QString::number(id));
    // Plain text keeps a value that looks like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CMapObjInfo::CMapObjInfo(bool objectMode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    // The mode changes only the title; the two object rows exist in both modes.
    setWindowTitle(objectMode ? QStringLiteral("Object Information") : QStringLiteral("Map Information"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Map Name:"), this), 0, 0);
    grid->addWidget(NewText(IDC_MAPNAME, this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Map Description:"), this), 1, 0);
    grid->addWidget(NewText(IDC_MAPDESCRIPTION, this), 1, 1);
    grid->addWidget(NewText(IDC_IDCAPTION, this), 2, 0);
    grid->addWidget(NewText(IDC_OBJECTID, this), 2, 1);
    grid->addWidget(NewText(IDC_DESCRIPTIONCAPTION, this), 3, 0);
    grid->addWidget(NewText(IDC_OBJECTDESCRIPTION, this), 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

QLabel* CMapObjInfo::text(int id) const
{
    // Gives null for an id that the constructor did not create, and the setters use the result
    // unchecked, so a new setter needs its label added there.
    return findChild<QLabel*>(QString::number(id));
}

void CMapObjInfo::SetMapName(const QByteArray& value)
{
    text(IDC_MAPNAME)->setText(StaticText(value));
}

void CMapObjInfo::SetMapDescription(const QByteArray& value)
{
    text(IDC_MAPDESCRIPTION)->setText(StaticText(value));
}

void CMapObjInfo::SetObjectId(const QByteArray& value)
{
    text(IDC_OBJECTID)->setText(StaticText(value));
}

void CMapObjInfo::SetObjectDescription(const QByteArray& value)
{
    text(IDC_OBJECTDESCRIPTION)->setText(StaticText(value));
}

void CMapObjInfo::SetObjectCaptions(const QByteArray& idCaption, const QByteArray& descriptionCaption)
{
    text(IDC_IDCAPTION)->setText(StaticText(idCaption));
    text(IDC_DESCRIPTIONCAPTION)->setText(StaticText(descriptionCaption));
}
