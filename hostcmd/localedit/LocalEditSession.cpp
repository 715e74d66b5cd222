#include "LocalEditSession.h"

#include "LocalEditView.h"

#include <MessageBox.h>

namespace {

// The host commands a screen file holds besides the controls.
constexpr unsigned char ScreenFileCodes[] = {0xD5, 0xD9, 0xEF, 0xFB, 0xFD, 0xFE, 0xFF};

} // namespace

LocalEditSession::LocalEditSession(const Parts& parts, QObject* parent)
    : QObject(parent), m_view(new CLocalEditView(m_doc, parts.terminalView)),
      m_frame(std::make_unique<LocalEditFrame>(parts.frame, *m_view)),
      m_dispatcher(std::make_unique<CHostCommandDispatcher>(m_doc, parts.app, *m_frame)),
      m_dialogs(m_view), m_programs(parts.ini, m_runner),
      m_context{m_doc,     parts.app, *m_frame,  *m_dispatcher, m_dialogs,
                m_programs, m_windows, parts.ini, m_view,        nullptr},
      m_screen(m_context), m_controls(m_context)
{
    for (const unsigned char code : ScreenFileCodes)
        m_dispatcher->setRoutine(code, &m_screen);
    for (const unsigned char code : ControlCommands::Codes)
        m_dispatcher->setRoutine(code, &m_controls);
    connect(m_view, &CLocalEditView::documentCommand, this, [this](int id) {
        if (id == CLocalEditDoc::SaveAndQuitCommand)
            OnSaveAndQuit();
    });
    connect(&m_doc, &CLocalEditDoc::closeRequested, this, &LocalEditSession::closeRequested);
}

LocalEditSession::~LocalEditSession()
{
    m_dispatcher.reset();
    delete m_view;
}

void LocalEditSession::Open(const QString& path)
{
    if (!m_doc.OnOpenDocument(path))
        m_doc.SetPathName(path);
}

bool LocalEditSession::Save()
{
    if (m_doc.OnCloseDocument())
        return true;
    ReportSaveError();
    return false;
}

void LocalEditSession::OnSaveAndQuit()
{
    if (!m_doc.OnSaveAndQuit())
        ReportSaveError();
}

void LocalEditSession::ReportSaveError()
{
    MessageBox::show(QString::fromLocal8Bit(m_doc.saveError()), MessageBox::Ok, MessageBox::Warning,
                     m_view);
}
