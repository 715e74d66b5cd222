/*
 * Wraps Qt's own controls, and a web pane, behind OverlayWindow so that the overlay code can treat
 * them alike. CreateQtOverlayWindow picks the wrapper from the shape's type, and the wrapper's
 * constructor creates the widget as a child of the given parent. User actions come back through
 * the edited and activated callbacks, which are tested at each call because they may be unset. The
 * wrappers do not delete their widgets, and some signal handlers use the wrapper itself, so it has
 * to stay alive while its widget can still emit.
 */
#include "QtOverlayWindows.h"

#include "Gdi.h"

#include <WebPane.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace {

// Bits of OverlayShape::style, which can be combined: 0x09 is a centred upper-case edit.
constexpr int StyleCentred = 0x01;
constexpr int StyleRight = 0x02;
constexpr int StyleMultiLine = 0x04;
constexpr int StyleUpperCase = 0x08;
constexpr int StylePassword = 0x20;

class LineEditWindow : public OverlayWindow
{
public:
    LineEditWindow(const OverlayShape& shape, QWidget* parent) : m_edit(new QLineEdit(parent))
    {
        m_edit->setFrame(false);
        m_edit->setMaxLength(shape.columns);
        // Centring wins when both alignment bits are set.
        if (shape.style & StyleCentred)
            m_edit->setAlignment(Qt::AlignCenter);
        else if (shape.style & StyleRight)
            m_edit->setAlignment(Qt::AlignRight);
        if (shape.style & StylePassword)
            m_edit->setEchoMode(QLineEdit::Password);
        // textEdited reports only the user's typing, so setText from the overlay code does not
        // call edited.
        QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, [this] {
            if (edited)
                edited();
        });
        if (shape.style & StyleUpperCase)
            QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, [e = m_edit](const QString& t) {
                // QLineEdit::setText clears the modified flag and moves the cursor to the end, so
                // both are put back. Typing b between A and C gives "AbC" with the cursor at 2;
                // setText makes it "ABC" with the cursor at 3, and the last line returns it to 2.
                // setText does not emit textEdited, so this handler does not call itself.
                if (t != t.toUpper()) {
                    const int pos = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setModified(true);
                    e->setCursorPosition(pos);
                }
            });
    }
    QWidget* widget() override { return m_edit; }
    QString text() const override { return m_edit->text(); }
    void setText(const QString& text) override { m_edit->setText(text); }
    bool isModified() const override { return m_edit->isModified(); }
    void setModified(bool modified) override { m_edit->setModified(modified); }
    void selectAll() override { m_edit->selectAll(); }

private:
    QLineEdit* m_edit;
};

class TextEditWindow : public OverlayWindow
{
public:
    TextEditWindow(const OverlayShape&, QWidget* parent) : m_edit(new QPlainTextEdit(parent))
    {
        m_edit->setFrameShape(QFrame::NoFrame);
        m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control instead of inserting a tab character.
        m_edit->setTabChangesFocus(true);
        // Unlike QLineEdit::textEdited, textChanged also fires when the program sets the text. The
        // focus test keeps such changes to an unfocused edit from being reported as the user's.
        QObject::connect(m_edit, &QPlainTextEdit::textChanged, m_edit, [this] {
            if (edited && m_edit->hasFocus())
                edited();
        });
    }
    QWidget* widget() override { return m_edit; }
    QString text() const override { return m_edit->toPlainText(); }
    void setText(const QString& text) override
    {
        // Text set by the program counts as unmodified, as it does with QLineEdit::setText.
        m_edit->setPlainText(text);
        m_edit->document()->setModified(false);
    }
    bool isModified() const override { return m_edit->document()->isModified(); }
    void setModified(bool modified) override { m_edit->document()->setModified(modified); }
    void selectAll() override
    {
        m_edit->selectAll();
        m_edit->ensureCursorVisible();
    }

private:
    QPlainTextEdit* m_edit;
};

class CheckBoxWindow : public OverlayWindow
{
public:
    CheckBoxWindow(const OverlayShape& shape, QWidget* parent) : m_box(new QCheckBox(parent))
    {
        QPalette pal = m_box->palette();
        pal.setColor(QPalette::Window, ToQColor(shape.background));
        pal.setColor(QPalette::WindowText, ToQColor(shape.foreground));
        m_box->setPalette(pal);
        // Without this the box would not fill its area with the Window colour set above.
        m_box->setAutoFillBackground(true);
    }
    QWidget* widget() override { return m_box; }
    QString text() const override { return m_box->text(); }
    bool isChecked() const override { return m_box->isChecked(); }
    void setChecked(bool checked) override { m_box->setChecked(checked); }

private:
    QCheckBox* m_box;
};

class ComboBoxWindow : public OverlayWindow
{
public:
    ComboBoxWindow(const OverlayShape&, QWidget* parent) : m_combo(new QComboBox(parent)) {}
    QWidget* widget() override { return m_combo; }
    QString text() const override { return m_combo->currentText(); }
    void setItems(const QStringList& items) override
    {
        // Filling an emptied combo box makes its first item current, so selectItem has to follow
        // setItems, not precede it.
        m_combo->clear();
        m_combo->addItems(items);
    }
    void selectItem(const QString& text) override
    {
        // An unknown text gives index -1, which leaves the combo box with nothing selected and
        // text() empty. The list box keeps its selection in that case.
        m_combo->setCurrentIndex(m_combo->findText(text, Qt::MatchExactly));
    }
    QStringList items() const override
    {
        QStringList out;
        for (int i = 0; i < m_combo->count(); ++i)
            out << m_combo->itemText(i);
        return out;
    }
    int currentRow() const override { return m_combo->currentIndex(); }
    void dropDown() override { m_combo->showPopup(); }

private:
    QComboBox* m_combo;
};

