/*
 * Edits one picture entry of a screen: its file name, the covers flag and an optional transparent
 * colour. The constructor spreads the colour over three spin boxes and keeps the whole entry in
 * m_picture; picture() starts from that copy, so fields without a widget, such as the rectangle,
 * come back unchanged. OK goes through accept(), while Cancel and Delete end the dialog directly
 * with different result codes.
 */
#include "PictureDlg.h"

#include <Cp1252.h>
#include <MessageBox.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace localedit {

CPictureDlg::CPictureDlg(const ScreenMapPicture& picture, QWidget* parent)
    : QDialog(parent), m_picture(picture)
{
    setWindowTitle(QStringLiteral("Picture Info"));
    setObjectName(QString::number(DialogId));
    auto* form = new QFormLayout(this);
    m_file = new QLineEdit(FromCp1252(picture.file), this);
    m_file->setObjectName(QStringLiteral("1005"));
    m_file->setMaxLength(40);
    form->addRow(QStringLiteral("File name:"), m_file);
    m_covers = new QCheckBox(QStringLiteral("Covers WY50 display data"), this);
    m_covers->setObjectName(QStringLiteral("1134"));
    m_covers->setChecked(picture.coversDisplay);
    form->addRow(m_covers);
    m_transparent = new QCheckBox(QStringLiteral("Has Transparency"), this);
    m_transparent->setObjectName(QStringLiteral("1141"));
    m_transparent->setChecked(picture.transparent.has_value());
    form->addRow(m_transparent);
    // Red sits in the lowest byte, then green, then blue: 0xFF8040 gives 64, 128 and 255. Without
    // a colour the boxes start at 0.
    const quint32 colour = picture.transparent.value_or(0);
    const std::pair<int, const char*> channels[3] = {{1000, "Red:"}, {1138, "Green:"}, {1139, "Blue:"}};
    for (int i = 0; i < 3; ++i) {
        m_colour[i] = new QSpinBox(this);
        m_colour[i]->setObjectName(QString::number(channels[i].first));
        m_colour[i]->setRange(0, 255);
        m_colour[i]->setValue(int((colour >> (8 * i)) & 0xFF));
        form->addRow(QString::fromLatin1(channels[i].second), m_colour[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* remove = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("1073"));
    // A button with the destructive role triggers neither accepted nor rejected, so it needs its
    // own connection. done() bypasses accept(), so deleting a picture without a file name asks
    // nothing.
    connect(remove, &QPushButton::clicked, this, [this] { done(DeleteResult); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CPictureDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    connect(m_transparent, &QCheckBox::toggled, this, &CPictureDlg::UpdateEnabling);
    // The toggled signal comes only with a change, so the first state is set here.
    UpdateEnabling();
}

void CPictureDlg::UpdateEnabling()
{
    for (QSpinBox* channel : m_colour)
        channel->setEnabled(m_transparent->isChecked());
}

void CPictureDlg::accept()
{
    if (m_file->text().isEmpty()
        && MessageBox::show(QStringLiteral("You're adding a hidden image.\nIs that what you want?"),
                            MessageBox::YesNo, MessageBox::Question, this)
            != MessageBox::IdYes)
        return;
    QDialog::accept();
}

ScreenMapPicture CPictureDlg::picture() const
{
    ScreenMapPicture p = m_picture;
    p.file = ToCp1252(m_file->text());
    p.coversDisplay = m_covers->isChecked();
    // Resetting first makes an unticked box mean no colour at all, which differs from black,
    // stored as 0.
    p.transparent.reset();
    if (m_transparent->isChecked())
        p.transparent = quint32(m_colour[0]->value()) | (quint32(m_colour[1]->value()) << 8)
            | (quint32(m_colour[2]->value()) << 16);
    return p;
}

} // namespace localedit
