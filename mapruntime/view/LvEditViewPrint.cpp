// The map view's printing: the page scaling's view of the map, the print
// drawing and the host's print jobs.
#include "LvEditView.h"

#include "MapCanvas.h"
#include "MapPageScaling.h"
#include "MapPrinter.h"

#include <LvEditDoc.h>
#include <LvObject.h>
#include <Cp1252.h>
#include <Monitors.h>

#include <QAction>
#include <QPainter>

namespace {

constexpr int kFilePrintCommand = 57607;

} // namespace

void CLvEditView::addPrintCommand()
{
    auto* print = new QAction(this);
    print->setObjectName(QString::number(kFilePrintCommand));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(print, &QAction::triggered, this, &CLvEditView::OnFilePrint);
    addAction(print);
}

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
