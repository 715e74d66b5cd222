/*
 * Holds a map's date or time field and converts its value to and from the host's fixed-width text.
 * The style selects that text: 0 and 1 are dates, 2 is a time with AM or PM, 3 a 24-hour time.
 * SetText parses host text into value and the window; FormatValue reads the window if there is
 * one, else value. When the field loses the focus, ReportChange compares that text with lastValue
 * and sends it if they differ, so code that sets the value must also settle lastValue.
 */
#include "LvDatePicker.h"

#include "DatePickerWindow.h"

#include "FontFaces.h"
#include "ObjectPropertyTables.h"
#include "WindowWatch.h"

#include <QApplication>

// Rewrites a Windows date or time picture for Qt, run by run: MM'/'dd'/'yyy becomes
// MM'/'dd'/'yyyy, and tt becomes AP. Quoted text is copied as it is.
QString PickerDisplayFormat(const QByteArray& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            const qsizetype end = format.indexOf('\'', i + 1);
            // If the closing quote is absent, the rest of the format is the literal, and the
            // output still gets its closing quote.
            const QByteArray literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            out += u'\'' + QString::fromLatin1(literal) + u'\'';
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        qsizetype run = 1;
        // Equal letters are taken as one run, because the length of the run decides the result:
        // one or two y give a two-digit year, three or more a four-digit one.
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const QString same(run, QLatin1Char(c));
        if (c == 'y')
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (c == 't')
            out += QStringLiteral("AP");
        else
            out += same;
        i += run;
    }
    return out;
}

const char* CLvDatePicker::DisplayFormatOf(int style)
{
    static const char* const formats[] = {"MM'/'dd'/'yy", "MM'/'dd'/'yyy", "hh':'mm':'ss' 'tt", "HH':'mm':'ss"};
    // A style outside 0 to 3 has no format of its own and gives null, which the caller must check.
    return style >= 0 && style < 4 ? formats[style] : nullptr;
}

QByteArray PickerValueText(int style, const QDateTime& when)
{
    const auto two = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
    if (!when.isValid())
        return style <= 1 ? "-1-1-001" : "-1-1-1"; // every part unreadable
    const QDate d = when.date();
    const QTime t = when.time();
    switch (style) {
    case 0:
    // Month, day and year without separators: 5 March 2024 gives 03052024.
    case 1: return two(d.month()) + two(d.day()) + QByteArray::number(d.year()).rightJustified(4, '0');
    case 2: {
        const int hour = t.hour();
        // With hours above 12, 12 is taken off: 14:05:09 gives 020509PM, while style 3 gives
        // 140509.
        return two(hour > 12 ? hour - 12 : hour) + two(t.minute()) + two(t.second()) + (hour > 12 ? "PM" : "AM");
    }
    default: return two(t.hour()) + two(t.minute()) + two(t.second());
    }
}

QDateTime PickerValueFromText(int style, const QByteArray& text)
{
    const auto number = [&](qsizetype from, qsizetype n) { return text.mid(from, n).toInt(); };
    if (style == 0 || style == 1) {
        // The year is taken from the end of the text, month and day from its start. A part that is
        // no number reads as 0, so such a month or day is refused below.
        const int month = number(0, 2), day = number(2, 2), year = text.right(4).toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return {};
        const QDate date(year, month, day);
        // The range check above lets 31 February through; QDate finds it invalid, and the text is
        // refused.
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    }
    if (style != 2 && style != 3)
        return {};
    int hour = number(0, 2);
    const int minute = number(2, 2), second = number(4, 2);
    if (style == 2) {
        const QByteArray suffix = text.right(2);
        // 020509PM becomes hour 14. A text ending in neither PM nor AM is refused.
        if (suffix == "PM")
            hour += 12;
        else if (suffix != "AM")
            return {};
    }
    const QTime time(hour, minute, second);
    // Hour 24 names no time of day: the text is refused like any other.
    return time.isValid() ? QDateTime(QDate(1900, 1, 1), time) : QDateTime();
}

CLvDatePicker::CLvDatePicker()
{
    focusable = 1;
}

CLvDatePicker::~CLvDatePicker()
{
    // Deleting the window here also ends the focus watch, whose handler captures this object.
    delete pickerWindow.data();
}

void CLvDatePicker::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvDatePickerVersion);
        ar.WriteString(format);
        ar.WriteInt(style);
        ar.WriteInt(startmodified);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    // Each version adds fields at the end, so an older record leaves the later ones at their
    // present values.
    if (v >= 1) {
        format = ar.ReadString();
        style = ar.ReadInt();
    }
    if (v >= 2)
        startmodified = ar.ReadInt();
    ar.CloseBlock(block);
}

int CLvDatePicker::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    pickerWindow = new DatePickerWindow(value, parent);
    pickerWindow->setCalendarPopup(style <= 1);
    // The format before the font: the field's text is laid out once.
    pickerWindow->setDisplayFormat(PickerDisplayFormat(format));
    AttachWindow(pickerWindow, visibleNow);
    // Taken after the window is set up, since FormatValue now reads from it. With startmodified
    // on, lastValue is left alone here, so the starting value is not marked as already reported.
    if (!startmodified)
        lastValue = FormatValue();
    new WindowWatch(pickerWindow, QEvent::FocusOut, [this] { ReportChange(); });
    return 1;
}

void CLvDatePicker::ReportChange()
{
    // While the calendar is open the field has not been left.
    if (QApplication::activePopupWidget())
        return;
    const QByteArray shown = FormatValue();
    if (shown == lastValue)
        return;
    // Stored before sending, so leaving the field again without a change sends nothing.
    lastValue = shown;
    SendEvent(3, shown.trimmed(), "\r");
}

QByteArray CLvDatePicker::FormatValue() const
{
    return PickerValueText(style, pickerWindow ? pickerWindow->dateTime() : value);
}

int CLvDatePicker::SetText(const QByteArray& text, int)
{
    const QDateTime when = PickerValueFromText(style, text);
    // Refused text returns 0 and leaves value, window and lastValue as they were.
    if (!when.isValid())
        return 0;
    value = when;
    if (pickerWindow)
        pickerWindow->setDateTime(when);
    // The window must have the new value by now, or the old one would be noted. PickerValueText
    // never gives an empty text, so an empty lastValue makes the next focus loss report the value
    // even if the user changes nothing.
    lastValue = startmodified ? QByteArray() : FormatValue();
    return 1;
}

void CLvDatePicker::SetOption(const QByteArray& text)
{
    int option, newValue;
    if (!ParseOption(text, &option, &newValue) || option != 5)
        return;
    style = newValue;
    // A style without a format of its own is still taken over, but the field keeps its present
    // format.
    if (const char* f = DisplayFormatOf(style))
        format = f;
    if (pickerWindow)
        pickerWindow->setDisplayFormat(PickerDisplayFormat(format));
}

void CLvDatePicker::SetModified(int on)
{
    // Turning this off takes the present value as already reported; only a later change is then
    // sent.
    lastValue = on ? QByteArray() : FormatValue();
}

void CLvDatePicker::SetFont(const LogFont*)
{
    font = FontFromLogFont(logFont);
    ApplyFont();
}

QByteArray CLvDatePicker::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, DatePickerPropertyTable(), *this);
    out.chop(1); // the attributes end without a blank
    return out;
}
