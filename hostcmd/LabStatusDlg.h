#pragma once

#include <QByteArray>
#include <QRect>
#include <QWidget>

// The lab line's small status window over the terminal view: a caption
// strip with its title and one centred line of status below it.
class CLabStatusDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WindowId = 1;
    static constexpr int Width = 300;
    static constexpr int Height = 100;

    explicit CLabStatusDlg(QWidget* view);

    // A child of the view, 300 x 100, centred over it, titled.
    bool Create(const QByteArray& title);
    void SetStatusText(const QByteArray& text);

    QByteArray title() const { return m_title; }
    QByteArray statusText() const { return m_statusText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int CaptionHeight() const;

    QByteArray m_title;
    QByteArray m_statusText;
    QRect m_textRect;
};
