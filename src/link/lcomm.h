// Serial link base: a serial port served by the shared link core (I/O thread, send buffer, resend).
#pragma once

#include "lstreamlink.h"

#include <QString>

namespace fx4::serial {

// Serial settings as the editor passes them (the platform's own numbering).
inline constexpr int NoParity = 0;
inline constexpr int OddParity = 1;
inline constexpr int EvenParity = 2;
inline constexpr int MarkParity = 3;
inline constexpr int SpaceParity = 4;
inline constexpr int OneStopBit = 0;
inline constexpr int OneAndHalfStopBits = 1;
inline constexpr int TwoStopBits = 2;

inline constexpr int kMinPort = 1;
inline constexpr int kMaxPort = 98;
inline constexpr int kMinBaud = 1200;
inline constexpr int kMaxBaud = 128000;

using fx4::link::kSendBufferSize;
using fx4::link::kDefaultReplyTimeout;
using fx4::link::kDefaultRetries;
using fx4::link::kCloseWait;

inline bool IsValidPortNumber(int port) { return port >= kMinPort && port <= kMaxPort; }
inline bool IsValidBaud(int baud) { return baud >= kMinBaud && baud <= kMaxBaud; }

// Device name of a numbered port: "COM1".."COM9", and "\\.\COM10" upward (the form Windows
// needs for two-digit ports). Empty for a number outside 1..98.
QString PortName(int portNumber);

}  // namespace fx4::serial

// Owns one serial port, opened in and served by the link's I/O thread.
class LComm : public LStreamLink {
    Q_OBJECT
public:
    explicit LComm(QObject *parent = nullptr);
    ~LComm() override;

    // Numbered port (1..98, "COM%d" naming) and baud 1200..128000; byte size 5..8, parity and
    // stop bits in the fx4::serial numbering. Fails when already open.
    virtual bool Open(int portNumber, int baud, int byteSize, int parity, int stopBits);
    // A device path (/dev/ttyUSB0, a pseudo-terminal, a symbolic link) with the same checks.
    virtual bool Open(const QString &device, int baud = 9600, int byteSize = 8,
                      int parity = fx4::serial::NoParity, int stopBits = fx4::serial::OneStopBit);
};
