/*
 * Checks a registry kept in an ini file: keys and values are created, read back under other
 * spellings and deleted again, and the user's registry can be moved by an environment variable.
 */
#include "Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Registry, KeysAndValuesRoundTrip)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the first write has to create it.
    Registry reg(dir.filePath("sub/registry.ini"));
    EXPECT_FALSE(reg.keyExists("HKEY_CLASSES_ROOT\\.pdf"));
    ASSERT_TRUE(reg.createKey("HKEY_CLASSES_ROOT\\.pdf"));
    EXPECT_TRUE(reg.keyExists("hkey_classes_root\\.PDF"));
    // A new key exists without having a default value, which is the one with the empty name.
    EXPECT_FALSE(reg.value("HKEY_CLASSES_ROOT\\.pdf", "").has_value());

    ASSERT_TRUE(reg.setValue("HKEY_CURRENT_USER\\Software\\Brindlepax", "", "default value"));
    // Forward slashes and a trailing slash lead to the same key as backslashes do.
    ASSERT_TRUE(reg.setValue("HKEY_CURRENT_USER/Software/Brindlepax/", "Install Dir", "/opt/bp"));
    EXPECT_EQ(reg.value("HKEY_CURRENT_USER\\Software\\Brindlepax", ""), QByteArray("default value"));
    EXPECT_EQ(reg.value("HKEY_CURRENT_USER\\Software\\Brindlepax", "install dir"), QByteArray("/opt/bp"));
    EXPECT_EQ(reg.valueNames("HKEY_CURRENT_USER\\Software\\Brindlepax"),
              QByteArrayList({"", "Install Dir"}));

    ASSERT_TRUE(reg.deleteValue("HKEY_CURRENT_USER\\Software\\Brindlepax", "Install Dir"));
    EXPECT_FALSE(reg.value("HKEY_CURRENT_USER\\Software\\Brindlepax", "Install Dir").has_value());
    ASSERT_TRUE(reg.deleteKey("HKEY_CLASSES_ROOT\\.pdf"));
    EXPECT_FALSE(reg.keyExists("HKEY_CLASSES_ROOT\\.pdf"));
}

TEST(Registry, UserFileCanBeRedirected)
{
    QTemporaryDir dir;
    // The variable has to be set before the user registry is asked for.
    qputenv("BRINDLEPAX_REGISTRY", QFile::encodeName(dir.filePath("user.ini")));
    Registry::user().setValue("HKEY_CURRENT_USER\\X", "v", "1");
    // A second object reads the same file, so the value must be on disk by now.
    EXPECT_EQ(Registry(dir.filePath("user.ini")).value("HKEY_CURRENT_USER\\X", "v"), QByteArray("1"));
}
