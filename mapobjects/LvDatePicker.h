#pragma once

#include <QDateTimeEdit>
#include <QPointer>

#include "LvRect.h"
#include "ObjectCapabilities.h"

// The display format of a picker for its Windows-style picture
// ("MM'/'dd'/'yyy"): quoted literals, yyy or yyyy the full year, tt AM/PM.
QString PickerDisplayFormat(const QByteArray& format);
// The value text of a date and time in a style (see CLvDatePicker).
QByteArray PickerValueText(int style, const QDateTime& when);
// The date and time a value text of a style stands for; invalid when the
// text is not one (a wrong field, or a date or time that does not exist).
QDateTime PickerValueFromText(int style, const QByteArray& text);

// The date or time field of a map. Styles: 0 short date, 1 long date, 2
// 12-hour time, 3 24-hour time; the host sets and reads the value as digits
// (MMDDYYYY, HHMMSS with AM/PM, HHMMSS).
class CLvDatePicker : public CLvRect, public IModifiedFlag
{
public:
    CLvDatePicker();
    ~CLvDatePicker() override;

    const char* GetClassName() const override { return "CLvDatePicker"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SetFont(const LogFont* from) override;
    QByteArray GetTypeName() const override { return "DateTimePicker"; }
    QByteArray GetXmlAttributes() const override;
    void SetModified(int on) override;
    QByteArray GetValue() override { return FormatValue(); }
    void SetOption(const QByteArray& text) override;

    QByteArray FormatValue() const;
    QByteArray GetLastValue() const { return lastValue; }
    QDateTimeEdit* Picker() const { return pickerWindow; }

    static const char* DisplayFormatOf(int style);

    int style = 1;
    QByteArray format = "MM'/'dd'/'yyy";
    QByteArray lastValue;
    int startmodified = 1;

private:
    void ReportChange();

    QPointer<QDateTimeEdit> pickerWindow;
    // The value while no window exists.
    QDateTime value = QDateTime(QDate::currentDate(), QTime(0, 0));
};

constexpr int kLvDatePickerVersion = 2;
