/*
 * Edits the style and format of a date and time picker, where clicking a style radio button
 * replaces the format text. The position of a button is both the style value and the index into
 * the format table, so the two must keep the same order.
 */
#include "DatePickerPropDlg.h"

#include <QLineEdit>
#include <QRadioButton>

#include "ControlIds.h"

using namespace ControlId;

const char* CDatePickerPropDlg::FormatOfStyle(int style)
{
    static const char* const formats[] = {"MM'/'dd'/'yy", "MM'/'dd'/'yyy", "hh':'mm':'ss' 'tt",
                                          "HH':'mm':'ss"};
    // An index outside 0 to 3 gives an empty format; 3 gives the 24-hour one.
    return style >= 0 && style < 4 ? formats[style] : "";
}

CDatePickerPropDlg::CDatePickerPropDlg(QWidget* parent)
    : PropertyDialog(2189, QStringLiteral("Date/Time Picker Properties"), parent)
{
    CommonLayout layout;
    layout.id = layout.position = layout.size = NumberRule::Unsigned();
    AddCommonBlock(layout);
    honoursFocusRequest = false;
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Style"), row);
    std::vector<QRadioButton*> styles;
    for (auto [id, caption] : {std::pair{ShortDate, "Short Date"},
                               {LongDate, "Long Date"},
                               {StandardTime, "Standard Time"},
                               {MilitaryTime, "Military Time"}})
        styles.push_back(NewRadio(id, QString::fromLatin1(caption), row));
    BindRadios(styles, &style);
    QLineEdit* formatField = NewEdit(Format, AddRow());
    formatField->setReadOnly(true);
    for (size_t i = 0; i < styles.size(); ++i)
        connect(styles[i], &QRadioButton::clicked, this, [this, i, formatField] {
            // Only a click replaces the format, so a stored format survives opening the dialog.
            format = FormatOfStyle(int(i));
            formatField->setText(ToText(format));
        });
    BindCheck(NewCheck(PickerStartModified, QStringLiteral("Start Modified"), AddRow()), &startModified);
}

void CDatePickerPropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    // Shows the stored format as it is, without deriving it from the style.
    ControlAs<QLineEdit>(Format)->setText(ToText(format));
}
