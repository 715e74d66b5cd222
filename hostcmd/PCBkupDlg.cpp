/*
 * Builds the backup dialog in code and carries two list choices between the ini file and a modal
 * chart list. Create loads the stored choices and shows the dialog, so it has to run before the
 * button is used. OnViewPrint lends the choices to the list and stores them when it closes.
 */
#include "PCBkupDlg.h"

#include "ChrtListDlg.h"

#include <Cp1252.h>
#include <FormatTime.h>
#include <IniFile.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

namespace {
constexpr const char* Section = "PCBackup Settings";
}

CPCBkupDlg::CPCBkupDlg(IniFile& ini, HostPrograms& programs, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_programs(programs), m_lastStored(new QLabel(this))
{
    setObjectName(QStringLiteral("169"));
    setWindowTitle(QStringLiteral("TORV PC Backup"));
    auto* viewPrint = new QPushButton(QStringLiteral("View/Print"), this);
    viewPrint->setObjectName(QString::number(ViewPrintId));
    m_lastStored->setObjectName(QString::number(LastStoredId));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The last chart data was stored"), this));
    layout->addWidget(m_lastStored);
    layout->addWidget(viewPrint);
    connect(viewPrint, &QPushButton::clicked, this, &CPCBkupDlg::OnViewPrint);
}

bool CPCBkupDlg::Create()
{
    viewType = m_ini.readInt(Section, "View Type(s)", 2);
    daysIndex = m_ini.readInt(Section, "Days", 2);
    show();
    return true;
}

void CPCBkupDlg::SetLastStored(const QByteArray& text)
{
    // The formatted time takes the same Windows-1252 conversion as given text, so lastStored can
    // turn either back into bytes.
    m_lastStored->setText(FromCp1252(text.isEmpty() ? FormatTime(std::time(nullptr), "%A %B %d %X %Y")
                                                    : text));
}

QByteArray CPCBkupDlg::lastStored() const
{
    return ToCp1252(m_lastStored->text());
}

void CPCBkupDlg::OnViewPrint()
{
    CChrtListDlg list(m_programs);
    list.viewType = viewType;
    list.daysIndex = daysIndex;
    list.exec();
    // Taken back whatever exec returned, so changed choices are kept even when the list is
    // cancelled.
    viewType = list.viewType;
    daysIndex = list.daysIndex;
    m_ini.writeInt(Section, "View Type(s)", viewType);
    m_ini.writeInt(Section, "Days", daysIndex);
}
