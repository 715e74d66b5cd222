#pragma once

#include <QByteArray>
#include <QLibrary>
#include <optional>

// The multiport serial card's library, a site library named by its absolute
// path in the site setting "MPCLibrary" (default
// /usr/lib/brindlepax/530zoz.so). Its exports, each of which may be missing:
//   extern "C" int MPCInitHardware(const char* firmwareFile);  // ports
//   extern "C" void* MPCGetHandle(int portIndex);
//   extern "C" int MPCGetLabel(void* handle, char* label);     // status byte;
//                                          // label: 80 bytes, NUL-terminated
// Loaded on first use and unloaded with this object.
class MpcLibrary
{
public:
    static constexpr int LabelBytes = 80;

    struct PortLabel
    {
        char status = 0;
        QByteArray label;
    };

    ~MpcLibrary();

    // The number of ports after initialising the card with "opsys.mpc";
    // -1 when the library or the function is missing.
    int InitHardware();
    // True when the library has the two functions that read port labels.
    bool CanReadLabels();
    // The status byte and label of a port (CanReadLabels must hold).
    PortLabel Label(int portIndex);

private:
    bool Load();

    QLibrary m_library;
    bool m_tried = false;
    using InitFn = int (*)(const char*);
    using HandleFn = void* (*)(int);
    using LabelFn = int (*)(void*, char*);
    InitFn m_init = nullptr;
    HandleFn m_handle = nullptr;
    LabelFn m_label = nullptr;
};
