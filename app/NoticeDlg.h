#pragma once

#include <ForegroundWindows.h>

#include <TvDialog.h>

class IniFile;
class QCheckBox;
class QLabel;

// The host's mail notice. When the user was working in another window, a
// check box offers to go back there after OK ("ReturnAfterNotice").
class CNoticeDlg : public CTvDialog
{
    Q_OBJECT
public:
    enum ControlId { ResourceId = 154, IdText = 1078, IdReturn = 1294 };

    // mainWindow: the session's frame, the window a notice never returns to.
    CNoticeDlg(const QByteArray& text, IniFile& profile, QWidget* mainWindow);

    void accept() override;

    // The check box text for the window in front before the notice.
    static QString ReturnText(const ForegroundWindows::Window& window);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool PreviousIsMainWindow() const;

    IniFile& m_profile;
    QWidget* m_mainWindow;
    ForegroundWindows::Window m_previous;
    QCheckBox* m_returnCheck;
    bool m_returnAfterNotice = true;
    bool m_returning = false;
};
