#pragma once

#include <QByteArray>
#include <cstdint>

// The layout of the shared map settings block (little-endian).
namespace SharedMapOptions {

inline constexpr char kBlockName[] = "torvhwndlist";
inline constexpr char kLockName[] = "torvmutex";
inline constexpr int kSize = 2072;

inline constexpr int kServerOption = 0;
inline constexpr int kServer = 261;
inline constexpr int kServerLength = 260; // bytes copied; offset 521 stays 0
inline constexpr int kCacheDir = 522;
inline constexpr int kCacheDirLength = 260; // into the 261-byte field
inline constexpr int kPort = 784;
inline constexpr int kCache = 788;
inline constexpr int kCacheSize = 792;
inline constexpr int kCheckVersion = 796;
inline constexpr int kNewMapsEnabled = 800;
inline constexpr int kWindowList = 804;
inline constexpr int kWindowSlots = 257; // the last one only ever holds the ending 0
inline constexpr int kTunnelTable = 1832;
inline constexpr int kTunnelEntries = 20;
inline constexpr int kTunnelEntrySize = 12;

// Check Version values.
enum CheckVersion { CheckOncePerSession = 0, CheckEveryTime = 1, CheckNever = 2 };

// The names of the shared objects; the defaults are the programs' own.
struct Names
{
    QByteArray block = kBlockName;
    QByteArray lock = kLockName;
};

// A tunnel entry: int local port (0: free), int pid of the client that
// started the tunnel, int pid of the tunnel program.

} // namespace SharedMapOptions
