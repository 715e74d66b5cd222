#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>

class QLabel;

// A one-line status window with a caption (template 168, static 1112).
// Modeless; it deletes itself when closed. It never takes the keyboard:
// should the window system activate it, the window that was active before
// is activated again.
class CStatusDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TextId = 1112;

    explicit CStatusDlg(QWidget* parent = nullptr);

    // Stores the caption and shows the window.
    bool Create(const QByteArray& caption = {});
    // Stores the text when one is given and shows the stored text.
    void SetText(const QByteArray& text = {});
    void SetCaption(const QByteArray& caption);

    QByteArray caption() const { return m_caption; }
    QByteArray statusText() const { return m_statusText; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The window that had the keyboard when this one showed: it keeps it.
    QPointer<QWidget> m_keyboardOwner;
    QByteArray m_caption;
    QByteArray m_statusText;
    QLabel* m_text;
};
