/*
 * Builds a modal-style information box from static text and one check box, and turns clicks on
 * that box into calls of the function given to the constructor. The text functions stand apart
 * from the widgets, so their strings can be had without opening the dialog. The dialog keeps no
 * logging state of its own beyond the check mark; the caller supplies the first state and acts on
 * each change.
 */
#include "AboutDlg.h"

#include <FontFaces.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const char SecureShellNotice[] =
    "The secure tunnel and secure copy programs are built on libssh "
    "(https://www.libssh.org), which is free software under the GNU Lesser General Public "
    "License, version 2.1.";
const char ProcedureCodeNotice[] =
    "Procedure and diagnosis code sets that the host's applications show are the property of "
    "their publishers and are used under the hospital's licence.";

} // namespace

QString CAboutDlg::versionText()
{
    // BP_VERSION must be a string literal macro, because QStringLiteral builds its data at compile
    // time.
    return QStringLiteral("Brindlepax Version %1").arg(QStringLiteral(BP_VERSION));
}

QString CAboutDlg::noticesText()
{
    // The notices are decoded as Latin-1, and a rule of 94 dashes with blank lines around it parts
    // them.
    return QStringLiteral("%1\n\n").arg(QString::fromLatin1(SecureShellNotice)) + QString(94, QLatin1Char('-'))
           + QStringLiteral("\n\n%1").arg(QString::fromLatin1(ProcedureCodeNotice));
}

QString TrafficLogNotice(const QString& folder, qint64 pid)
{
    // With folder "/opt/bp" and pid 4711 the text names /opt/bp/log/halvanex4711.log.
    return QStringLiteral("Data will be logged in %1/log/halvanex%2.log").arg(folder).arg(pid);
}

CAboutDlg::CAboutDlg(bool logging, std::function<void(bool)> onLogging, QWidget* parent)
    : QDialog(parent), m_onLogging(std::move(onLogging))
{
    setWindowTitle(QStringLiteral("About Brindlepax"));
    auto* product = new QLabel(QStringLiteral("Brindlepax terminal client"), this);
    product->setObjectName(QString::number(IdProduct));
    LogFont title;
    title.height = -14;
    title.weight = 700;
    // qstrncpy cuts a name that is too long and still ends it with a null, so the array size is
    // the limit.
    qstrncpy(title.faceName, "MS Sans Serif", sizeof title.faceName);
    product->setFont(FontFromLogFont(title));
    auto* version = new QLabel(versionText(), this);
    version->setObjectName(QString::number(IdVersion));
    auto* notices = new QTextEdit(this);
    notices->setObjectName(QString::number(IdNotices));
    notices->setReadOnly(true);
    notices->setPlainText(noticesText());
    m_debugLog = new QCheckBox(QStringLiteral("Enable Logging (Debugging)"), this);
    m_debugLog->setObjectName(QString::number(IdDebugLog));
    m_debugLog->setChecked(logging);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IdOk));
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(notices);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_debugLog);
    bottom->addStretch();
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // clicked, unlike toggled, is not sent by setChecked(), so a check mark set from code does not
    // run the callback.
    connect(m_debugLog, &QCheckBox::clicked, this, &CAboutDlg::OnDebugLog);
}

void CAboutDlg::OnDebugLog()
{
    // Calling an empty std::function would throw, so a dialog without a callback ignores the
    // click.
    if (m_onLogging)
        m_onLogging(m_debugLog->isChecked());
}
