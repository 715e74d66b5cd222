#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The window of an overlay control as the overlay machinery uses it. The
// Qt controls below implement it; the host-drawn control classes implement
// it for their own widgets. Operations that do not apply to a kind of
// control do nothing.
class OverlayWindow
{
public:
    virtual ~OverlayWindow() = default;

    virtual QWidget* widget() = 0;

    // Edits and combo boxes: the window text (rows of a multi-row edit
    // joined by line feeds).
    virtual QString text() const = 0;
    virtual void setText(const QString& /*text*/) {}
    virtual bool isModified() const { return false; }
    virtual void setModified(bool /*modified*/) {}
    // Edits: selects the whole text, so that typing replaces it.
    virtual void selectAll() {}

    // Check boxes.
    virtual bool isChecked() const { return false; }
    virtual void setChecked(bool /*checked*/) {}

    // Combo boxes and list boxes.
    virtual void setItems(const QStringList& /*items*/) {}
    virtual void selectItem(const QString& /*text*/) {}
    virtual QStringList items() const { return {}; }
    virtual int currentRow() const { return -1; }
    // Combo boxes: drops the list.
    virtual void dropDown() {}
    virtual void clearSelection() {}
    // List boxes: every row as high as one screen row of the control's
    // cells, so that the cells show whole rows.
    virtual void setRowHeight(int /*pixels*/) {}

    // Web browsers.
    virtual void navigate(const QString& /*address*/) {}

    // Set by the overlay machinery: the user changed an edit's text, or
    // chose a list box row (double click).
    std::function<void()> edited;
    std::function<void()> activated;
};
