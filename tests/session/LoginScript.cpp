/*
 * Plays a text script against the login automation, one command per line, with the connection,
 * dialogs and timers replaced by fakes. A "case" line builds a new fixture, and the lines after it
 * act on that fixture until the next case, so state carries over between commands but not between
 * cases. Plain commands feed host text, pass time or change the document; those starting with '?'
 * compare what the fakes and the document hold by then. Lines are split into tokens first, with
 * escapes decoded inside quotes, so scripts can spell control bytes.
 */
#include "LoginScript.h"

#include "RecordingConnection.h"
#include "SessionFakes.h"

#include <HalvaneDoc.h>
#include <LoginAutomation.h>
#include <LoginCredentials.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A document on a recording connection with the login automation; the
// session's calls are logged.
class LoginFixture : public LoginSessionControl
{
public:
    LoginFixture() : connection(log)
    {
        // Attached and made writable before the hook is set, so this first connection does not
        // reach the automation through the hook. The attach command repeats both calls with the
        // hook in place.
        doc.setConnection(&connection);
        doc.OnConnectionWritable();
        login = std::make_unique<CLoginAutomation>(doc, *this, dialogs, timers);
        doc.setLoginHook(login.get());
    }
    ~LoginFixture() override
    {
        // The document outlives the automation, so the hook is cleared first; otherwise the
        // document would keep a pointer to a destroyed object.
        doc.setLoginHook(nullptr);
        login.reset();
    }

    int OnFileClose() override
    {
        log.add("close");
        doc.setConnection(nullptr);
        doc.ResetSession();
        login->ResetLoginState();
        return 0;
    }
    int OnConnectionDropped(int forget) override
    {
        log.add("dropped " + QByteArray::number(forget));
        // The same teardown as in OnFileClose, and only the log line differs. The document stays
        // without a connection until the script says attach.
        doc.setConnection(nullptr);
        doc.ResetSession();
        login->ResetLoginState();
        return 0;
    }
    void Reconnect() override { log.add("reconnect"); }
    QByteArray hostAddress() const override { return "10.1.2.3"; }
    void showWaitCursor() override { log.add("wait cursor"); }
    void setWorkstationVariable(unsigned char code, const QByteArray& text) override
    {
        log.add("variable " + QByteArray::number(code) + ' ' + text);
    }

    CallLog log;
    RecordingConnection connection;
    CHalvaneDoc doc;
    ManualTimers timers;
    FakeDialogs dialogs;
    std::unique_ptr<CLoginAutomation> login;
    int statusSeen = 0;
};

QByteArray Unescape(const QByteArray& text, bool* ok)
{
    QByteArray out;
    *ok = true;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is refused.
        if (++i >= text.size()) {
            *ok = false;
            return out;
        }
        switch (text[i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'e': out += '\x1b'; break;
        // One zero byte and no octal: \012 gives a zero byte followed by the characters 1 and 2.
        case '0': out += '\0'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'x':
            // Takes the next two characters as hex digits, so \x1b gives byte 27, and then steps
            // over them.
            out += char(text.mid(i + 1, 2).toInt(ok, 16));
            i += 2;
            break;
        default: *ok = false;
        }
    }
    return out;
}

// Words and quoted strings; key="value" keeps the key with its '='.
QByteArrayList Tokens(const QByteArray& line, bool* ok)
{
    QByteArrayList tokens;
    *ok = true;
    int i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        QByteArray token;
        // A token is an optional bare part followed by at most one quoted string: name="a b"
        // becomes the single token name=a b. The closing quote ends the token even without a space
        // after it, and "" gives an empty token. Escapes in the bare part stay as written.
        while (i < line.size() && line[i] != ' ' && line[i] != '"')
            token += line[i++];
        if (i < line.size() && line[i] == '"') {
            QByteArray raw;
            ++i;
            while (i < line.size() && line[i] != '"') {
                // An escaped character is copied together with its backslash, so \" does not end
                // the string; Unescape decodes the pair later.
                if (line[i] == '\\' && i + 1 < line.size())
                    raw += line[i++];
                raw += line[i++];
            }
            if (i >= line.size()) {
                *ok = false;
                return tokens;
            }
            ++i;
            bool escapesOk = false;
            token += Unescape(raw, &escapesOk);
            *ok = *ok && escapesOk;
        }
        tokens.append(token);
    }
    return tokens;
}

QByteArray RowText(const CHalvaneDoc& doc, int row, int length)
{
    QByteArray text;
    for (int col = 0; col < length; ++col)
        text += char(doc.screen.charAt(col, row));
    return text;
}

// The known result keeps a misspelt flag name apart from a flag that is simply false.
bool Flag(LoginFixture& f, const QByteArray& name, bool* known)
{
    *known = true;
    if (name == "complete")
        return f.login->loginComplete();
    if (name == "usersent")
        return f.login->loginUserSent();
    if (name == "failed")
        return f.login->loginFailed;
    if (name == "running")
        return f.login->scriptRunning();
    if (name == "window")
        return f.login->statusWindowOpen();
    if (name == "armed")
        return f.doc.loginArmed != 0;
    if (name == "newsent")
        return f.login->passwordChange().newPasswordSent();
    if (name == "cancelhidden")
        return f.dialogs.window() && f.dialogs.window()->cancelHidden;
    *known = false;
    return false;
}

