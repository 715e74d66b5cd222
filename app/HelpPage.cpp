/*
 * Shows the server bytes as text in one line edit and turns the edited text back into Windows-1252
 * bytes on request, marking the page modified while the two differ.
 */
#include "HelpPage.h"

#include <Cp1252.h>

#include <QFormLayout>
#include <QLineEdit>

CHelpPage::CHelpPage(const QByteArray& server, QWidget* parent)
    : CPropertyPage(tr("Online Help"), 2147, parent), m_server(new QLineEdit)
{
    m_server->setObjectName(QString::number(IdServer));
    m_server->setText(FromCp1252(server));
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Default online help server:"), m_server);
    // textEdited fires for typing but not for setText, and typing the first value back passes
    // false, which takes the modified mark off again.
    connect(m_server, &QLineEdit::textEdited, this,
            [this, server] { SetModified(this->server() != server); });
}

QByteArray CHelpPage::server() const
{
    return ToCp1252(m_server->text());
}
