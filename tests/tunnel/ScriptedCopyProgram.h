#pragma once

#include "NamedPipe.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

// A stand-in copy program that writes the given messages to the pipe (in
// the runtime folder this user's programs share) and exits, or stays until it is ended when hold is set.
inline QString scriptedCopyProgram(const QTemporaryDir& dir, const QByteArrayList& messages, bool hold = false)
{
    const QString path = dir.filePath(QStringLiteral("copy.py"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray list;
    for (const QByteArray& m : messages)
        list += "b'" + m + "\\0',";
    f.write("#!/usr/bin/env python3\n"
            "import socket, sys, time\n"
            "pid = sys.argv[sys.argv.index('-pipe') + 1]\n"
            "s = socket.socket(socket.AF_UNIX)\n"
            "s.connect('" + QFile::encodeName(NamedPipe::name(0)).chopped(1) + "' + pid)\n"
            "for m in [" + list + "]:\n"
            "    s.sendall(m)\n"
            + QByteArray(hold ? "time.sleep(60)\n" : "") +
            "s.close()\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