void Start(LoginFixture& f, const QByteArrayList& args)
{
    QByteArray name, password, dialup;
    bool modem = false;
    // The first two tokens are the command and the number for StartAutoLogin, so options begin at
    // the third. They are applied before the login starts. An unknown one marks the test as
    // failed, but the start still goes ahead.
    for (const QByteArray& arg : args.mid(2)) {
        if (arg == "quiet")
            f.login->quietLogin = true;
        else if (arg == "modem")
            modem = true;
        else if (arg == "nowindow")
            f.dialogs.noStatusWindow = true;
        else if (arg == "disconnected")
            f.doc.connected = 0;
        else if (arg.startsWith("name="))
            name = arg.mid(5);
        else if (arg.startsWith("password="))
            password = arg.mid(9);
        else if (arg.startsWith("dialup="))
            dialup = arg.mid(7);
        else
            ADD_FAILURE() << "unknown start option " << arg.constData();
    }
    f.login->StartAutoLogin(args.value(1).toInt(), name, password, dialup, modem);
}

QByteArray StatusTexts(LoginFixture& f)
{
    QByteArrayList texts;
    for (const auto& window : f.dialogs.windows)
        texts += window->texts;
    // Texts of all windows are counted in one list, and statusSeen remembers how many were already
    // returned. With three texts and statusSeen at 2, the third alone comes back.
    const QByteArray joined = texts.mid(f.statusSeen).join('|');
    f.statusSeen = int(texts.size());
    return joined;
}

} // namespace

void RunLoginRulesScript(const QString& path)
{
    QFile file(path);
    // An ASSERT leaves this function and so ends the whole script, while a failed EXPECT lets the
    // following lines run.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::unique_ptr<LoginFixture> f;
    std::unique_ptr<MessageBoxLog> boxes;
    int boxesSeen = 0;
    int number = 0;
    QByteArray caseName;
    while (!file.atEnd()) {
        ++number;
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Failures below, including those inside the helpers, are reported with the script's path,
        // line number and case name.
        const std::string where = path.toStdString() + ":" + std::to_string(number) + " [" + caseName.toStdString() + "]";
        SCOPED_TRACE(where);
        bool ok = false;
        const QByteArrayList t = Tokens(line, &ok);
        ASSERT_TRUE(ok) << "bad line: " << line.constData();
        const QByteArray& command = t[0];
        if (command == "case") {
            // The old fixture goes before the old box log, so boxes raised during its teardown do
            // not land in the new case's log. The explicit reset of the log also matters:
            // assigning alone would construct the new log while the old one still existed.
            f.reset();
            boxes.reset();
            boxes = std::make_unique<MessageBoxLog>();
            boxesSeen = 0;
            // Takes the rest of the line after "case ", so the name may contain spaces without
            // quotes.
            caseName = line.mid(5);
            f = std::make_unique<LoginFixture>();
            continue;
        }
        ASSERT_TRUE(f) << "a command before the first case";
        if (command == "start") {
            Start(*f, t);
        } else if (command == "host") {
            f->doc.ProcessHostData(t.value(1));
        } else if (command == "received") {
            // As the session's transport delivers it.
            f->login->OnHostOutput();
            f->doc.ProcessHostData(t.value(1));
        } else if (command == "tick") {
            // A bare tick counts as one, since a missing number reads as 0 and is raised to 1;
            // "tick 3" ticks three times.
            for (int i = std::max(1, t.value(1).toInt()); i > 0; --i)
                f->login->onStatusTick();
        } else if (command == "closewindow") {
            ASSERT_TRUE(f->dialogs.liveWindow());
            f->dialogs.liveWindow()->destroyWindow();
        } else if (command == "elapse") {
            f->timers.elapse(t.value(1).toInt());
        } else if (command == "cancel") {
            f->login->onStatusCancel();
        } else if (command == "attach") {
            f->doc.setConnection(&f->connection);
            f->doc.OnConnectionWritable();
        } else if (command == "connected") {
            f->doc.connected = t.value(1).toInt();
        } else if (command == "printing") {
            f->doc.slavePrintOpen = t.value(1).toInt();
        } else if (command == "alts") {
            f->log.add(f->login->FeedSlavePrintKey() ? "fed" : "not fed");
        } else if (command == "changepw") {
            f->dialogs.passwordAnswers.push_back({true, t.value(1), t.value(2)});
        } else if (command == "?dialogs") {
            EXPECT_EQ(f->dialogs.log.take(), t.value(1));
        } else if (command == "?password") {
            EXPECT_EQ(theLoginCredentials().loginPassword(), t.value(1));
        } else if (command == "?sent") {
            // A missing argument reads as empty, so a bare ?sent expects that nothing was sent.
            // The other text checks work the same way.
            EXPECT_EQ(f->connection.take(), t.value(1));
        } else if (command == "?status") {
            EXPECT_EQ(StatusTexts(*f), t.value(1));
        } else if (command == "?caption") {
            ASSERT_TRUE(f->dialogs.window());
            EXPECT_EQ(f->dialogs.window()->caption, t.value(1));
        } else if (command == "?pending") {
            EXPECT_EQ(f->doc.pendingInput, t.value(1));
        } else if (command == "?calls") {
            EXPECT_EQ(f->log.take(), t.value(1));
        } else if (command == "?boxes") {
            // Compares the boxes shown since the previous ?boxes in this case, joined with '|'.
            EXPECT_EQ(boxes->texts.mid(boxesSeen).join('|').toLatin1(), t.value(1));
            boxesSeen = int(boxes->texts.size());
        } else if (command == "?flag") {
            bool known = false;
            const bool value = Flag(*f, t.value(1), &known);
            ASSERT_TRUE(known) << "unknown flag " << t.value(1).constData();
            EXPECT_EQ(value, t.value(2).toInt() != 0) << t.value(1).constData();
        } else if (command == "?row") {
            const QByteArray expected = t.value(2);
            // As many columns are read as the expected text has, so a script gives just the start
            // of a row: "Login:" compares columns 0 to 5.
            EXPECT_EQ(RowText(f->doc, t.value(1).toInt(), int(expected.size())), expected);
        } else {
            FAIL() << "unknown command " << command.constData();
        }
    }
}
