#pragma once

#include "BioRequest.h"

#include <QObject>
#include <QString>

// Asks fprintd (net.reactivated.Fprint on the system bus) to verify a
// finger of a user enrolled with it: claims the default reader for the
// user, starts a verification of any enrolled finger and waits for the
// reader's final status.
class FprintVerifier : public QObject
{
    Q_OBJECT

public:
    // user: the account whose fingers are enrolled (empty: the one running
    // this program).
    VerifyResult Verify(const QString& user, int timeoutMs, QByteArray* detail);
};
