#pragma once

#include "HostDialogs.h"

#include <QPointer>

class QWidget;

// The host commands' dialogs as Qt windows over the given parent.
class QtHostDialogs : public HostDialogs
{
public:
    explicit QtHostDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    FileSelection::Answer runFileDialog(const FileSelection::Request& request) override;
    TextEditorAnswer runTextEditor(const TextEditorRequest& request) override;

private:
    QPointer<QWidget> m_parent;
};
