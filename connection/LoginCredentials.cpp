/*
 * Keeps one login name and password for the whole process in a static created on first use; a
 * setter runs WipeSecret on the old value before it stores the new one.
 */
#include "LoginCredentials.h"

void WipeSecret(QByteArray& secret)
{
    if (!secret.isEmpty())
        secret.fill('\0');
    secret.clear();
}

void LoginCredentials::setLoginName(const QByteArray& name)
{
    WipeSecret(m_name);
    m_name = name + '\r';
}

void LoginCredentials::setLoginPassword(const QByteArray& password)
{
    WipeSecret(m_password);
    m_password = password + '\r';
}

void LoginCredentials::clear()
{
    WipeSecret(m_name);
    WipeSecret(m_password);
}

LoginCredentials& theLoginCredentials()
{
    static LoginCredentials credentials;
    return credentials;
}
