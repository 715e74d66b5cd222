/*
 * Edits the pages of a tab control on a tab bar and records where each opening page ends up. Each
 * tab carries its opening position as tab data, or -1 for a new page, and Qt keeps that data with
 * the tab when others are inserted or removed. OnOK turns the bar into titles and newPositions,
 * which the caller uses to move or remove the pages' members.
 */
#include "TabPropDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "ControlIds.h"
#include "EditDocument.h"
#include "LvObject.h"
#include "MessageBox.h"

using namespace ControlId;

CTabItemDlg::CTabItemDlg(QWidget* parent) : PropertyDialog(2167, QStringLiteral("Tab Item"), parent)
{
    BindText(NewEdit(X, AddRow(), QStringLiteral("Title")), &title);
}

CTabPropDlg::CTabPropDlg(const EditDocument& document, QWidget* parent)
    : PropertyDialog(2165, QStringLiteral("Tab Control Properties"), parent), m_document(document)
{
    AddCommonBlock(CommonLayout{});
    m_tabs = AddControl(TabControl, new QTabBar(this));
    Body()->addWidget(m_tabs);
    QBoxLayout* row = AddRow();
    connect(NewButton(AddLeft, QStringLiteral("Add left"), row), &QPushButton::clicked, this,
            [this] { AddTab(true); });
    connect(NewButton(AddRight, QStringLiteral("Add right"), row), &QPushButton::clicked, this,
            [this] { AddTab(false); });
    connect(NewButton(ControlId::ChangeTab, QStringLiteral("Change"), row), &QPushButton::clicked, this,
            &CTabPropDlg::ChangeTab);
    connect(NewButton(ControlId::DeleteTab, QStringLiteral("Delete"), row), &QPushButton::clicked, this,
            &CTabPropDlg::DeleteTab);
}

void CTabPropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    // The dialog can be shown again after OK, so the opening state is taken on the first showing
    // alone; later ones would number pages from the edited list.
    if (m_openingCount < 0) {
        m_openingId = common.id;
        m_openingCount = titles.size();
        for (int i = 0; i < titles.size(); ++i)
            m_origins << i;
    }
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // After a reopening, m_origins holds the origins saved by OnOK, in the same order as the
    // titles.
    for (int i = 0; i < titles.size(); ++i)
        m_tabs->setTabData(m_tabs->addTab(ToText(titles[i])), m_origins.value(i, -1));
    newPositions = QList<int>(m_openingCount, -1);
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
}

void CTabPropDlg::AddTab(bool left)
{
    CTabItemDlg item(this);
    if (RunChild(item) != QDialog::Accepted)
        return;
    const int selected = m_tabs->currentIndex();
    int at = 0;
    // A new tab takes the selected one's index to land on its left, or the next index for its
    // right; an empty bar gives 0.
    if (m_tabs->count() > 0)
        at = selected < 0 ? m_tabs->count() : left ? selected : selected + 1;
    at = m_tabs->insertTab(at, ToText(item.title));
    m_tabs->setTabData(at, -1);
    m_tabs->setCurrentIndex(at);
}

void CTabPropDlg::ChangeTab()
{
    const int selected = m_tabs->currentIndex();
    if (selected < 0)
        return;
    CTabItemDlg item(this);
    // The title comes from the bar, since titles is not updated until OK.
    item.title = FromText(m_tabs->tabText(selected));
    if (RunChild(item) == QDialog::Accepted)
        m_tabs->setTabText(selected, ToText(item.title));
}

void CTabPropDlg::DeleteTab()
{
    const int selected = m_tabs->currentIndex();
    if (selected < 0)
        return;
    m_tabs->removeTab(selected);
    if (m_tabs->count() > 0)
        m_tabs->setCurrentIndex(0);
}

bool CTabPropDlg::OnOK()
{
    if (!PropertyDialog::OnOK())
        return false;
    // The opening ID is exempt because the document would find this very control under it. The
    // check precedes the rebuild below, so a refusal leaves the lists unchanged.
    if (common.id != m_openingId && m_document.FindObject(common.id)) {
        MessageBox::show(QStringLiteral("ID in use"), MessageBox::Ok, MessageBox::Warning, this);
        Control(Id)->setFocus();
        return false;
    }
    titles.clear();
    m_origins.clear();
    // Starts with all opening pages marked as deleted; the tabs still present then fill in their
    // places.
    newPositions = QList<int>(m_openingCount, -1);
    for (int i = 0; i < m_tabs->count(); ++i) {
        titles << FromText(m_tabs->tabText(i));
        const int opening = m_tabs->tabData(i).toInt();
        m_origins << opening;
        // Opening with A, B, C, then adding N left of A and deleting B leaves origins -1, 0, 2 and
        // gives newPositions {1, -1, 2}.
        if (opening >= 0 && opening < newPositions.size())
            newPositions[opening] = i;
    }
    return true;
}
