#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class CLvEditDoc;
class QPainter;
class QPrinter;
class QScrollArea;
class QWidget;
struct MapPrintGeometry;

// Prints the map of a view: the user's print (the print dialog, then one
// page) and the print jobs that the host opens, fills page by page and
// closes. While a host job is open the view's window is disabled; a job the
// host does not close in time is ended and the window enabled again, so the
// window never stays disabled.
class MapPrinter : public QObject
{
    Q_OBJECT
public:
    // The view shows the document's map on the canvas.
    MapPrinter(QScrollArea& view, CLvEditDoc& doc, QWidget& canvas);
    ~MapPrinter() override;

    // Opens a host job after the print dialog; bit 0 of flags asks for
    // printing on both sides where the printer can. False when a job is
    // already open or the user cancelled.
    bool StartPrintJob(int flags);
    // One page: added to the open job, or printed as a job of its own. A
    // printer that does not take the page ends the job, with a message.
    void PrintPage();
    void EndPrintJob();
    // The user's print command.
    void OnFilePrint();

    bool IsJobOpen() const { return m_printer != nullptr; }
    // The printer of the open job (none when no job is open).
    const QPrinter* JobPrinter() const { return m_printer.get(); }

private:
    // How the map stands for the page scaling.
    MapPrintGeometry printGeometry() const;
    // The objects' print drawing.
    void printMap(QPainter& painter);
    // The print dialog on printer; false when cancelled.
    bool preparePrinting(QPrinter& printer);
    void drawPage(QPainter& painter, QPrinter& printer);
    // Starts the document or a further page of the open job.
    bool nextPage();
    void onJobTimeout();

    QScrollArea& m_view;
    CLvEditDoc& m_doc;
    QWidget& m_canvas;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QPointer<QWidget> m_disabledWindow;
    QTimer m_guard;
};
