/*
 * Runs text scripts against a fake terminal session, so that terminal behaviour can be checked
 * without writing C++ for each case. A script is read line by line: Tokenize cuts a line into
 * words, execute carries out a command, and words that start with a question mark go to check,
 * which compares the state with the expected value. All lines share one session until a RESET,
 * STATION or NOSTATUSLINE builds a new one, so their order matters. A failure is reported at its
 * line in the script, and the run goes on.
 */
#include "ScriptHarness.h"

#include "TerminalFakes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <map>
#include <memory>

namespace {

// Splits a script line into words; a double-quoted word keeps its blanks and
// has its escapes decoded.
bool Tokenize(const QByteArray& line, QByteArrayList& words, QByteArray& error)
{
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A comment starts only where a word could start; inside a word, as in a#b, the character
        // is kept.
        if (line[i] == '#')
            break;
        QByteArray word;
        // In a bare word, quotes and backslashes have no special meaning, which is what lets
        // Numbers receive 'h' with its quotes.
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
            words.append(word);
            continue;
        }
        ++i;
        while (i < line.size() && line[i] != '"') {
            char c = line[i++];
            if (c == '\\' && i < line.size()) {
                const char e = line[i++];
                switch (e) {
                case 'e': c = 0x1b; break;
                case 'r': c = '\r'; break;
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'b': c = '\b'; break;
                case '0': c = 0; break;
                case 'x':
                    // The index already stands after the x, so two more characters must be left.
                    if (i + 2 > line.size()) {
                        error = "short \\x escape";
                        return false;
                    }
                    c = char(line.mid(i, 2).toInt(nullptr, 16));
                    i += 2;
                    break;
                // Any other character stands for itself, which is how a quote or a backslash gets
                // into a string.
                default: c = e; break;
                }
            }
            word += c;
        }
        // The loop also ends at the end of the line, and only a closing quote makes the word
        // complete. A quoted word cannot go on in the next line.
        if (i >= line.size()) {
            error = "unterminated string";
            return false;
        }
        ++i;
        words.append(word);
    }
    return true;
}

QList<int> Numbers(const QByteArray& word)
{
    // Reads a comma list of decimal, hex and quoted character values: 3,'a',0x1b gives 3, 97, 27.
    // A part that is no number becomes 0, and so does an empty word.
    QList<int> out;
    for (const QByteArray& part : word.split(','))
        if (part.size() == 3 && part[0] == '\'' && part[2] == '\'')
            out.append(static_cast<unsigned char>(part[1]));
        else
            out.append(part.startsWith("0x") ? part.mid(2).toInt(nullptr, 16) : part.toInt());
    return out;
}

