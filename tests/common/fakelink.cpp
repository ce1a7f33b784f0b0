// Test helper: the recording link and the frame builders.
#include "fakelink.h"

// Every call is counted, including a call on a link that is already closed.
void FakeLink::Close()
{
    open = false;
    ++closes;
}

void FakeLink::Send(const QByteArray &frame, bool noMerge)
{
    // A closed link neither calls onSend nor records the frame. The hook runs before the frame is
    // recorded.
    if (!open)
        return;
    if (onSend)
        onSend(frame);
    // Each record keeps the frame, its noMerge flag and whether it was final. SendFinal always
    // sets both flags.
    sent.append({frame, noMerge, false});
}

void FakeLink::SendFinal(const QByteArray &frame)
{
    if (!open)
        return;
    if (onSend)
        onSend(frame);
    sent.append({frame, true, true});
}

QList<QByteArray> FakeLink::Frames() const
{
    QList<QByteArray> frames;
    for (const Sent &s : sent)
        frames.append(s.frame);
    return frames;
}

QByteArray ToBytes(const Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

QByteArray Frame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> data)
{
    LCmd cmd(address, code);
    cmd.data.assign(data);
    return ToBytes(BuildFrame(cmd));
}

QByteArray Frame(uint8_t address, uint8_t code, const QByteArray &data)
{
    LCmd cmd(address, code);
    cmd.data.assign(data.begin(), data.end());
    return ToBytes(BuildFrame(cmd));
}

QByteArray Reply(uint8_t sender, uint8_t code, const QByteArray &data)
{
    return ToBytes(BuildReplyFrame(sender, 0, code,
                                   std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(data.constData()),
                                                            size_t(data.size()))));
}

uint8_t FrameCode(const QByteArray &frame)
{
    // The code is byte 5 of the frame; a frame of five bytes or fewer gives 0.
    return frame.size() > 5 ? uint8_t(frame.at(5)) : 0;
}

QByteArray FrameData(const QByteArray &frame)
{
    // The data is the frame without its first six and last three bytes: a 12-byte frame gives
    // bytes 6 to 8. A frame shorter than nine bytes gives empty data.
    return frame.size() >= 9 ? frame.mid(6, frame.size() - 9) : QByteArray();
}
