#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <atomic>
#include <thread>

struct xcb_connection_t;

// A window manager of the test's own on a private X server: it shows the
// windows that ask to be mapped, keeps _NET_CLIENT_LIST and each window's
// WM_STATE, and iconifies a window on the ICCCM WM_CHANGE_STATE request,
// noting the window's title at that moment.
class TestWindowManager
{
public:
    explicit TestWindowManager(const QByteArray& display);
    ~TestWindowManager();
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    // It holds the root window's redirect.
    bool running() const { return m_running; }

    struct Iconified
    {
        quint32 window = 0;
        QByteArray title;  // WM_NAME when the request came
    };
    QList<Iconified> iconified() const;

    // The WM_STATE the manager gave the window (1 normal, 3 iconic); 0 for none.
    static int WindowState(const QByteArray& display, quint32 window);

private:
    void Run();
    void Manage(quint32 window);
    void SetState(quint32 window, quint32 state);
    void PublishClients();

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_wmState = 0;
    quint32 m_changeState = 0;
    quint32 m_clientList = 0;
    QList<quint32> m_clients;
    mutable QMutex m_mutex;
    QList<Iconified> m_iconified;
    std::atomic<bool> m_stop = false;
    bool m_running = false;
    std::thread m_thread;
};