QByteArray Printable(const QByteArray& bytes)
{
    // Writes bytes in the escapes that Tokenize reads, so that a failure shows invisible bytes:
    // ESC becomes \e and a bell \x07. A double quote is not escaped.
    QByteArray out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\')
            out += ch;
        else if (c == '\\')
            out += "\\\\";
        else if (c == 0x1b)
            out += "\\e";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += "\\x" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// Holds the session and the position in the script. The line number and text are set before a line
// is read, since fail reports them for errors in reading as well as in checks.
class ScriptRun
{
public:
    // A session exists from the start, so a script need not begin with RESET.
    explicit ScriptRun(const QString& path) : m_path(path.toStdString()) { reset(); }

    void run(const QByteArray& text)
    {
        int number = 0;
        for (const QByteArray& rawLine : text.split('\n')) {
            // Blank and comment lines count too, which keeps the reported number equal to the one
            // in an editor.
            ++number;
            m_line = number;
            m_text = rawLine.trimmed();
            QByteArrayList words;
            QByteArray error;
            if (!Tokenize(m_text, words, error)) {
                // A line that cannot be read is skipped as a whole; none of its words are
                // executed.
                fail(error);
                continue;
            }
            if (!words.isEmpty())
                execute(words);
        }
    }

private:
    void fail(const QByteArray& what)
    {
        // Puts the failure at the script's own file and line instead of at this one, and does not
        // end the test.
        ADD_FAILURE_AT(m_path.c_str(), m_line) << m_text.constData() << "\n  " << what.constData();
    }
    void expect(const QByteArray& what, const QByteArray& actual, const QByteArray& expected)
    {
        if (actual != expected)
            fail(what + ": got \"" + Printable(actual) + "\", expected \"" + Printable(expected) + "\"");
    }
    void expect(const QByteArray& what, int actual, int expected)
    {
        // Numbers are compared as text, so both overloads report in the same form.
        expect(what, QByteArray::number(actual), QByteArray::number(expected));
    }
    bool need(const QByteArrayList& w, int n)
    {
        // The count includes the command word itself: 2 asks for one argument.
        if (w.size() >= n)
            return true;
        fail("too few arguments");
        return false;
    }

    // Drops everything the script set up so far, including SET values, HOT attributes and the log
    // of calls. A size is applied only if at least one of the two is above 0.
    void reset(int station = 0, bool statusLine = true, int rows = -1, int cols = -1)
    {
        // Destroys the old session before the new one is built; assigning alone would have both
        // alive at the same time.
        m_session.reset();
        m_session = std::make_unique<FakeSession>(station, statusLine);
        if (rows > 0 || cols > 0)
            doc().ResetScreen(rows, cols);
    }
    CHalvaneDoc& doc() { return m_session->doc; }
    ScreenModel& screen() { return m_session->doc.screen; }

    // Named ints of the document and the fakes, for SET and ?value.
    int* intNamed(const QByteArray& name)
    {
        CHalvaneDoc& d = doc();
        FakeSession& s = *m_session;
        static_cast<void>(s);
        // Built at each call because the pointers lead into the current session, and a table kept
        // across a reset would point into a destroyed one.
        const std::map<QByteArray, int*> table = {
            {"statusLineMode", &d.screen.statusLineMode},
            {"insertMode", &d.screen.insertMode},
            {"scrollMode", &d.screen.scrollMode},
            {"screenOutputOff", &d.terminal().screenOutputOff},
            {"loginArmed", &d.loginArmed},
            {"passwordChangeKind", &d.passwordChangeKind},
            {"touchActive", &d.terminal().touchActive},
            {"touchBlink", &d.terminal().touchBlink},
            {"priorityMail", &d.terminal().priorityMail},
            {"signOffKeysAllowed", &d.signOffKeys.allowed},
            {"paused", &d.hostData.paused},
            {"captureOn", &d.captureOn},
            {"processNesting", &d.hostData.processNesting},
            {"savedCursorRow", &d.screen.savedCursorRow},
            {"bellOn", &d.options.bellOn},
            {"mailBell", &d.options.mailBell},
            {"mailWindow", &d.options.mailWindow},
            {"disconnectOn255", &d.options.disconnectOn255},
            {"stationFunction", &d.stationFunction},
            {"noticeResult", &s.environment.noticeResult},
            {"handlerResult", &s.handler.result},
            {"handlerTerminator", &s.handler.terminator},
            {"runningPrograms", &s.view.runningPrograms},
        };
        const auto it = table.find(name);
        // Null tells the caller that the name is unknown; SET then tries the flags.
        return it == table.end() ? nullptr : it->second;
    }
    // Used by SET only; ?value looks at the ints and does not know these names.
    bool* flagNamed(const QByteArray& name)
    {
        FakeSession& s = *m_session;
        const std::map<QByteArray, bool*> table = {
            {"locked", &s.environment.locked},
            {"mainWindow", &s.environment.mainWindow},
            {"mapEditModified", &s.environment.mapEditModified},
            {"wordOpen", &s.environment.wordOpen},
            {"soundsPlay", &s.environment.soundsPlay},
            {"mapDownClosesWindow", &s.environment.mapDownClosesWindow},
            {"statusWindow", &s.login.statusWindow},
        };
        const auto it = table.find(name);
        return it == table.end() ? nullptr : it->second;
    }
    QByteArray textNamed(const QByteArray& name, bool& found)
    {
        // A separate flag is needed because an empty text is a valid value. It is taken back only
        // when no name matched.
        found = true;
        CHalvaneDoc& d = doc();
        if (name == "hostMessage") return d.terminal().hostMessage;
        if (name == "modePaneText") return d.terminal().modePaneText;
        if (name == "homeKeyString") return d.terminal().homeKeyString;
        if (name == "touchText") return d.terminal().touchText;
        if (name == "captureText") return d.captureText;
        if (name == "recentOutput") return d.outputWatch().recentOutput();
        if (name == "leftoverInput") return d.hostData.leftoverInput;
        // The digits after the prefix are the index: label5 is entry 5.
        if (name.startsWith("label"))
            return d.terminal().fkeyLabels.at(name.mid(5).toInt());
        if (name.startsWith("fkey"))
            return d.terminal().fkeyStrings.at(name.mid(4).toInt());
        if (name.startsWith("param"))
            return d.sessionParams.at(name.mid(5).toInt());
        if (name == "charTable") {
            // Compares addresses, not contents, and any table other than these two is reported as
            // identity.
            if (d.screen.charTable == &d.screen.graphicsTable) return "graphics";
            if (d.screen.charTable == &d.screen.blankTable) return "blank";
            return "identity";
        }
        found = false;
        return {};
    }

    void execute(const QByteArrayList& w)
    {
        const QByteArray& c = w[0];
        if (c == "RESET") {
            // Both sizes are needed; with only one, the word is ignored and the default size is
            // used.
            if (w.size() >= 3)
                reset(0, true, w[1].toInt(), w[2].toInt());
            else
                reset();
        } else if (c == "NOSTATUSLINE") {
            reset(0, false);
        } else if (c == "STATION") {
            if (need(w, 2))
                reset(w[1].toInt());
        } else if (c == "PUSH") {
            if (need(w, 2))
                m_session->push(w[1]);
        } else if (c == "RESUME") {
            // Runs the processing without new bytes, for input that is still queued, and does not
            // touch the pause state itself.
            doc().ProcessHostData();
        } else if (c == "PAUSE") {
            doc().OnPause();
        } else if (c == "UNPAUSE") {
            doc().OnResume();
        } else if (c == "SET") {
            if (!need(w, 3))
                return;
            // Ints are tried first, then flags, then the names that need a call or an assignment
            // of their own. Ints accept the forms of Numbers, so 'h' works; flags take a plain
            // decimal.
            if (int* v = intNamed(w[1]))
                *v = Numbers(w[2]).value(0);
            else if (bool* f = flagNamed(w[1]))
                *f = w[2].toInt() != 0;
            else if (w[1] == "mapShown")
                doc().SetMapDoc(w[2].toInt() ? &m_mapStandIn : nullptr);
            else if (w[1] == "acceptName")
                m_session->login.acceptName = w[2];
            else if (w[1].startsWith("param"))
                doc().sessionParams.at(w[1].mid(5).toInt()) = w[2];
            else
                fail("unknown switch");
        } else if (c == "HOT") {
            // Names an attribute that the fake view treats as hot, as a number or a character: HOT
            // 'h' inserts 104.
            if (need(w, 2))
                m_session->view.hot.insert(static_cast<unsigned char>(Numbers(w[1]).value(0)));
        } else if (c == "ZONE") {
            if (!need(w, 3))
                return;
            // Left, top, right and bottom. Missing numbers count as 0 and are not reported.
            const QList<int> r = Numbers(w[1]);
            doc().terminal().AddTextSizeZone({r.value(0), r.value(1), r.value(2), r.value(3)}, w[2].toInt());
        } else if (c == "HOTSPOT") {
            if (!need(w, 4))
                return;
            const QList<int> r = Numbers(w[1]);
            const QList<int> ids = Numbers(w[2]);
            // The label is optional and the spot is always added enabled. An id left out is 0, not
            // -1, so a spot without ids needs -1,-1.
            doc().hotSpots.Add(r.value(0), r.value(1), r.value(2), r.value(3), ids.value(0),
                               ids.value(1), w[3], w.value(4), 1, {});
        } else if (c == "CLICK") {
            if (!need(w, 2))
                return;
            const QList<int> p = Numbers(w[1]);
            // Sends the same cell, column first, to both click handlers, so the script need not
            // know which of them serves it.
            doc().hotSpotCommands().OnScreenClick(p.value(0), p.value(1));
            doc().hotSpotCommands().OnToolbarClick(p.value(0), p.value(1));
        } else if (c == "LABEL") {
            if (!need(w, 3))
                return;
            doc().hotSpots.SetLabel(w[1].toInt(), w[2]);
        } else if (c == "HOTKEY") {
            if (!need(w, 2))
                return;
            doc().OnHotKey(w[1].toInt());
        } else if (c == "CLEARCHANGED") {
            // Placed before a PUSH, this makes a later ?changed show only what that PUSH touched.
            screen().clearChangedFlags();
        } else if (c.startsWith('?')) {
            check(w);
        } else {
            fail("unknown command");
        }
    }

    void check(const QByteArrayList& w)
    {
        const QByteArray& c = w[0];
        if (c == "?cursor") {
            if (!need(w, 2))
                return;
            // Row first, then column, as in ?cell and ?changed. The checks ?zone, ?format and
            // ?enabled take the column first.
            const QList<int> p = Numbers(w[1]);
            expect("cursor", QByteArray::number(screen().cursorRow) + ',' + QByteArray::number(screen().cursorCol),
                   QByteArray::number(p.value(0)) + ',' + QByteArray::number(p.value(1)));
        } else if (c == "?row") {
            if (need(w, 3))
                expect("row", m_session->row(w[1].toInt()), w[2]);
        } else if (c == "?cell") {
            if (!need(w, 3))
                return;
            const QList<int> p = Numbers(w[1]);
            const QList<int> v = Numbers(w[2]);
            expect("char", screen().charAt(p.value(1), p.value(0)), v.value(0));
            // The attribute is compared only if a second number is given: ?cell 2,0 'A' checks
            // just the character.
            if (v.size() > 1)
                expect("attr", screen().attrAt(p.value(1), p.value(0)), v.value(1));
        } else if (c == "?changed") {
            if (!need(w, 3))
                return;
            const QList<int> p = Numbers(w[1]);
            expect("changed", screen().screenChanged[ScreenModel::index(p.value(1), p.value(0))],
                   w[2].toInt());
        } else if (c == "?reply") {
            if (need(w, 2))
                expect("reply", m_session->takeReply(), w[1]);
        } else if (c == "?pending") {
            if (need(w, 2))
                expect("pending", doc().pendingInput, w[1]);
        } else if (c == "?calls") {
            // Without an argument the expected text is empty, so a bare ?calls checks that nothing
            // was logged.
            expect("calls", m_session->log.take(), w.value(1));
        } else if (c == "?region") {
            if (!need(w, 2))
                return;
            const QList<int> p = Numbers(w[1]);
            expect("region top", screen().regionTopRow, p.value(0));
            expect("region bottom", screen().regionBottomRow, p.value(1));
        } else if (c == "?cols") {
            if (need(w, 2))
                expect("columns", screen().screenCols, w[1].toInt());
        } else if (c == "?value") {
            if (!need(w, 3))
                return;
            if (int* v = intNamed(w[1]))
                expect(w[1], *v, Numbers(w[2]).value(0));
            else
                fail("unknown value");
        } else if (c == "?text") {
            if (!need(w, 3))
                return;
            bool found = false;
            const QByteArray value = textNamed(w[1], found);
            // An unknown name must fail here; its empty value would otherwise match an expected
            // empty text.
            if (found)
                expect(w[1], value, w[2]);
            else
                fail("unknown text");
        } else if (c == "?zone") {
            if (!need(w, 3))
                return;
            const QList<int> p = Numbers(w[1]);
            expect("text size", screen().getTextSize(p.value(0), p.value(1)), w[2].toInt());
        } else if (c == "?format") {
            if (!need(w, 3))
                return;
            const QList<int> p = Numbers(w[1]);
            const CellFormat& f = screen().formats[ScreenModel::index(p.value(0), p.value(1))];
            const QList<int> v = Numbers(w[2]);
            // Compares all five numbers as one list, in this order, so a shorter list fails. The
            // message shows only 0 against 1, not the field that differs.
            expect("format", QList<int>{f.format, f.originCol, f.originRow, f.zoneCol, f.zoneRow} == v ? 1 : 0, 1);
        } else if (c == "?hotspots") {
            if (need(w, 2))
                expect("hot spots", doc().hotSpots.GetCount(), w[1].toInt());
        } else if (c == "?enabled") {
            if (!need(w, 3))
                return;
            const QList<int> p = Numbers(w[1]);
            const HotSpot* h = doc().hotSpots.RectAt(p.value(0), p.value(1));
            // -1 stands for no hot spot at the cell, which lets a script check for absence as
            // well.
            expect("hot spot enabled", h ? h->enabled : -1, w[2].toInt());
        } else {
            fail("unknown check");
        }
    }

    std::string m_path;
    int m_line = 0;
    QByteArray m_text;
    std::unique_ptr<FakeSession> m_session;
    // Belongs to the run, not to the session; only its address is passed on, for SET mapShown.
    QObject m_mapStandIn;
};

} // namespace

void RunTerminalScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable script has to fail here, since an empty text would run no check and pass.
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return;
    }
    ScriptRun(path).run(file.readAll());
}
