#pragma once

#include "CompanionsTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private desktop: XDG data and configuration folders in a temporary
// folder, for the duration of one test.
class XdgFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"data/applications", "config", "sysdata/applications", "sysconfig", "docs"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
        setEnv("XDG_DATA_HOME", "data");
        setEnv("XDG_CONFIG_HOME", "config");
        setEnv("XDG_DATA_DIRS", "sysdata");
        setEnv("XDG_CONFIG_DIRS", "sysconfig");
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The shared MIME database itself stays the system's.
        ASSERT_TRUE(QFile::link("/usr/share/mime", m_dir.filePath("sysdata/mime")));
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            qunsetenv(name);
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    void write(const QString& relative, const QByteArray& bytes) { CompanionsTest::WriteFile(path(relative), bytes); }

    // A document in the docs folder.
    QString document(const QString& name, const QByteArray& bytes)
    {
        write("docs/" + name, bytes);
        return path("docs/" + name);
    }

    QTemporaryDir m_dir;

private:
    void setEnv(const char* name, const char* folder) { qputenv(name, QFile::encodeName(m_dir.filePath(folder))); }
};
