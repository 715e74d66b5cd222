/*
 * Sets up a whole local editor on fake application and frame objects, and turns its state into
 * text that tests can compare. Host bytes enter through feed, files through the session, and
 * DescribeScreen reads document and view back into one string, so two editors hold the same screen
 * when their strings match. The message box responder is shared by all editors: the one built last
 * receives the boxes, and the destructor of any of them removes the responder.
 */
#pragma once

#include "HostCommandFakes.h"

#include <LocalEditDoc.h>
#include <LocalEditSession.h>
#include <LocalEditView.h>
#include <MessageBox.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <QSignalSpy>
#include <memory>

// A QByteArray rather than a literal, so that + joins bytes, and so that a following letter such
// as the a of ESC a is not read as another digit of the hex escape.
inline const QByteArray Esc = "\x1b";

// The host's cursor address of a cell below column 80.
inline QByteArray At(int col, int row)
{
    // The row comes first although the parameters start with the column, and both are offset by
    // 32: At(2, 1) gives ESC = ! and a double quote, the bytes 33 and 34.
    return Esc + '=' + char(row + 32) + char(col + 32);
}

// A local screen editor with the real dispatcher and handlers, its view
// shown offscreen; profile and files in a temporary folder; message boxes
// recorded and answered OK.
class EditorUnderTest
{
public:
    EditorUnderTest() : app(log), frame(log)
    {
        // Installed before the session is built, so a box raised during its construction is
        // recorded too.
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes.append(r.text.toLocal8Bit());
            return int(MessageBox::IdOk);
        });
        session = std::make_unique<LocalEditSession>(
            LocalEditSession::Parts{app, frame, settings.ini(), nullptr});
        // At full grid size the pixel position of each cell lies inside the widget, which the
        // mouse and pixel tests need.
        view().resize(view().cellGeometry().gridSize());
        view().show();
    }
    ~EditorUnderTest()
    {
        // The session goes first, while the responder and boxes still exist: boxes is declared
        // after session, so by member order alone it would be destroyed before it. The responder
        // captures this and must not outlive the editor.
        session.reset();
        MessageBox::setResponder(nullptr);
    }

    CLocalEditDoc& doc() { return session->doc(); }
    CLocalEditView& view() { return session->view(); }
    void feed(const QByteArray& hostBytes) { doc().ProcessHostData(hostBytes); }
    QString path(const char* name) const { return settings.path(name); }
    void writeFile(const char* name, const QByteArray& content) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }
    QByteArray readFile(const char* name) const
    {
        QFile f(path(name));
        // The marker tells a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Saves to a file of the temporary folder; the bytes written.
    QByteArray saveAs(const char* name)
    {
        // The path stays with the document, so later saves go to the same file. A failed save
        // gives an empty array, and the reason is then in boxes.
        doc().SetPathName(path(name));
        return session->Save() ? readFile(name) : QByteArray();
    }

    TemporarySettings settings;
    // Declared before app and frame because both are constructed from it.
    CallLog log;
    FakeApplication app;
    FakeFrame frame;
    std::unique_ptr<LocalEditSession> session;
    QByteArrayList boxes;
};

// The byte shown as itself when printable, else as \xHH.
inline std::string Shown(const QByteArray& bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped as well, to \x5C, so a literal backslash in the data cannot be
        // mistaken for the start of an escape.
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

inline std::string Rect(const CellRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right)
        + "," + std::to_string(r.bottom);
}

// Everything a screen file carries, one line per item, as text.
inline std::string DescribeScreen(EditorUnderTest& e)
{
    // The header bytes and the cursor position stay out of the text, so equal texts say nothing
    // about them.
    const CLocalEditDoc& d = e.doc();
    const ScreenModel& s = d.screen;
    std::string out = "cols " + std::to_string(s.screenCols) + " rows " + std::to_string(s.screenRows)
        + " cursorMode " + std::to_string(d.cursorMode) + " background "
        + std::to_string(d.backgroundMode) + " " + Shown(d.backgroundFile) + " help "
        + std::to_string(d.helpOption) + " " + Shown(d.helpText) + "\n";
    for (int row = 0; row < s.screenRows; ++row) {
        QByteArray chars, attrs, sizes;
        for (int col = 0; col < s.screenCols; ++col) {
            chars += char(s.charAt(col, row));
            attrs += char(s.attrAt(col, row));
            // The low four bits of the format give one character per cell, from 0 up to ? for 15.
            // The full value is written only on the zone lines below.
            sizes += char('0' + (s.formats[ScreenModel::index(col, row)].format & 0xF));
        }
        char label[8];
        std::snprintf(label, sizeof label, "r%02d ", row);
        out += label + Shown(chars) + "\n" + label + "attr " + Shown(attrs) + "\n" + label + "size "
            + Shown(sizes) + "\n";
    }
    for (const CellRect& z : s.zones())
        out += "zone " + Rect(z) + " F"
            + std::to_string(s.formats[ScreenModel::index(z.left, z.top)].format) + "\n";
    // Hot spots, controls and pictures keep their list order, so the same items in another order
    // compare as different.
    for (int i = 0; i < d.hotSpots.GetCount(); ++i) {
        const HotSpot& h = d.hotSpots.At(i);
        out += "hot " + Rect(h.rect()) + " id " + std::to_string(h.idColumn) + ","
            + std::to_string(h.idRow) + " cmd=" + Shown(h.command) + " label=" + Shown(h.label)
            + " enabled " + std::to_string(h.enabled) + "\n";
    }
    const ScreenMapViewData v = e.view().ViewData();
    out += std::string("prop ") + (v.proportionalText ? "1" : "0") + "\n";
    for (const ScreenMapControl& c : v.controls)
        out += "control " + std::to_string(c.type) + " " + Rect(c.rect) + " value "
            + std::to_string(c.valueColumn) + "," + std::to_string(c.valueRow) + " enter="
            + Shown(c.enterText) + " unchecked=" + Shown(c.uncheckedText) + " checked="
            + Shown(c.checkedText) + " style " + std::to_string(c.style) + " chained "
            + std::to_string(c.chained) + " attr " + Shown(QByteArray(1, char(c.attribute)))
            + " width " + std::to_string(c.width) + "\n";
    for (const ScreenMapPicture& p : v.pictures)
        out += "picture " + Rect(p.rect) + " " + Shown(p.file) + " covers "
            + std::to_string(p.coversDisplay) + " transparent "
            + (p.transparent ? std::to_string(*p.transparent) : std::string("none")) + "\n";
    for (const ScreenMapFormatRect& f : v.formatRects)
        out += "format " + Rect(f.rect) + " " + std::to_string(f.value) + "\n";
    return out;
}

// Answers the modal dialog that opens next.
template <typename Dialog>
void AnswerNextDialog(std::function<void(Dialog&)> answer)
{
    // The zero timer fires once an event loop runs, and that is the loop of the modal dialog. The
    // call must therefore come before the command that opens the dialog, and answer is captured by
    // value because this function has returned by then.
    QTimer::singleShot(0, [answer] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        answer(*d);
    });
}

template <typename T>
T* Child(QWidget& w, int id)
{
    // Relies on the dialog naming its widgets by decimal id; the result is null when there is no
    // such child of type T.
    return w.findChild<T*>(QString::number(id));
}

