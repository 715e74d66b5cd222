// The map view's own keys and the host's print jobs, which its printer runs.
#include "LvEditView.h"

#include "MapPrinter.h"

#include <FrameCommands.h>

#include <QAction>

namespace {

constexpr int kAltDeleteCommand = 32885;

} // namespace

void CLvEditView::addViewCommands()
{
    // Each action belongs to the view and carries its command id as object name, so it can be
    // found by that number. The shortcut context lets the keys work while an object's window
    // inside the view has the focus.
    const auto add = [this](int id, const QKeySequence& keys) {
        auto* command = new QAction(this);
        command->setObjectName(QString::number(id));
        command->setShortcut(keys);
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(command);
        return command;
    };
    // The printer itself is the receiver, so m_printer has to be created before this runs.
    connect(add(FrameCommand::FilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered,
            m_printer.get(), &MapPrinter::OnFilePrint);
    connect(add(kAltDeleteCommand, QKeySequence(Qt::ALT | Qt::Key_Delete)), &QAction::triggered, this,
            &CLvEditView::altDeleteRequested);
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
