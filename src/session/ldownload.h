// The whole-unit download: the unit's own header is read first and compared with the file's;
// then the header, then every stored block of the file in seven packets, each acknowledgement
// sending the next; then the unit's controller restarts. Widget-free; the session hands it the
// replies.
#pragma once

#include "lchain.h"
#include "presetfiles.h"

#include <QVector>

class LDownload : public LChain {
public:
    static constexpr int kLastPacketBytes = 20;

    using LChain::LChain;
    fx4::ChainKind Kind() const override { return fx4::ChainKind::Download; }
    bool IsTransfer() const override { return true; }

    // Checks the whole file first (user slots, value ranges): a refused file sends nothing.
    // Where the unit's header differs from the file's, the download stops before writing
    // anything (refused, both headers in the outcome) unless replaceHeader is set.
    std::optional<fx4::ChainOutcome> Start(const fx4::LUnitFile &unit, bool replaceHeader);
    bool Active() const { return m_step != Step::Idle; }
    // Block being written (0..15) and its packet (0..6, -1 before its first packet).
    int Block() const { return m_block; }
    int Packet() const { return m_packet; }

    void OnAck() override;
    // The unit's header (reply 25) and its receipt of a packet (reply 37).
    void OnReply(const LCmd &cmd) override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

private:
    enum class Step { Idle, ReadingHeader, WritingHeader, Blocks };
    void OnHeader(const LCmd &cmd);
    void OnPacketAck(const LCmd &cmd);
    void NextBlock();
    void SendPacket(int packet);
    void Finish();
    fx4::ChainOutcome Outcome(fx4::ChainEnd end) const;
    bool Stored(int block) const;

    fx4::LUnitFile m_unit;
    bool m_replaceHeader = false;
    Step m_step = Step::Idle;
    bool m_headerWritten = false;
    int m_block = 0;
    int m_packet = -1;
    QVector<int> m_written;  // user indexes whose last packet the unit confirmed
};
