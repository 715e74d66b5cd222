#pragma once

#include <PropertyPage.h>

#include <QByteArray>

class QLineEdit;

// The Online Help page (dialog 2147): the default online help server.
class CHelpPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId { IdServer = 1239 };

    explicit CHelpPage(const QByteArray& server, QWidget* parent = nullptr);
    QByteArray server() const;

private:
    QLineEdit* m_server;
};
