/*
 * Builds the common frame of the property dialogs and moves values between controls and variables.
 * Derived dialogs add controls through the New and Add methods, which register them by id, and tie
 * them to variables with the Bind methods, each storing a load and a save function in m_bindings.
 * Showing the dialog runs the loads through OnInitDialog, and OK runs the saves through OnOK,
 * closing only if they succeed. Bound variables must therefore hold their values before the dialog
 * is shown and stay alive as long as it does.
 */
#include "PropertyDialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QShowEvent>

#include "ControlIds.h"
#include "ResolutionList.h"
#include "Cp1252.h"
#include "CaptionText.h"
#include "MessageBox.h"

namespace {

// Runs an action when the watched control loses the focus and lets the event go on, so the control
// still does its own handling. Qt also sends FocusOut when the whole window loses activation.
class FocusLeaveFilter : public QObject
{
public:
    FocusLeaveFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

class EnterKeyFilter : public QObject
{
public:
    EnterKeyFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key is consumed here; passed on, it could reach the dialog and press the
                // default OK button.
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

QString ToText(const QByteArray& bytes)
{
    return FromCp1252(bytes);
}

QByteArray FromText(const QString& text)
{
    return ToCp1252(text);
}

// Red sits in the lowest byte, then green, then blue; bits above the 24th are dropped. 0x1E140A
// gives 10, 20, 30.
void SplitColor(ColorRef color, int rgb[3])
{
    rgb[0] = int(color & 0xFF);
    rgb[1] = int(color >> 8 & 0xFF);
    rgb[2] = int(color >> 16 & 0xFF);
}

// The reverse of SplitColor: 10, 20, 30 gives 10 + 5120 + 1966080 = 1971210, which is 0x1E140A.
// Each part has to be within 0 to 255, or it spills into the next one; the rule in AddColorFields
// keeps entered values in that range.
ColorRef JoinColor(const int rgb[3])
{
    return ColorRef(rgb[0] + 256 * rgb[1] + 65536 * rgb[2]);
}

PropertyDialog::PropertyDialog(int templateId, const QString& title, QWidget* parent)
    : QDialog(parent), m_templateId(templateId)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    // Rows added later go into this inner layout, so they stay above the OK and Cancel buttons
    // whatever a derived dialog adds.
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = NewButton(ControlId::Ok, QStringLiteral("OK"), buttons);
    ok->setDefault(true);
    QPushButton* cancel = NewButton(ControlId::Cancel, QStringLiteral("Cancel"), buttons);
    connect(ok, &QPushButton::clicked, this, &PropertyDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PropertyDialog::reject);
    outer->addLayout(buttons);
}

QWidget* PropertyDialog::Control(int id) const
{
    // An unknown id, or one whose control has been destroyed, gives null.
    return m_controls.value(id);
}

void PropertyDialog::RegisterControl(int id, QWidget* control)
{
    control->setObjectName(QString::number(id));
    // The QPointer turns null when its control is destroyed, which frees the id for a new one.
    // While the first control lives, a second with the same id is reported and left out of the
    // table, so lookups keep finding the first.
    QPointer<QWidget>& slot = m_controls[id];
    if (slot && slot != control)
        qCritical("dialog %d: control id %d is taken", m_templateId, id);
    else
        slot = control;
}

// Walks the bindings in the order they were made. Saving stops at the first field that returns a
// prompt, so the fields before it have already written their variables and those after it have
// not.
bool PropertyDialog::UpdateData(bool save)
{
    for (Binding& b : m_bindings) {
        if (!save) {
            b.load();
            continue;
        }
        if (const std::optional<QString> prompt = b.save()) {
            MessageBox::show(*prompt, MessageBox::Ok, MessageBox::Warning, this);
            // The focus goes to the rejected field, with its text selected, so that typing
            // replaces the wrong entry.
            b.control->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(b.control))
                edit->selectAll();
            return false;
        }
    }
    return true;
}

void PropertyDialog::OnInitDialog()
{
    UpdateData(false);
}

bool PropertyDialog::OnOK()
{
    return UpdateData(true);
}

void PropertyDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; loading again then would overwrite what the user has entered.
    if (event->spontaneous())
        return;
    // Loading waits for the show event, when the derived constructors have added their controls
    // and bindings.
    OnInitDialog();
    // A request of 0 leaves the focus to Qt, and an id without a control is ignored.
    if (honoursFocusRequest && focusRequest != 0)
        if (QWidget* target = Control(focusRequest))
            target->setFocus();
}