// Rows of a given height (0: the font's).
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (height > 0)
            size.setHeight(height);
        return size;
    }
    int height = 0;
};

class ListBoxWindow : public OverlayWindow
{
public:
    ListBoxWindow(const OverlayShape&, QWidget* parent)
        : m_list(new QListWidget(parent)), m_rows(new RowHeightDelegate(m_list))
    {
        // The view does not take ownership of a delegate; m_rows is deleted with the list because
        // the list is its parent.
        m_list->setItemDelegate(m_rows);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setSpacing(0);
        QObject::connect(m_list, &QListWidget::itemDoubleClicked, m_list, [this] {
            if (activated)
                activated();
        });
    }
    QWidget* widget() override { return m_list; }
    QString text() const override
    {
        const QListWidgetItem* item = m_list->currentItem();
        return item ? item->text() : QString();
    }
    void setItems(const QStringList& items) override
    {
        // Rows are updated in place instead of being cleared, which keeps the current row and the
        // scroll position. With 3 rows present and 5 items given, rows 0 to 2 get a new text where
        // it differs and two rows are appended. A shorter list leaves the extra rows as they are.
        for (int i = 0; i < items.size(); ++i) {
            if (i < m_list->count()) {
                if (m_list->item(i)->text() != items[i])
                    m_list->item(i)->setText(items[i]);
            } else {
                m_list->addItem(items[i]);
            }
        }
    }
    void setRowHeight(int pixels) override
    {
        m_rows->height = pixels;
        // The list does not notice a change of the delegate's height by itself, so it is told to
        // lay out its rows again.
        m_list->doItemsLayout();
    }
    QStringList items() const override
    {
        QStringList out;
        for (int i = 0; i < m_list->count(); ++i)
            out << m_list->item(i)->text();
        return out;
    }
    int currentRow() const override
    {
        // Clearing the selection leaves Qt's current row in place, so the selection is tested
        // first and -1 returned when nothing is selected. text() makes no such test and still
        // returns the current row's text.
        return m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
    }
    void selectItem(const QString& text) override
    {
        const auto found = m_list->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty())
            m_list->setCurrentItem(found.first());
    }
    void clearSelection() override { m_list->clearSelection(); }

private:
    QListWidget* m_list;
    RowHeightDelegate* m_rows;
};

// A web page. Its "cobol:" links are cancelled and offered to the overlay
// machinery (only from pages of the allowed origins); the page is loaded
// without any cache.
class BrowserWindow : public OverlayWindow
{
public:
    BrowserWindow(QWidget* parent, const QList<QUrl>& origins, std::function<bool(const QString&)> linkClicked)
        : m_pane(new bp::WebPane(parent)), m_linkClicked(std::move(linkClicked))
    {
        m_pane->setNoCache(true);
        m_pane->setAllowedOrigins(origins);
        // The handler holds its own copy of the callback and so does not depend on the wrapper.
        // The callback's result is not used here, only in navigate.
        QObject::connect(m_pane, &bp::WebPane::commandAddress, m_pane, [clicked = m_linkClicked](const QString& a) {
            if (clicked)
                clicked(a);
        });
    }
    QWidget* widget() override { return m_pane; }
    QString text() const override { return m_pane->currentUrl().toString(); }
    void navigate(const QString& address) override
    {
        // The callback can refuse the address by returning false; without a callback the pane goes
        // there unasked. fromUserInput also accepts an address without a scheme, such as a bare
        // host name.
        if (m_linkClicked && !m_linkClicked(address))
            return;
        m_pane->navigate(QUrl::fromUserInput(address));
    }

private:
    bp::WebPane* m_pane;
    std::function<bool(const QString&)> m_linkClicked;
};

} // namespace

std::unique_ptr<OverlayWindow> CreateQtOverlayWindow(const OverlayShape& shape, QWidget* parent,
                                                     const QList<QUrl>& webOrigins,
                                                     std::function<bool(const QString&)> linkClicked)
{
    switch (shape.type) {
    case 2:
        return std::make_unique<CheckBoxWindow>(shape, parent);
    case 3:
        return std::make_unique<ComboBoxWindow>(shape, parent);
    case 4:
        return std::make_unique<ListBoxWindow>(shape, parent);
    case 6:
        return std::make_unique<BrowserWindow>(parent, webOrigins, std::move(linkClicked));
    // Types 1 and 5, and any number without a case of its own, become edits. Several rows or the
    // multi-line bit give a text edit: type 1 with one row and style 4 does, while type 5 with one
    // row and style 8 gives an upper-case line edit.
    default:
        if (shape.rows > 1 || (shape.style & StyleMultiLine))
            return std::make_unique<TextEditWindow>(shape, parent);
        return std::make_unique<LineEditWindow>(shape, parent);
    }
}
