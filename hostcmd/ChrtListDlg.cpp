/*
 * Shows the chart documents of one folder and opens the selected one. The choice lives in viewType
 * and daysIndex: exec puts it into the controls, a user's change is read back by TakeChoices, and
 * FillList rescans the folder and rebuilds the list from it. m_listed holds the reports in row
 * order, so the selected row is also the index of the report to open.
 */
#include "ChrtListDlg.h"

#include <Cp1252.h>
#include <MessageBox.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The folder is the current directory at construction; a later change of directory does not move
// it.
CChrtListDlg::CChrtListDlg(HostPrograms& programs, QWidget* parent)
    : QDialog(parent), m_programs(programs), m_documents(QDir::currentPath()),
      m_list(new QListWidget(this)), m_print(new QPushButton(QStringLiteral("&Print"), this)),
      m_view(new QPushButton(QStringLiteral("&View"), this)), m_days(new QComboBox(this)),
      m_kinds(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("239"));
    setWindowTitle(QStringLiteral("Recent Nursing Note and Tessarine Files"));
    m_list->setObjectName(QString::number(ListId));
    m_print->setObjectName(QString::number(PrintId));
    m_view->setObjectName(QString::number(ViewId));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    m_days->setObjectName(QString::number(DaysId));
    for (int d = 1; d <= 7; ++d)
        m_days->addItem(QString::number(d));

    auto* kinds = new QHBoxLayout;
    const std::pair<int, const char*> radios[] = {
        {NursingId, "Nursing"}, {TessarineId, "Tessarine"}, {AllId, "All"}};
    // The group ids 0 to 2 match the ViewType values, which lets checkedId serve directly as
    // viewType. The larger control ids go into the object names only.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(radios[i].second), this);
        radio->setObjectName(QString::number(radios[i].first));
        m_kinds->addButton(radio, i);
        kinds->addWidget(radio);
    }
    auto* days = new QHBoxLayout;
    days->addWidget(new QLabel(QStringLiteral("Number of days:"), this));
    days->addWidget(m_days);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_view);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(kinds);
    layout->addLayout(days);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, &CChrtListDlg::OnPrint);
    connect(m_view, &QPushButton::clicked, this, &CChrtListDlg::OnView);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both signals come from user action only, so exec can set the controls without causing a
    // refill and then fills the list once itself.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this] { TakeChoices(); FillList(); });
    connect(m_days, &QComboBox::activated, this, [this] { TakeChoices(); FillList(); });
    // A current row without a selection (the list taking the focus) is no
    // choice.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const bool chosen = SelectedRow() >= 0;
        m_print->setEnabled(chosen);
        m_view->setEnabled(chosen);
    });
}

int CChrtListDlg::exec()
{
    if (QAbstractButton* radio = m_kinds->button(std::clamp(viewType, 0, 2)))
        radio->setChecked(true);
    m_days->setCurrentIndex(std::clamp(daysIndex, 0, 6));
    FillList();
    return QDialog::exec();
}

void CChrtListDlg::TakeChoices()
{
    // Both controls report -1 when nothing is chosen, which becomes 0 here: nursing notes, or one
    // day.
    viewType = std::max(0, m_kinds->checkedId());
    daysIndex = std::max(0, m_days->currentIndex());
}

void CChrtListDlg::FillList()
{
    // Scanning on each fill picks up files that have arrived or changed since the last choice.
    m_documents.Scan();
    m_listed = m_documents.Listed(viewType, daysIndex);
    m_list->clear();
    for (const ChartDocumentList::Report& r : m_listed)
        m_list->addItem(QStringLiteral("  ") + FromCp1252(r.title));
    m_list->setCurrentRow(-1);
    // The buttons are disabled directly because emptying a list need not raise the selection
    // signal that otherwise sets them.
    m_print->setEnabled(false);
    m_view->setEnabled(false);
}

void CChrtListDlg::OnPrint()
{
    OpenSelected(true);
}

void CChrtListDlg::OnView()
{
    OpenSelected(false);
}

void CChrtListDlg::OpenSelected(bool print)
{
    const int row = SelectedRow();
    // OnPrint and OnView are public and can be called while the buttons are disabled, so a missing
    // selection is caught here too. The dialog stays open after a document is started, so more can
    // follow.
    if (row < 0 || row >= m_listed.size()) {
        MessageBox::show(QStringLiteral("Please Choose a Document."));
        return;
    }
    m_documents.Open(m_listed[row], print, m_programs);
}

int CChrtListDlg::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}