void PropertyDialog::accept()
{
    // A false from OnOK keeps the dialog open, so the user can correct the field.
    if (OnOK())
        QDialog::accept();
}

// Escape and the window's close button also arrive here through QDialog, so OnCancel can hold the
// dialog open for them too.
void PropertyDialog::reject()
{
    if (OnCancel())
        QDialog::reject();
}

QBoxLayout* PropertyDialog::AddRow(QBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    (into ? into : m_body)->addLayout(row);
    return row;
}

QLabel* PropertyDialog::NewLabel(const QString& text, QBoxLayout* row)
{
    auto* label = new QLabel(text, this);
    row->addWidget(label);
    return label;
}

QLineEdit* PropertyDialog::NewEdit(int id, QBoxLayout* row, const QString& label)
{
    if (!label.isEmpty())
        NewLabel(label, row);
    auto* edit = AddControl(id, new QLineEdit(this));
    row->addWidget(edit);
    return edit;
}

QPlainTextEdit* PropertyDialog::NewTextArea(int id, QBoxLayout* row)
{
    auto* edit = AddControl(id, new QPlainTextEdit(this));
    // Without this, Tab would type a tab character and keyboard users could not move on to the
    // next control.
    edit->setTabChangesFocus(true);
    row->addWidget(edit);
    return edit;
}

QCheckBox* PropertyDialog::NewCheck(int id, const QString& caption, QBoxLayout* row)
{
    auto* box = AddControl(id, new QCheckBox(caption, this));
    row->addWidget(box);
    return box;
}

QRadioButton* PropertyDialog::NewRadio(int id, const QString& caption, QBoxLayout* row)
{
    auto* radio = AddControl(id, new QRadioButton(caption, this));
    // Qt would make all radio buttons of one parent exclusive, so separate groups in a dialog
    // would untick each other. BindRadios keeps each group exclusive instead.
    radio->setAutoExclusive(false);
    row->addWidget(radio);
    return radio;
}

QPushButton* PropertyDialog::NewButton(int id, const QString& caption, QBoxLayout* row)
{
    auto* button = AddControl(id, new QPushButton(caption, this));
    // A focused auto-default button would take the Enter key; with this off, Enter goes to OK,
    // which the constructor makes the default.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QComboBox* PropertyDialog::NewCombo(int id, QBoxLayout* row, bool editable)
{
    auto* combo = AddControl(id, new QComboBox(this));
    combo->setEditable(editable);
    row->addWidget(combo);
    return combo;
}

// Builds the rows shared by the object dialogs, as far as the layout flags ask for them, and binds
// them to the fields of common. The owner fills common before the dialog is shown and reads it
// after OK.
void PropertyDialog::AddCommonBlock(const CommonLayout& layout)
{
    QBoxLayout* row = AddRow();
    QLineEdit* id = NewEdit(ControlId::Id, row, QStringLiteral("ID"));
    // The validator lets only digits through, so no sign can be typed, but it also accepts an
    // empty field; the range is checked on saving by the layout's rule.
    id->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), id));
    BindNumber(id, &common.id, layout.id);
    if (layout.geometry) {
        auto* group = new QGroupBox(QStringLiteral("Location && size"), this);
        auto* inner = new QHBoxLayout(group);
        Body()->addWidget(group);
        BindNumber(NewEdit(ControlId::X, inner, QStringLiteral("X:")), &common.x, layout.position);
        BindNumber(NewEdit(ControlId::Y, inner, QStringLiteral("Y:")), &common.y, layout.position);
        BindNumber(NewEdit(ControlId::Width, inner, QStringLiteral("Width")), &common.width, layout.size);
        BindNumber(NewEdit(layout.heightId, inner, QStringLiteral("Height")), &common.height, layout.size);
    }
    QBoxLayout* boxes = AddRow();
    if (layout.securityExempt)
        BindCheck(NewCheck(ControlId::SecurityExempt, layout.securityCaption, boxes), &common.securityExempt);
    if (layout.tabStop)
        BindCheck(NewCheck(ControlId::TabStop, QStringLiteral("Tab Stop"), boxes), &common.tabStop);
    if (layout.enabledVisible) {
        BindCheck(NewCheck(ControlId::Enabled, QStringLiteral("Enabled"), boxes), &common.enabled);
        BindCheck(NewCheck(ControlId::Visible, QStringLiteral("Visible"), boxes), &common.visible);
    }
    if (layout.itemTextButtons)
        AddItemTextButtons(boxes);
}

