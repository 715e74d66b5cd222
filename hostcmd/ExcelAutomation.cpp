/*
 * Drives the office suite through named requests to open the session's files. RunCode passes the
 * code byte to OnHostCmdExcel, which starts the suite, asks for its version and then chooses
 * between the text file and the workbook. The order matters, since the version decides which
 * requests follow. File names come from session parameters and are resolved by OfficeFiles; an
 * empty result ends that step.
 */
#include "ExcelAutomation.h"

#include "OfficeFiles.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <OfficeSuite.h>


namespace {

constexpr int WorkbookParameter = 0;
constexpr int TextParameter = 1;

bool IsOldVersion(const QByteArray& version)
{
    return version == "7.0" || version == "7.0a";
}

} // namespace

ExcelAutomation::ExcelAutomation(HostCommandContext& context, OfficeSuite& suite)
    : m_context(context), m_suite(suite)
{
}

void ExcelAutomation::RunCode(int code)
{
    OnHostCmdExcel(code);
}

void ExcelAutomation::OnHostCmdExcel(int code)
{
    // This only tells the user; whether the command goes on is decided by start() below.
    if (!m_suite.installed())
        MessageBox::show(QStringLiteral("Error Creating CLSID\n"));
    if (!m_suite.start()) {
        MessageBox::show(QStringLiteral("Error Creating Dispatch\n"));
        return;
    }
    const OfficeSuite::Reply version = m_suite.request("version", {});
    if (!version.ok)
        return;
    if (IsOldVersion(version.text.trimmed()))
        OpenTextAsCsv();
    else
        OpenWorkbook(code);
}

void ExcelAutomation::OpenTextAsCsv()
{
    const QString text = OfficeFiles::InCurrentFolder(m_context.doc.GetSessionParameter(TextParameter, true));
    if (!text.isEmpty())
        m_suite.request("open-csv", {text});
}

void ExcelAutomation::OpenWorkbook(int code)
{
    const QString workbook = OfficeFiles::InCurrentFolder(m_context.doc.GetSessionParameter(WorkbookParameter, true));
    // The empty test comes first, so no request goes out without a name. A failed open also skips
    // the import and the keys.
    if (workbook.isEmpty() || !m_suite.request("open-workbook", {workbook}).ok)
        return;
    if (code == 1) {
        // The workbook's own import routine is host code; the suite's import
        // of the host's text stands in for it.
        const QString text = OfficeFiles::InCurrentFolder(m_context.doc.GetSessionParameter(TextParameter, true));
        if (!text.isEmpty())
            m_suite.request("import-text", {workbook, text});
    } else if (code == 2) {
        // The second chord is sent only after the first succeeded.
        if (m_suite.request("send-keys", {workbook, QStringLiteral("^+I")}).ok)
            m_suite.request("send-keys", {workbook, QStringLiteral("^+P")});
    }
}
