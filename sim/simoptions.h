// fx4-sim's command line: the options of the whole simulator and those of each simulated unit.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// What one simulated unit is and how its line behaves.
struct UnitOptions {
    uint8_t address = 1;
    std::string identity;
    bool locked = false;
    std::string password;
    QString stateFile;  // empty: the memory lives only as long as the process
    QString logFile;    // empty: no frame log
    int baud = 0;       // 0: unpaced
    long muteAfter = -1;
    long hangupAfter = -1;
    double noise = 0.0;
    bool seeded = false;
    unsigned seed = 0;
    int resetTimeMs = 1000;
    long corruptDownload = 0;
    bool paceReceived = false;
    // The latency timer of a USB serial adapter that was not asked for low latency: a short
    // reply waits this long in the adapter (0: the adapter passes every byte on at once).
    int adapterHoldMs = 0;
};

struct SimOptions {
    std::vector<UnitOptions> units;  // unit 1 first
    int tcpPort = -1;                // -1: pseudo-terminals
    std::string bindAddress = "127.0.0.1";
    std::string announceAddress;  // empty: no datagrams
    uint16_t announcePort = 30303;
    QString link;
};

namespace fx4::sim {
// A USB serial adapter's default latency timer, and the bytes its buffer holds before it passes
// them on regardless (a 64-byte USB packet less its two status bytes).
inline constexpr int kDefaultAdapterHoldMs = 16;
inline constexpr int kAdapterBufferBytes = 62;
inline constexpr int kMaxUnits = 1000;
}  // namespace fx4::sim

// Reads the command line (program name first). --help and --version print and exit 0; a bad
// option prints what is wrong and exits 2.
SimOptions ParseSimOptions(const QStringList &arguments);
