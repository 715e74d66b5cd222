/*
 * Builds a tabbed dialog whose Apply button follows the modified flags of its pages. A page's
 * modifiedChanged signal leads to UpdateApplyButton, so applying the last modified page also
 * disables the button again. OK applies and then closes, while Cancel calls OnCancel on every
 * page, modified or not.
 */
#include "PropertySheet.h"

#include "PropertyPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QString::number(IdOk));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QString::number(IdCancel));
    m_apply = buttons->addButton(tr("&Apply"), QDialogButtonBox::ApplyRole);
    m_apply->setObjectName(QString::number(IdApply));
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &CPropertySheet::ApplyChangedPages);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.append(page);
    m_tabs->addTab(page, page->title());
    connect(page, &CPropertyPage::modifiedChanged, this, &CPropertySheet::UpdateApplyButton);
}

void CPropertySheet::accept()
{
    ApplyChangedPages();
    QDialog::accept();
}

// QDialog also comes here for the Escape key and the window's close button.
void CPropertySheet::reject()
{
    for (CPropertyPage* page : m_pages)
        page->OnCancel();
    QDialog::reject();
}

void CPropertySheet::ApplyChangedPages()
{
    // Unmodified pages are skipped, so OK right after Apply does not apply a page twice. The flag
    // is cleared after OnApply and before applied is emitted, so receivers of applied see the page
    // as unmodified.
    for (CPropertyPage* page : m_pages)
        if (page->IsModified()) {
            page->OnApply();
            page->SetModified(false);
            emit page->applied();
        }
}

void CPropertySheet::UpdateApplyButton()
{
    m_apply->setEnabled(std::any_of(m_pages.begin(), m_pages.end(),
                                    [](const CPropertyPage* page) { return page->IsModified(); }));
}
