// Feeds outside bytes to the security file reader, the group-list reader
// and the access-answer reader. A security file written from what was read
// must read back to the same file.
#include "MapSecurity.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace MapSecurity;

namespace {

QByteArray Reformatted(const QByteArray& file)
{
    CMapSecuritySetting record(0, "ward/4b", "Ward 4B");
    ParseSecurityFile(file, &record, true);
    return FormatSecurityFile(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        const QByteArray once = Reformatted(text);
        if (Reformatted(once) != once)
            std::abort();
        // A record that already holds an object takes only the lists of it.
        CMapSecuritySetting known(1, "ward/4b", "Ward 4B");
        known.AddSetting(CSecuritySetting(10, "Ward picture"));
        ParseSecurityFile(text, &known, false);
        if (known.Settings().size() != 1)
            std::abort();
        break;
    }
    case 1:
        ParseGroupList(text);
        break;
    default: {
        const SecurityAnswer answer = ParseSecurityAnswer(text);
        if (answer.kind != SecurityAnswer::Levels && !answer.levels.empty())
            std::abort();
        break;
    }
    }
    return 0;
}
