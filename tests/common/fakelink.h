// Test helper: a link that records what the session asks of it, so that a test can play the unit;
// and the frame builders the session tests share.
#pragma once

#include "lcmd.h"
#include "llink.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <initializer_list>

class FakeLink : public LLink {
public:
    struct Sent {
        QByteArray frame;
        bool noMerge = false;
        bool final = false;  // SendFinal: the last frame of a session, ahead of anything queued
    };

    using LLink::LLink;
    void Close() override;
    bool IsOpen() const override { return open; }
    void Send(const QByteArray &frame, bool noMerge) override;
    void SendFinal(const QByteArray &frame) override;
    void SetReplyTimeout(int ms) override { replyTimeout = ms; }
    void SetRetries(int n) override { retries = n; }
    void SetKeepAlivePaused(bool p) override { paused = p; }
    int FramesWaiting() const override { return waiting; }
    QList<QByteArray> WaitingFrames() const override { return waitingFrames; }

    // The unit's side: a frame arrives, the link reports a status, the answer is overdue.
    void Deliver(const QByteArray &frame) { emit frameReceived(frame); }
    void Report(int code) { emit statusReported(code); }
    void Overdue(bool on) { emit answerOverdue(on); }

    QByteArray LastSent() const { return sent.isEmpty() ? QByteArray() : sent.last().frame; }
    QList<QByteArray> Frames() const;
    void Clear() { sent.clear(); }

    bool open = true;
    int closes = 0;
    int replyTimeout = 800;
    int retries = 2;
    bool paused = false;
    int waiting = 0;
    QList<QByteArray> waitingFrames;
    QList<Sent> sent;
    // Called for every frame handed over (a fuzz driver checks each one).
    std::function<void(const QByteArray &frame)> onSend;
};

QByteArray ToBytes(const Bytes &bytes);
// A request as the editor frames it (sender 0).
QByteArray Frame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> data = {});
QByteArray Frame(uint8_t address, uint8_t code, const QByteArray &data);
// A reply of the unit at `sender`.
QByteArray Reply(uint8_t sender, uint8_t code, const QByteArray &data = {});
uint8_t FrameCode(const QByteArray &frame);
// The data bytes of a frame: 0x10 0x02, sender, addressee, length, code, data, 0x10 0x03, checksum.
QByteArray FrameData(const QByteArray &frame);