void PropertyDialog::AddItemTextButtons(QBoxLayout* row)
{
    for (auto [id, caption] : {std::pair{ControlId::HelpTextButton, "Help Text"},
                               std::pair{ControlId::DescriptionButton, "Description"}}) {
        QPushButton* button = NewButton(id, QString::fromLatin1(caption), row);
        connect(button, &QPushButton::clicked, this, [this, id = id] { PassToOwner(id); });
    }
}

void PropertyDialog::AddImageSourceRow(const QString& label, int* source, std::function<void()> reload)
{
    QBoxLayout* row = AddRow();
    NewLabel(label, row);
    std::vector<QRadioButton*> sources{
        NewRadio(ControlId::SourceServer, QStringLiteral("map server"), row),
        NewRadio(ControlId::SourceSearchPath, QStringLiteral("Brindlepax multimedia path."), row)};
    // The position in the list is the stored value: 0 for the map server, 1 for the search path.
    BindRadios(sources, source);
    for (QRadioButton* radio : sources)
        connect(radio, &QRadioButton::clicked, this, [this, source, reload] {
            *source = Ticked(ControlAs<QRadioButton>(ControlId::SourceSearchPath)) ? 1 : 0;
            reload();
        });
}

void PropertyDialog::AddResolutionRow(int* resolutionIndex, int* scaleLarger, std::function<void()> rules)
{
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("100% at"), row);
    QComboBox* resolution = NewCombo(ControlId::OriginalRes, row);
    // The list must have its entries before the dialog is shown, as loading turns an index beyond
    // the last entry into -1.
    FillResolutionList(resolution);
    BindComboIndex(resolution, resolutionIndex);
    std::vector<QRadioButton*> larger{
        NewRadio(ControlId::Expand, QStringLiteral("Expand"), row),
        NewRadio(ControlId::ScaleLarger, QStringLiteral("Scale to larger resolution"), row)};
    BindRadios(larger, scaleLarger);
    for (QRadioButton* radio : larger)
        connect(radio, &QRadioButton::clicked, this, rules);
}

// The three fields take the ids firstId, firstId + 1 and firstId + 2, which must all be free, and
// write to rgb in the same order.
PropertyDialog::ColorFields PropertyDialog::AddColorFields(int firstId, int rgb[3], QBoxLayout* row,
                                                          const std::array<const char*, 3>& names)
{
    ColorFields fields{};
    for (int i = 0; i < 3; ++i) {
        fields[size_t(i)] = NewEdit(firstId + i, row, QString::fromLatin1(names[size_t(i)]));
        BindNumber(fields[size_t(i)], &rgb[i], NumberRule::Between(0, 255));
    }
    return fields;
}

PropertyDialog::PickedColorRow PropertyDialog::AddPickedColorRow(int boxId, const QString& caption, int* on,
                                                                int firstId, int rgb[3], int dropperId,
                                                                QBoxLayout* row)
{
    QCheckBox* box = NewCheck(boxId, caption, row);
    BindCheck(box, on);
    const ColorFields fields = AddColorFields(firstId, rgb, row);
    // No action is connected to the dropper here; the caller gets the button in the returned row
    // and can connect its own.
    return {box, fields, NewButton(dropperId, QStringLiteral("Dropper"), row)};
}

void PropertyDialog::Bind(QWidget* control, std::function<void()> load,
                          std::function<std::optional<QString>()> save)
{
    m_bindings.push_back({control, std::move(load), std::move(save)});
}

void PropertyDialog::BindNumber(QLineEdit* edit, int* value, NumberRule rule)
{
    Bind(
        edit,
        [edit, value, rule] {
            // An unsigned field shows a negative value by its bit pattern: with a 32-bit int, -1
            // appears as 4294967295.
            edit->setText(rule.isSigned ? QString::number(*value) : QString::number(unsigned(*value)));
        },
        [edit, value, rule] { return ReadNumberField(edit->text(), rule, value); });
}

void PropertyDialog::BindText(QLineEdit* edit, QByteArray* value)
{
    Bind(
        edit, [edit, value] { edit->setText(ToText(*value)); },
        [edit, value]() -> std::optional<QString> {
            *value = FromText(edit->text());
            return std::nullopt;
        });
}

void PropertyDialog::BindText(QPlainTextEdit* edit, QByteArray* value)
{
    Bind(
        edit, [edit, value] { edit->setPlainText(ToText(*value)); },
        [edit, value]() -> std::optional<QString> {
            *value = FromText(edit->toPlainText());
            return std::nullopt;
        });
}

