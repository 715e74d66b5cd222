// A stand-in for the multiport card's library: two ports, whose labels
// say which port they are, once the card has its firmware file.
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
int ports = 0;
}

extern "C" int MPCInitHardware(const char* firmwareFile)
{
    ports = firmwareFile && std::strcmp(firmwareFile, "opsys.mpc") == 0 ? 2 : 0;
    return ports;
}

extern "C" void* MPCGetHandle(int portIndex)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(portIndex + 100));
}

extern "C" int MPCGetLabel(void* handle, char* label)
{
    const int port = int(reinterpret_cast<std::intptr_t>(handle)) - 100;
    std::snprintf(label, 80, "WARD %d ANALYSER", port + 1);
    return 'A' + port;
}
