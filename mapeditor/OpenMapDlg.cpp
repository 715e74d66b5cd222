/*
 * Builds the small dialog that asks for a map name, either typed in or picked in the map chooser,
 * which fills the same field. The caller reads Name() after the dialog is accepted. The name is
 * not checked here, so it may be empty or name a map the server does not have.
 */
#include "OpenMapDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ChooseMapDlg.h"
#include "Cp1252.h"

COpenMapDlg::COpenMapDlg(const EditorServerLink& server, QWidget* parent)
    : QDialog(parent), m_server(server)
{
    setObjectName(QStringLiteral("2192"));
    setWindowTitle(QStringLiteral("Open Map File"));
    m_name = new QLineEdit(this);
    // The numeric control ids serve as object names, by which the widgets can be found.
    m_name->setObjectName(QString::number(IdName));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QString::number(IdOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QString::number(IdCancel));
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName(QString::number(IdBrowse));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Map name:"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &COpenMapDlg::OnBrowse);
}

QByteArray COpenMapDlg::Name() const
{
    // Names are code page 1252 bytes outside the widgets; OnBrowse converts the other way.
    return ToCp1252(m_name->text());
}

void COpenMapDlg::OnBrowse()
{
    CChooseMapDlg chooser(m_server, MapChooserTree::MustExist, {}, this);
    // Cancelling the chooser leaves the typed name as it was, and accepting it does not close this
    // dialog.
    if (chooser.exec() == QDialog::Accepted)
        m_name->setText(FromCp1252(chooser.ChosenName()));
}
