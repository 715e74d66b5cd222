#pragma once

#include <QByteArray>
#include <QBoxLayout>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "FieldReading.h"
#include "Gdi.h"
#include "SystemPickers.h"

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The location-and-size block and the common boxes of the object dialogs.
struct CommonValues
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int securityExempt = 0;
    int tabStop = 0;
    int enabled = 1;
    int visible = 1;
};

// Which common controls a dialog has and the ranges it checks on OK.
struct CommonLayout
{
    NumberRule id = NumberRule::Between(1, 9999);
    NumberRule position = NumberRule::Between(0, 9999);
    NumberRule size = NumberRule::Between(1, 9999);
    int heightId = 41073;
    bool geometry = true;
    bool securityExempt = true;
    QString securityCaption = QStringLiteral("Security Exempt");
    bool tabStop = true;
    bool enabledVisible = true;
    bool itemTextButtons = true;
};

// A property dialog: controls named by their ids, value fields bound to
// controls and moved in both directions by UpdateData (into the controls
// when the dialog opens, back with validation on OK, field by field in
// binding order), OK and Cancel, and the focus request.
class PropertyDialog : public QDialog
{
    Q_OBJECT
public:
    PropertyDialog(int templateId, const QString& title, QWidget* parent);

    int TemplateId() const { return m_templateId; }
    // OK with validation; Cancel unless the dialog keeps itself open.
    void accept() override;
    void reject() override;
    // A control id to focus when the dialog opens (0: none).
    int focusRequest = 0;
    CommonValues common;

    // The control of this dialog with that id (none: nullptr); controls of
    // the dialogs it opens are theirs, not its own.
    QWidget* Control(int id) const;
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }

    // Moves all bound fields to the controls (false) or back (true); on a
    // failure shows the prompt, focuses the control and returns false.
    bool UpdateData(bool save);
    // Some dialogs leave the focus where the class library puts it.
    bool honoursFocusRequest = true;

    // Commands the dialog passes on to its owner: Help Text, Description.
    void SetOwnerCommand(std::function<void(int command)> handler) { m_ownerCommand = std::move(handler); }
    // How the dialogs this one opens (column and tab editors) run.
    void SetChildRunner(std::function<int(QDialog&)> run) { m_childRunner = std::move(run); }
    int RunChild(QDialog& child) { return m_childRunner ? m_childRunner(child) : child.exec(); }
    // The colour and font pickers the dialog opens.
    void SetPickers(SystemPickers pickers) { m_pickers = std::move(pickers); }
    const SystemPickers& Pickers() const { return m_pickers; }
    // Gives the view's dominant selected object a description at once.
    void SetDescribe(std::function<void(const QByteArray&)> describe) { m_describe = std::move(describe); }

protected:
    // Runs each time the dialog is shown: fills the controls, then the
    // dialog's own rules; the focus request comes last.
    virtual void OnInitDialog();
    // OK: false keeps the dialog open.
    virtual bool OnOK();
    // Cancel or Escape: false keeps the dialog open.
    virtual bool OnCancel() { return true; }
    void showEvent(QShowEvent* event) override;

    // --- building ---
    QBoxLayout* Body() const { return m_body; }
    QBoxLayout* AddRow(QBoxLayout* into = nullptr);
    QLineEdit* NewEdit(int id, QBoxLayout* row, const QString& label = {});
    QPlainTextEdit* NewTextArea(int id, QBoxLayout* row);
    QCheckBox* NewCheck(int id, const QString& caption, QBoxLayout* row);
    QRadioButton* NewRadio(int id, const QString& caption, QBoxLayout* row);
    QPushButton* NewButton(int id, const QString& caption, QBoxLayout* row);
    QComboBox* NewCombo(int id, QBoxLayout* row, bool editable = false);
    QLabel* NewLabel(const QString& text, QBoxLayout* row);
    // Names a control by its id, the one Control finds it by; an id holds
    // one control of the dialog.
    template <class T> T* AddControl(int id, T* control)
    {
        RegisterControl(id, control);
        return control;
    }
    // The common block as the layout says, bound to `common`.
    void AddCommonBlock(const CommonLayout& layout);
    // Help Text and Description buttons on the row.
    void AddItemTextButtons(QBoxLayout* row);
    // The row that takes pictures from the map server (0) or the multimedia
    // path (1) into *source; reload runs after the user's choice.
    void AddImageSourceRow(const QString& label, int* source, std::function<void()> reload);
    // The "100% at" resolution choice into *resolutionIndex and the
    // Expand / Scale to larger choice into *scaleLarger; rules runs after
    // the user picks one of the latter.
    void AddResolutionRow(int* resolutionIndex, int* scaleLarger, std::function<void()> rules);
    // A colour as three fields, red, green and blue (ids firstId to
    // firstId + 2, 0 to 255 each), labelled by names, bound to rgb.
    using ColorFields = std::array<QLineEdit*, 3>;
    ColorFields AddColorFields(int firstId, int rgb[3], QBoxLayout* row,
                               const std::array<const char*, 3>& names = {"R", "G", "B"});
    // A colour taken from a picture: a check box bound to *on, the colour
    // fields and a "Dropper" button, on the row.
    struct PickedColorRow
    {
        QCheckBox* box;
        ColorFields fields;
        QPushButton* dropper;
    };
    PickedColorRow AddPickedColorRow(int boxId, const QString& caption, int* on, int firstId, int rgb[3],
                                     int dropperId, QBoxLayout* row);
    void PassToOwner(int command)
    {
        if (m_ownerCommand)
            m_ownerCommand(command);
    }

    // --- binding: value fields and controls ---
    void BindNumber(QLineEdit* edit, int* value, NumberRule rule);
    void BindText(QLineEdit* edit, QByteArray* value);
    void BindText(QPlainTextEdit* edit, QByteArray* value);
    void BindCheck(QCheckBox* box, int* value);
    void BindRadios(const std::vector<QRadioButton*>& radios, int* value);
    void BindComboIndex(QComboBox* combo, int* value);
    void BindComboText(QComboBox* combo, QByteArray* value);
    // Any other pair of moves; save returns the failure prompt.
    void Bind(QWidget* control, std::function<void()> load, std::function<std::optional<QString>()> save);

    // When field loses the focus: the exchange from the controls runs, and
    // a changed value (mnemonics removed when asked) becomes the dominant
    // object's description.
    void DescribeOnLeave(QWidget* field, const QByteArray* value, bool withoutMnemonics);
    // Enter in control runs action instead of pressing the default button.
    void OnEnterKey(QWidget* control, std::function<void()> action);
    // Runs action whenever control loses the focus.
    void OnFocusLeave(QWidget* control, std::function<void()> action);

    static bool Ticked(const QAbstractButton* box);
    static void SetEnabled(std::initializer_list<QWidget*> controls, bool on);

private:
    struct Binding
    {
        QWidget* control;
        std::function<void()> load;
        std::function<std::optional<QString>()> save;
    };
    void RegisterControl(int id, QWidget* control);

    std::vector<Binding> m_bindings;
    QHash<int, QPointer<QWidget>> m_controls;
    std::function<void(int)> m_ownerCommand;
    std::function<void(const QByteArray&)> m_describe;
    std::function<int(QDialog&)> m_childRunner;
    SystemPickers m_pickers;
    QBoxLayout* m_body;
    int m_templateId;
};

// Colour bytes of the red, green and blue fields.
void SplitColor(ColorRef color, int rgb[3]);
ColorRef JoinColor(const int rgb[3]);

QString ToText(const QByteArray& bytes);
QByteArray FromText(const QString& text);
