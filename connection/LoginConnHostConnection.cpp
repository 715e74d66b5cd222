/*
 * Passes the document's bytes and hold to a connection held by reference, which must outlive this
 * object; a dropped line only runs the optional callback.
 */
#include "LoginConnHostConnection.h"

#include "LoginConn.h"

LoginConnHostConnection::LoginConnHostConnection(CLoginConn& connection, std::function<void()> onLineDropped)
    : m_connection(connection), m_onLineDropped(std::move(onLineDropped))
{
}

int LoginConnHostConnection::send(const char* data, int length)
{
    return m_connection.Send(data, length);
}

void LoginConnHostConnection::setHold(bool hold)
{
    m_connection.SetHold(hold);
}

void LoginConnHostConnection::dropLine()
{
    if (m_onLineDropped)
        m_onLineDropped();
}
