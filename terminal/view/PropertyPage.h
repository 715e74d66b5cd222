#pragma once

#include <QWidget>

// A control that carries its dialog control id as its object name.
template <typename W> W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// One page of a property sheet. A page counts as changed once the user
// changed a value (the sheet's Apply button follows); OnApply puts the
// page's values into effect, OnCancel takes back what an Apply did.
class CPropertyPage : public QWidget
{
    Q_OBJECT
public:
    CPropertyPage(const QString& title, int dialogId, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    bool IsModified() const { return m_modified; }
    // The user changed something since the page opened (an Apply in
    // between included).
    bool WasChanged() const { return m_changed; }
    void SetModified(bool modified);

    virtual void OnApply() {}
    virtual void OnCancel() {}

signals:
    void modifiedChanged(bool modified);
    // The sheet applied the page (its Apply button or OK).
    void applied();

private:
    QString m_title;
    bool m_modified = false;
    bool m_changed = false;
};
