/*
 * Fills a read-only grid with one cell per ASCII code and shows it in a window that deletes itself
 * when closed. The constructor walks the rows and columns, turns each position into a code and
 * asks CellText() for the text to show. Both buttons lead to the same close, so no result is
 * handed back.
 */
#include "AsciiDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexed directly by the code, so the order must stay that of the codes 0 to 31.
const char* const ControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

} // namespace

// The code must not be negative, as low values index the name table. DEL and the blank are handled
// apart because neither would leave a visible mark in a cell.
QString CAsciiDlg::CellText(int code)
{
    if (code < 32)
        return QString::fromLatin1(ControlNames[code]);
    if (code == 127)
        return QStringLiteral("DEL");
    if (code == 32)
        return QStringLiteral("SP");
    return QString(QChar(code));
}

CAsciiDlg::CAsciiDlg(QWidget* parent) : CTvDialog(ResourceId, parent)
{
    setWindowTitle(QStringLiteral("ASCII Table"));
    // The dialog must be created with new, since closing it deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* table = new QTableWidget(8, 16, this);
    table->setObjectName(QStringLiteral("table"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column headings are single hex digits, 0 to F.
    for (int low = 0; low < 16; ++low)
        table->setHorizontalHeaderItem(low, new QTableWidgetItem(QString::number(low, 16).toUpper()));
    for (int high = 0; high < 8; ++high) {
        table->setVerticalHeaderItem(high, new QTableWidgetItem(QString::number(high)));
        for (int low = 0; low < 16; ++low) {
            // Row 4, column 1 is code 4 * 16 + 1 = 65, shown as "A", which matches the headings
            // read together as hex 41.
            auto* cell = new QTableWidgetItem(CellText(high * 16 + low));
            cell->setTextAlignment(Qt::AlignCenter);
            table->setItem(high, low, cell);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    resize(700, 320);
}
