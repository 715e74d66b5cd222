#pragma once

#include <QByteArray>

// The login name and password of the running login automation, shared by
// every window of the process; each is kept with a carriage return appended.
// They are secrets: never logged, shown or written anywhere.
class LoginCredentials
{
public:
    const QByteArray& loginName() const { return m_name; }
    const QByteArray& loginPassword() const { return m_password; }
    // Both take the text without its carriage return.
    void setLoginName(const QByteArray& name);
    void setLoginPassword(const QByteArray& password);
    void clear();

private:
    QByteArray m_name;
    QByteArray m_password;
};

LoginCredentials& theLoginCredentials();

// Overwrites the bytes before the text is dropped.
void WipeSecret(QByteArray& secret);
