#include <IniFile.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Every document of these tests reads and writes its options in a private
// INI file, never in the build folder.
class TemporaryProfile : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        IniFile::setProfile(m_dir->filePath(QStringLiteral("halvane.ini")));
    }
    void TearDown() override { m_dir.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

[[maybe_unused]] const auto* const profile =
    ::testing::AddGlobalTestEnvironment(new TemporaryProfile);

} // namespace
