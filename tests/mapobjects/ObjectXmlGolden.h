/*
 * Compares an object's XML with a stored golden file and has the external xmllint tool confirm
 * that both texts are well formed.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ObjectXml.h"

inline QString GoldenPath(const char* name)
{
    return QStringLiteral(BP_TEST_DATA "/mapobjects/") + QLatin1String(name);
}

inline QByteArray Golden(const char* name)
{
    QFile f(GoldenPath(name));
    // A failed open does not stop the test; readAll then returns an empty array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// xmllint's verdict on a text; empty when it is well formed.
inline QString XmllintErrors(const QByteArray& xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("object.xml");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    // Closing flushes the text to disk before xmllint, a separate process, opens the file.
    f.close();
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    // False after ten seconds without an end, and also when the program could not be started.
    if (!lint.waitForFinished(10000))
        return "xmllint did not run";
    // The exit code is part of the message, so a failure without error output still gives a
    // non-empty result.
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        return QString::fromLocal8Bit(lint.readAllStandardError()) + " (exit "
            + QString::number(lint.exitCode()) + ")";
    return {};
}

// The object's XML equals the golden file and both are well formed.
inline void ExpectGolden(const char* file, const QByteArray& xml)
{
    EXPECT_EQ(xml, Golden(file)) << file;
    EXPECT_EQ(XmllintErrors(Golden(file)), QString()) << file;
    EXPECT_EQ(XmllintErrors(xml), QString()) << file;
}
