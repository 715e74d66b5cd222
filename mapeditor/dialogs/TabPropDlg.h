#pragma once

#include <QByteArrayList>
#include <QList>

#include "PropertyDialog.h"

class EditDocument;
class QTabBar;

// "Tab Item": one tab title.
class CTabItemDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CTabItemDlg(QWidget* parent);
    QByteArray title;
};

// "Tab Control Properties": the tabs with Add left, Add right, Change and
// Delete. After OK, newPositions[i] is where the tab that was at i when
// the dialog opened went (-1: deleted).
class CTabPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    CTabPropDlg(const EditDocument& document, QWidget* parent);

    QByteArrayList titles;
    QList<int> newPositions;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void AddTab(bool left);
    void ChangeTab();
    void DeleteTab();

    const EditDocument& m_document;
    QTabBar* m_tabs;
    int m_openingId = 0;
    // Per tab, its index when the dialog first opened (-1: added); kept
    // when the dialog runs again after a refused OK.
    QList<int> m_origins;
    qsizetype m_openingCount = -1;
};