void PropertyDialog::BindCheck(QCheckBox* box, int* value)
{
    Bind(
        box,
        [box, value] {
            // The third state is offered only if the value is 2, so a box that starts at 0 or 1
            // cannot be clicked into it. Values other than 1 and 2 show as unticked.
            box->setTristate(*value == 2);
            box->setCheckState(*value == 1   ? Qt::Checked
                               : *value == 2 ? Qt::PartiallyChecked
                                             : Qt::Unchecked);
        },
        [box, value]() -> std::optional<QString> {
            *value = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
            return std::nullopt;
        });
}

// The list must not be empty, as its first button stands for the group. The lambdas copy the
// vector, so callers may pass a local one.
void PropertyDialog::BindRadios(const std::vector<QRadioButton*>& radios, int* value)
{
    for (QRadioButton* radio : radios)
        connect(radio, &QRadioButton::toggled, this, [radio, radios](bool on) {
            // Unticking the others emits toggled(false), which this test ignores, so the handlers
            // do not set each other off.
            if (on)
                for (QRadioButton* other : radios)
                    if (other != radio)
                        other->setChecked(false);
        });
    Bind(
        radios.front(),
        [radios, value] {
            for (size_t i = 0; i < radios.size(); ++i)
                radios[i]->setChecked(int(i) == *value);
        },
        [radios, value]() -> std::optional<QString> {
            *value = -1;
            for (size_t i = 0; i < radios.size(); ++i)
                if (radios[i]->isChecked())
                    *value = int(i);
            return std::nullopt;
        });
}

void PropertyDialog::BindComboIndex(QComboBox* combo, int* value)
{
    // An index past the end selects nothing: with 5 entries, 7 becomes -1, and saving then stores
    // that -1.
    Bind(
        combo, [combo, value] { combo->setCurrentIndex(*value < combo->count() ? *value : -1); },
        [combo, value]() -> std::optional<QString> {
            *value = combo->currentIndex();
            return std::nullopt;
        });
}

void PropertyDialog::BindComboText(QComboBox* combo, QByteArray* value)
{
    Bind(
        combo,
        [combo, value] {
            // The search is exact and case-sensitive. Text that is not in the list goes into the
            // edit field of an editable combo; a fixed list keeps the entry it has.
            const int at = combo->findText(ToText(*value));
            if (at >= 0)
                combo->setCurrentIndex(at);
            else if (combo->isEditable())
                combo->setEditText(ToText(*value));
        },
        [combo, value]() -> std::optional<QString> {
            *value = FromText(combo->currentText());
            return std::nullopt;
        });
}

bool PropertyDialog::Ticked(const QAbstractButton* box)
{
    return box && box->isChecked();
}

void PropertyDialog::SetEnabled(std::initializer_list<QWidget*> controls, bool on)
{
    // Null entries are skipped, so a dialog can pass the result of Control for a control it does
    // not have.
    for (QWidget* c : controls)
        if (c)
            c->setEnabled(on);
}

void PropertyDialog::OnFocusLeave(QWidget* control, std::function<void()> action)
{
    // The control is the filter's parent, so the filter lives exactly as long as it can be called.
    control->installEventFilter(new FocusLeaveFilter(control, std::move(action)));
}

// Reports the field's text through m_describe when the focus leaves it with a new value. The load
// binding and the focus action share last: opening with "Name" and leaving reports nothing,
// changing it to "Names" reports once, and leaving again is silent.
void PropertyDialog::DescribeOnLeave(QWidget* field, const QByteArray* value, bool withoutMnemonics)
{
    auto last = std::make_shared<std::optional<QByteArray>>();
    // the value at opening counts as the last one
    Bind(
        field, [value, last] { *last = *value; }, [] { return std::nullopt; });
    OnFocusLeave(field, [this, value, withoutMnemonics, last] {
        // Hiding the dialog can also take the focus away; that must neither save the fields nor
        // bring up a prompt.
        if (!isVisible())
            return;
        // The value is compared as stored, so the fields have to be saved first. This covers every
        // binding and can show the prompt of another field.
        UpdateData(true);
        if (*last && **last == *value)
            return;
        *last = *value;
        if (m_describe)
            m_describe(withoutMnemonics ? WithoutMnemonics(*value) : *value);
    });
}

void PropertyDialog::OnEnterKey(QWidget* control, std::function<void()> action)
{
    control->installEventFilter(new EnterKeyFilter(control, std::move(action)));
}
