#pragma once

#include "CellRect.h"
#include "QtOverlayWindows.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class CHalvaneView;
class CHalvaneDoc;

// One control laid over a cell rectangle of the terminal screen.
struct OverlayControl
{
    enum Type { Edit = 1, CheckBox = 2, ComboBox = 3, ListBox = 4, ReportingEdit = 5, Browser = 6 };

    int type = Edit;
    QByteArray enterText;
    QByteArray uncheckedText;
    QByteArray checkedText;
    CellRect rect;
    int valueColumn = 0; // host numbering: one row less than the view in 25th-line mode
    int valueRow = 0;
    std::unique_ptr<OverlayWindow> window;
    int style = 0;
    bool chained = false;
    unsigned char attribute = '0';
    int width = 0;
    bool enabled = true;
    // Clicked while without the focus: once the control keeps the focus,
    // the check box toggles (and hands the focus back), the combo drops.
    bool toggleOnFocus = false;
    bool dropOnFocus = false;
};

// The overlay controls of a terminal view (at most 200): they mirror the
// characters of their cells, are enabled only while the host cursor is in
// their field, and hand the user's input to the host as keys when the host
// cursor stands at their value position.
class OverlayControls : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxControls = 200;
    static constexpr int FirstWindowId = 5000;

    struct Request
    {
        int type = 1;
        CellRect rect;
        int valueColumn = 0;
        int valueRow = 0;
        QByteArray enterText;
        unsigned char attribute = '0';
        QByteArray uncheckedText;
        QByteArray checkedText;
        int style = 0;
        bool chained = false;
        int width = 0; // 0: 1 up to 9 rows, else 2
    };

    OverlayControls(CHalvaneView& view, CHalvaneDoc& doc);
    ~OverlayControls() override;

    // The index, -1 when 200 controls exist, -2 for an empty rectangle.
    int Create(const Request& request, std::unique_ptr<OverlayWindow> window);
    int SyncWithCursor(bool afterOutput);

    void SetComboItems(int col, int row, const QByteArray& text);
    void RemoveControl(int index);
    void RemoveControlAt(int col, int row);
    void RemoveControlsInRect(const CellRect& rect);
    void RemoveAll();
    void RefreshControl(int index);
    void RepositionControls();
    void EnableControlsAtCursor();
    void FocusNextControl(int from);
    void FocusPrevControl(int from);
    int ReplayPendingTabs();
    void SendListSelection(int index);
    // A browser pane asks to go to an address; false: it stays.
    bool BeforeNavigate(int index, const QString& address);
    void SetUseWindowsControls(bool on);
    bool useWindowsControls() const { return m_useWindowsControls; }

    // The view's Tab and Shift+Tab (Part of the typed keys): true when the
    // key was taken for the controls.
    bool HandleViewTab(bool backwards);
    // The host cursor reached the echo position.
    void CursorStepped(int col, int row);

    int count() const { return int(m_controls.size()); }
    const OverlayControl& at(int index) const { return *m_controls[index]; }
    int indexOfWidget(const QWidget* widget) const;
    int currentControl() const { return m_current; }
    int pendingValue() const { return m_pendingValue; }
    bool echoWait() const { return m_echoWait; }
    bool tabsReady() const { return m_tabsReady; }
    int pendingTabs() const { return m_pendingTabs; }

    // Called from the focus changes of the application.
    bool OnControlSetFocus(int index, QWidget* previous);
    void OnControlKillFocus(int index, QWidget* next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFocusChanged(QWidget* old, QWidget* now);
    // What a control that kept the focus does with it.
    void ActOnFocus(OverlayControl& c);
    // A press on a check box or combo box without the focus: true when it
    // is held back until the control keeps the focus.
    bool NoteClickWithoutFocus(QWidget* watched);
    bool CursorAtValue(const OverlayControl& c) const;
    bool CursorOnTopLeft(const OverlayControl& c) const;
    void HostCursor(int& col, int& hostRow) const;
    QStringList RowTexts(const OverlayControl& c) const;
    void SendValueOf(int index);
    void ArmEcho(const OverlayControl& c);
    void Send(const QByteArray& bytes);
    void FocusView();
    // Moves the control's window over its cells with a font that fills them.
    void PlaceControl(OverlayControl& c);
    void Renumber();
    bool IsFocusWindow(const OverlayControl& c) const;

    CHalvaneView& m_view;
    CHalvaneDoc& m_doc;
    std::vector<std::unique_ptr<OverlayControl>> m_controls;
    int m_current = -1;
    int m_pendingValue = -1;
    bool m_echoWait = false;
    int m_echoColumn = -1;
    int m_echoRow = -1;
    bool m_tabsReady = true;
    int m_pendingTabs = 0;
    bool m_useWindowsControls = true;
};
