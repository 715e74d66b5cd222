// Stored passwords come from an INI file anyone with the file may edit:
// decoding any text must be safe, and what is encoded must decode to itself.
#include <StoredPassword.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    quint32 key;
    std::memcpy(&key, data, 4);
    const QByteArray text(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    DecodeStoredPassword(text, key);
    // Passwords are texts: the stored form ends at a zero byte.
    const QByteArray password(text.constData(), qsizetype(qstrnlen(text.constData(), text.size())));
    if (DecodeStoredPassword(EncodeStoredPassword(password, key), key) != password)
        std::abort();
    return 0;
}
