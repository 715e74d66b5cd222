/*
 * Declares the widget-based implementation of SessionDialogs, whose one piece of state is the
 * parent widget used for most of its windows.
 */
#pragma once

#include "SessionDialogs.h"

#include <QPointer>
#include <QWidget>

// The connection road's dialogs as windows over the terminal view.
class WidgetSessionDialogs : public SessionDialogs
{
public:
    explicit WidgetSessionDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    bool runSessionProfileDialog(CCommOptsDlg& profile) override;
    LoginDialogAnswer runLoginDialog(const QByteArray& prompt, bool secure) override;
    PasswordChangeAnswer runChangePasswordDialog(const QByteArray& prompt) override;
    LoginStatusWindow* createLoginStatusWindow(LoginStatusEvents& events) override;
    void showChartCartStart(int cartNumber, bool secure,
                            std::function<void(int cartNumber, const QByteArray& password)> onClosed) override;

private:
    // QPointer becomes null when the widget is destroyed, so a later dialog opens without a parent
    // rather than with a dangling pointer.
    QPointer<QWidget> m_parent;
};
