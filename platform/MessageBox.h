#pragma once

#include <QString>
#include <functional>

class QWidget;

// The one way the programs ask the user something in a box. The caption is
// the application's title. Tests install a responder that sees each request
// and answers it; without one, a program on the offscreen platform writes the
// box to stderr and takes the answer that asks for nothing more (OK, Cancel,
// No, Abort), so that no question loops or does something irreversible
// while nobody can answer.
class MessageBox
{
public:
    enum Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
    enum Icon { NoIcon, Information, Warning, Error, Question };
    // The Win32 result codes, which callers compare against.
    enum Result { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

    struct Request
    {
        QString caption;
        QString text;
        Buttons buttons;
        Icon icon;
    };
    using Responder = std::function<int(const Request&)>;

    static int show(const QString& text, Buttons buttons = Ok, Icon icon = Information,
                    QWidget* parent = nullptr);
    // A box with a caption of its own instead of the application title.
    static int showCaptioned(const QString& caption, const QString& text, Buttons buttons = Ok,
                             Icon icon = Information, QWidget* parent = nullptr);

    static void setTitle(const QString& title);
    static QString title();
    static void setResponder(Responder responder);
};
