#pragma once

#include <QByteArray>

// The record that tells the host's log service (TCP port 7002) that a
// session was locked for inactivity: the log path on one line, then the
// login name, terminal and employee number in fixed columns.
struct SessionLockRecord
{
    static constexpr int LogServicePort = 7002;
    // Where the host logs the lock when it named no file.
    static constexpr const char* DefaultLogPath = "/usr/local/torv/log/sessionlock.log";

    QByteArray lockLogPath;
    QByteArray loginName;
    QByteArray terminalNumber;
    QByteArray employeeNumber;

    QByteArray Format() const;
};

// Sends the record to the log service of the host; a failure is logged and
// otherwise ignored (the lock goes on). timeoutMs bounds each step.
bool SendSessionLockRecord(const QByteArray& record, const QByteArray& host, int port = SessionLockRecord::LogServicePort,
                           int timeoutMs = 3000);
