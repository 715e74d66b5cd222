#pragma once

#include <QByteArrayList>
#include <QDialog>

class QListWidget;

// The print setup dialog of the workstation printer: the spooler's printers,
// the current one selected.
class SlavePrinterDialog : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdPrinterList = 1139 };

    SlavePrinterDialog(const QByteArrayList& printers, const QByteArray& current, QWidget* parent = nullptr);
    QByteArray chosenPrinter() const;

    // Runs the dialog; the chosen printer, or none when cancelled.
    static std::optional<QByteArray> Choose(const QByteArrayList& printers, const QByteArray& current);

private:
    QListWidget* m_list;
};
