// The map view's printing (the page scaling's view of the map, the print
// drawing, the host's print jobs) and its other commands.
#include "LvEditView.h"

#include "MapCanvas.h"
#include "MapPageScaling.h"
#include "MapPrinter.h"

#include <LvEditDoc.h>
#include <LvObject.h>
#include <Cp1252.h>
#include <FrameCommands.h>
#include <Monitors.h>

#include <QAction>
#include <QPainter>

namespace {

constexpr int kAltDeleteCommand = 32885;

} // namespace

void CLvEditView::addViewCommands()
{
    // Registers one keyboard command on the view. addAction is what makes the shortcut active
    // here; the returned action lets the caller connect it.
    const auto add = [this](int id, const QKeySequence& keys) {
        auto* command = new QAction(this);
        command->setObjectName(QString::number(id));
        command->setShortcut(keys);
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(command);
        return command;
    };
    connect(add(FrameCommand::FilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &CLvEditView::OnFilePrint);
    connect(add(kAltDeleteCommand, QKeySequence(Qt::ALT | Qt::Key_Delete)), &QAction::triggered, this,
            &CLvEditView::altDeleteRequested);
}

// Measured anew on each call, because window size and monitor can change between prints. The
// client size is the visible part of the map, while the scroll size is the whole canvas, including
// what is scrolled out of sight.
MapPrintGeometry CLvEditView::PrintGeometry() const
{
    MapPrintGeometry g;
    g.scaleMode = m_doc.GetScaleMode();
    g.client = viewport()->size();
    g.scroll = m_canvas->size();
    g.screen = CMonitor::FromWindow(window()).GetScreenResolution();
    g.originalResolution = m_doc.GetOriginalResolution();
    g.margins = m_doc.GetHeader().mapRect;
    return g;
}

// Draws onto the caller's painter in document order, so later objects cover earlier ones. The
// view's font is set first, as the base for objects that choose none.
void CLvEditView::PrintMap(QPainter& painter)
{
    painter.setFont(font());
    MapDC dc{painter, true};
    for (const auto& o : m_doc.GetObjects())
        o->PrintTo(dc);
}

QString CLvEditView::PrintDocumentName() const
{
    return FromCp1252(m_doc.GetPathName());
}

void CLvEditView::RepaintNow()
{
    // repaint() draws before it returns, where update() would only queue the work for the event
    // loop.
    m_canvas->repaint();
}

void CLvEditView::OnFilePrint()
{
    m_printer->OnFilePrint();
}

bool CLvEditView::StartPrintJob(int flags)
{
    return m_printer->StartPrintJob(flags);
}

void CLvEditView::PrintPage()
{
    m_printer->PrintPage();
}

void CLvEditView::EndPrintJob()
{
    m_printer->EndPrintJob();
}
