#pragma once

#include <QDialog>
#include <QList>

class CPropertyPage;
class QPushButton;
class QTabWidget;

// A tabbed dialog of property pages with OK, Cancel and Apply. Apply, and
// OK, apply every changed page; Cancel lets each page take back its Apply.
// The pages belong to the caller.
class CPropertySheet : public QDialog
{
    Q_OBJECT
public:
    // Button ids, kept as the buttons' object names.
    enum ButtonId { IdOk = 1, IdCancel = 2, IdApply = 12321 };

    explicit CPropertySheet(const QString& caption, QWidget* parent = nullptr);

    void AddPage(CPropertyPage* page);
    const QList<CPropertyPage*>& pages() const { return m_pages; }

    void accept() override;
    void reject() override;

private:
    void ApplyChangedPages();
    void UpdateApplyButton();

    QTabWidget* m_tabs;
    QPushButton* m_apply;
    QList<CPropertyPage*> m_pages;
};
