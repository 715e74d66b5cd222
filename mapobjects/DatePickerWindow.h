#pragma once

#include <QDateTimeEdit>

// The window of a date picker object: Tab and Shift+Tab move to the next
// and previous field of the map, as in every other field, instead of
// through the parts of the date.
class DatePickerWindow : public QDateTimeEdit
{
public:
    using QDateTimeEdit::QDateTimeEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
