// Test peer on the master side of a pseudo-terminal: the link under test opens the slave.
#pragma once

#include "lcmd.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Opens a raw pseudo-terminal master (raw before anyone opens the slave, so no byte is
// cooked or echoed) and reads and writes whole frames on it. Reads keep the Qt event loop of
// the calling thread turning, so a link owned by that thread can deliver frames meanwhile.
class PtyPeer {
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    bool IsOk() const { return m_fd >= 0; }
    QString SlavePath() const { return m_slave; }

    void Write(const Bytes &bytes);
    // Next frame by its length byte, or nothing within timeoutMs. Bytes before a 0x10 0x02
    // are kept in Stray().
    std::optional<Bytes> ReadFrame(int timeoutMs, bool processEvents = true);
    // Everything that arrives within ms (including a pending partial frame).
    Bytes ReadFor(int ms);
    Bytes Stray() const { return m_stray; }
    void CloseMaster();

private:
    bool Fill(int waitMs);

    int m_fd = -1;
    QString m_slave;
    Bytes m_pending;
    Bytes m_stray;
};

QByteArray ToQ(const Bytes &b);
Bytes FromQ(const QByteArray &q);
// A command frame to unit 1 with the given data bytes.
Bytes CmdFrame(uint8_t code, Bytes data = {});
// A unit's reply frame (sender 1, addressee 0).
Bytes ReplyFrame(uint8_t code, Bytes data = {});
