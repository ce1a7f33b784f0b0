// The whole-unit download: the unit header, then every stored block of a whole-unit file in
// seven packets, each acknowledgement sending the next; then the unit's controller restarts.
// Widget-free; the session hands it the replies.
#pragma once

#include "presetfiles.h"

#include <QObject>
#include <QString>

class LCmd;
class LUnitSession;

class LDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int kLastPacketBytes = 20;

    explicit LDownload(LUnitSession &session, QObject *parent = nullptr);

    // Checks the whole file first (user slots, value ranges); a refused file sends nothing and
    // gives the message naming the block. Without a connection: the connect message.
    bool Start(const fx4::LUnitFile &unit, QString *message);
    bool Active() const { return m_active; }
    // Block being written (0..15) and its packet (0..6, -1 while the header is written).
    int Block() const { return m_block; }
    int Packet() const { return m_packet; }

    // The header's acknowledgement and the unit's receipt of a packet (reply 37).
    void OnAck();
    void OnPacketAck(const LCmd &cmd);
    // The session ended before the chain did: returns the message naming the slot not written.
    QString Abort();

signals:
    void progress(int position, int maximum);
    // The last block is written and the controller reset sent; the session disconnects next.
    void finished();

private:
    void NextBlock();
    void SendPacket(int packet);
    void Finish();

    LUnitSession &m_s;
    fx4::LUnitFile m_unit;
    bool m_active = false;
    int m_block = 0;
    int m_packet = -1;
};
