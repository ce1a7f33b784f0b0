// The serial link over a real pseudo-terminal: exchanges, queue merging, time-outs, keep-alive, hang-up, close.
#include "codes.h"
#include "lcommproc.h"
#include "ptypeer.h"
#include "simfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

void Pump(int ms)
{
    QTest::qWait(ms);
}

std::vector<int> Codes(const QSignalSpy &spy)
{
    std::vector<int> codes;
    for (const auto &args : spy)
        codes.push_back(args.at(0).toInt());
    return codes;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.IsOk());
        link = std::make_unique<LCommProc>();
        ASSERT_TRUE(link->Open(peer.SlavePath()));
        ASSERT_TRUE(link->IsOpen());
        frames = std::make_unique<QSignalSpy>(link.get(), &LLink::frameReceived);
        statuses = std::make_unique<QSignalSpy>(link.get(), &LLink::statusReported);
    }

    // Sends one frame and waits until the peer has it, so the link is busy afterwards.
    void SendAndCatch(const Bytes &frame, bool noMerge = true)
    {
        link->Send(ToQ(frame), noMerge);
        const auto got = peer.ReadFrame(2000);
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(*got, frame);
    }

    Bytes LastFrame() const { return FromQ(frames->last().at(0).toByteArray()); }

    PtyPeer peer;
    std::unique_ptr<LCommProc> link;
    std::unique_ptr<QSignalSpy> frames;
    std::unique_ptr<QSignalSpy> statuses;
};

TEST(PortName, NamingAndRanges)
{
    struct Case {
        int port;
        const char *name;
    };
    const Case cases[] = {
        {1, "COM1"}, {9, "COM9"}, {10, "\\\\.\\COM10"}, {98, "\\\\.\\COM98"},
        {0, ""}, {99, ""}, {-3, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fx4::serial::PortName(c.port), QString::fromLatin1(c.name)) << c.port;
    EXPECT_EQ(fx4::serial::PortName(10).size(), 9);  // \\.\COM10: two backslashes, dot, backslash

    EXPECT_FALSE(fx4::serial::IsValidBaud(1199));
    EXPECT_TRUE(fx4::serial::IsValidBaud(1200));
    EXPECT_TRUE(fx4::serial::IsValidBaud(128000));
    EXPECT_FALSE(fx4::serial::IsValidBaud(128001));
}

TEST(LinkOpen, RefusesBadArgumentsAndMissingDevices)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    const QString dev = peer.SlavePath();
    struct Case {
        const char *what;
        std::function<bool(LCommProc &)> open;
    };
    const Case cases[] = {
        {"port 0", [](LCommProc &l) { return l.Open(0, 9600, 8, 0, 0); }},
        {"port 99", [](LCommProc &l) { return l.Open(99, 9600, 8, 0, 0); }},
        {"numbered port that does not exist here", [](LCommProc &l) { return l.Open(5, 9600, 8, 0, 0); }},
        {"baud 1199", [&](LCommProc &l) { return l.Open(dev, 1199); }},
        {"baud 128001", [&](LCommProc &l) { return l.Open(dev, 128001); }},
        {"byte size 9", [&](LCommProc &l) { return l.Open(dev, 9600, 9); }},
        {"parity 5", [&](LCommProc &l) { return l.Open(dev, 9600, 8, 5); }},
        {"stop bits 3", [&](LCommProc &l) { return l.Open(dev, 9600, 8, 0, 3); }},
        {"missing device", [](LCommProc &l) { return l.Open(QStringLiteral("/dev/fx4-no-such-port")); }},
        {"empty path", [](LCommProc &l) { return l.Open(QString()); }},
    };
    for (const Case &c : cases) {
        LCommProc link;
        EXPECT_FALSE(c.open(link)) << c.what;
        EXPECT_FALSE(link.IsOpen()) << c.what;
        link.Send(ToQ(CmdFrame(fx4::code::Probe)), true);  // dropped, no crash
        EXPECT_EQ(link.QueueLength(), 0) << c.what;
    }

    LCommProc link;
    ASSERT_TRUE(link.Open(dev, 128000));
    EXPECT_FALSE(link.Open(dev)) << "already open";
    LCommProc second;
    EXPECT_FALSE(second.Open(dev)) << "the port is held exclusively";
    link.Close();
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(link.Open(dev)) << "open again after Close";
}

TEST(LinkOpen, ThroughASymbolicLink)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString alias = dir.filePath(QStringLiteral("ttyFX4"));
    ASSERT_TRUE(QFile::link(peer.SlavePath(), alias));
    LCommProc link;
    ASSERT_TRUE(link.Open(alias));
    const Bytes probe = CmdFrame(fx4::code::Probe);
    link.Send(ToQ(probe), true);
    EXPECT_EQ(peer.ReadFrame(2000), probe);
}

TEST_F(LinkTest, ProbeAndIdentityRoundTrip)
{
    const Bytes identityText = {'4', 'C', 'H', ' ', 'D', 'E', 'D', 'A', 'D', 'O', 'V', 'U', ' ', 'V', '8', '7', '0', '.', '1'};
    // As the session does: the probe answer's handler asks for the identity; that frame is
    // queued while the handler runs and leaves once it has returned.
    QObject::connect(link.get(), &LLink::frameReceived, link.get(), [this](const QByteArray &f) {
        const auto cmd = LCmd::Parse(FromQ(f));
        if (cmd && cmd->code == fx4::code::Probe) {
            link->Send(ToQ(CmdFrame(fx4::code::Identity)), true);
            EXPECT_EQ(link->QueueLength(), 1);
        }
    });
    link->SetReplyTimeout(100);
    link->SetRetries(0);
    SendAndCatch(CmdFrame(fx4::code::Probe));
    EXPECT_TRUE(link->IsBusy());

    const Bytes probeAnswer = BuildReplyFrame(5, 0, fx4::code::Probe, Bytes{});
    peer.Write(probeAnswer);
    const auto identityRequest = peer.ReadFrame(2000);
    ASSERT_TRUE(identityRequest.has_value());
    EXPECT_EQ(*identityRequest, CmdFrame(fx4::code::Identity));
    ASSERT_EQ(frames->count(), 1);
    EXPECT_EQ(LastFrame(), probeAnswer);
    EXPECT_EQ(LCmd::Parse(LastFrame())->address, 5);

    const Bytes identity = BuildReplyFrame(5, 0, fx4::code::Identity, identityText);
    peer.Write(identity);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames->count() == 2; }, 2000));
    const auto cmd = LCmd::Parse(LastFrame());
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(cmd->data, identityText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link->IsBusy(); }, 2000));
    EXPECT_EQ(statuses->count(), 0);
}

// Sends made while a frame is outstanding, and which frames then leave, in order.
TEST(LinkQueue, MergeRules)
{
    struct Step {
        char op;  // 's' send (code, value, noMerge, channel); 'r' peer answers, the next frame leaves
        uint8_t code = 0;
        uint8_t value = 0;
        bool noMerge = false;
        uint8_t channel = 0;
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
        int queuedAtEnd;
        std::vector<std::pair<int, int>> sent;  // (code, value) leaving after the first frame
    };
    const uint8_t G = fx4::code::Gain, M = fx4::code::Mute;
    const Case cases[] = {
        {"same code merges into the queued frame",
         {{'s', G, 1}, {'s', G, 2}}, 1, {{G, 2}}},
        {"a different code starts a new frame; the first code is then appended",
         {{'s', G, 1}, {'s', G, 2}, {'s', M, 1}, {'s', G, 3}}, 3, {{G, 2}, {M, 1}, {G, 3}}},
        {"noMerge frames are never overwritten",
         {{'s', G, 1, true}, {'s', G, 2, true}, {'s', G, 3}, {'s', G, 4}}, 3, {{G, 1}, {G, 2}, {G, 4}}},
        {"a noMerge frame in between leaves the merge slot where it was",
         {{'s', G, 1}, {'s', M, 9, true}, {'s', G, 2}}, 2, {{G, 2}, {M, 9}}},
        {"a frame that has left is no longer merged into",
         {{'s', G, 1}, {'r'}, {'s', G, 2}}, 1, {{G, 1}, {G, 2}}},
        {"the same code for another channel is appended, not merged",
         {{'s', G, 1, false, 0}, {'s', G, 2, false, 1}, {'s', G, 3, false, 1}}, 2, {{G, 1}, {G, 3}}},
        {"merge slot follows its frame as the queue moves",
         {{'s', M, 1}, {'s', G, 1}, {'r'}, {'s', G, 2}, {'s', M, 2}}, 2, {{M, 1}, {G, 2}, {M, 2}}},
    };
    for (const Case &c : cases) {
        PtyPeer peer;
        ASSERT_TRUE(peer.IsOk());
        LCommProc link;
        ASSERT_TRUE(link.Open(peer.SlavePath()));
        link.SetReplyTimeout(10000);  // no resends while the test is stepping
        const Bytes first = CmdFrame(fx4::code::Param, {0});
        link.Send(ToQ(first), true);
        ASSERT_EQ(peer.ReadFrame(2000), first) << c.what;

        std::vector<std::pair<int, int>> sent;
        auto answerAndTake = [&] {
            peer.Write(ReplyFrame(fx4::code::Ack));
            const auto f = peer.ReadFrame(2000);
            if (f && f->size() > 9)
                sent.emplace_back((*f)[5], (*f)[f->size() - 4]);  // code, last data byte
        };
        for (const Step &s : c.steps) {
            if (s.op == 's')
                link.Send(ToQ(CmdFrame(s.code, {0, s.channel, s.value})), s.noMerge);  // group, index, value
            else
                answerAndTake();
        }
        EXPECT_EQ(link.QueueLength(), c.queuedAtEnd) << c.what;
        while (sent.size() < c.sent.size() && link.QueueLength() + int(link.IsBusy()) > 0) {
            const std::size_t before = sent.size();
            answerAndTake();
            if (sent.size() == before)
                break;
        }
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(link.QueueLength(), 0) << c.what;
    }
}

TEST_F(LinkTest, ResynchronisesAfterGarbageAndKeepsFrameOrder)
{
    const Bytes ack = ReplyFrame(fx4::code::Ack);
    Bytes stream{0x55, 0x03, 0x10, 0x55, 0x02};  // the 0x10 before 0x55 starts the frame
    stream.insert(stream.end(), ack.begin() + 2, ack.end());
    const Bytes second = ReplyFrame(fx4::code::CurrentSlot, {7});
    stream.insert(stream.end(), second.begin(), second.end());
    peer.Write(stream);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames->count() == 2; }, 2000));
    EXPECT_EQ(FromQ(frames->at(0).at(0).toByteArray()), ack);
    EXPECT_EQ(FromQ(frames->at(1).at(0).toByteArray()), second);
}

// A burst of frames read in one go: each is handed over once, whole and in order, while the
// owner's handler keeps sending (the next frame leaves after each hand-over).
TEST_F(LinkTest, BurstOfFramesHandedOverInOrder)
{
    link->SetReplyTimeout(10000);
    QObject::connect(link.get(), &LLink::frameReceived, link.get(), [this](const QByteArray &) {
        link->Send(ToQ(CmdFrame(fx4::code::CurrentSlot)), true);
    });
    std::vector<Bytes> sent;
    Bytes burst;
    for (int i = 0; i < 60; ++i) {
        sent.push_back(ReplyFrame(fx4::code::Param, Bytes(std::size_t(1 + i % 7), uint8_t(i))));
        burst.insert(burst.end(), sent.back().begin(), sent.back().end());
    }
    peer.Write(burst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames->count() >= int(sent.size()); }, 5000));
    Pump(50);
    ASSERT_EQ(frames->count(), int(sent.size()));
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(FromQ(frames->at(qsizetype(i)).at(0).toByteArray()), sent[i]) << i;
}

TEST_F(LinkTest, RawBytesPassUnchangedBothWays)
{
    // Control characters a cooked line would eat or translate (XON/XOFF, CR/LF, DLE, EOF).
    const Bytes special{0x10, 0x11, 0x13, 0x0D, 0x0A, 0x03, 0x02, 0x00, 0x04, 0x1A, 0x1C, 0x7F, 0x80, 0xFF};
    Bytes every(254);  // the largest frame: length 255, 263 bytes
    for (std::size_t i = 0; i < every.size(); ++i)
        every[i] = uint8_t(i);

    for (const Bytes &data : {special, every}) {
        const Bytes out = CmdFrame(fx4::code::Param, data);
        link->Send(ToQ(out), true);
        EXPECT_EQ(peer.ReadFrame(2000), out);
        EXPECT_TRUE(peer.Stray().empty());

        const Bytes in = ReplyFrame(fx4::code::Param, data);
        const int before = frames->count();
        peer.Write(in);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames->count() == before + 1; }, 2000));
        EXPECT_EQ(LastFrame(), in);
    }
}

TEST_F(LinkTest, NoReplyReportsStatusZeroAfterResendsAndWaits)
{
    struct Case {
        int retries;
        int framesOnWire;   // first write plus resends
        int timeouts;       // time-outs until the report
    };
    for (const Case c : {Case{0, 1, 5}, Case{2, 3, 7}}) {
        statuses->clear();
        link->SetReplyTimeout(100);
        link->SetRetries(c.retries);
        const Bytes probe = CmdFrame(fx4::code::Probe);
        QElapsedTimer t;
        t.start();
        link->Send(ToQ(probe), true);
        int onWire = 0;
        while (statuses->isEmpty() && t.elapsed() < 3000) {
            if (const auto f = peer.ReadFrame(20)) {
                EXPECT_EQ(*f, probe);
                ++onWire;
            }
        }
        const qint64 elapsed = t.elapsed();
        ASSERT_EQ(Codes(*statuses), std::vector<int>{fx4::linkstatus::NoReply}) << "retries " << c.retries;
        EXPECT_EQ(onWire, c.framesOnWire) << "retries " << c.retries;
        // Each time-out is a full 100 ms wait without any port event.
        EXPECT_GE(elapsed, qint64(c.timeouts) * 100 - 20) << "retries " << c.retries;

        // Nothing outstanding any more: no further reports and no further writes.
        EXPECT_TRUE(peer.ReadFor(1000).empty());
        EXPECT_EQ(statuses->count(), 1) << "retries " << c.retries;
        EXPECT_TRUE(link->IsOpen());

        // A status report leaves the link busy (the owner closes it); answer to free it.
        peer.Write(ReplyFrame(fx4::code::Ack));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !link->IsBusy(); }, 2000));
    }
}

TEST_F(LinkTest, AnsweredFrameIsNeverWrittenAgain)
{
    // A reply ends the outstanding frame: quiet time-outs afterwards write nothing, so the unit
    // is never asked twice and a second reply can never be taken for the next command's.
    link->SetKeepAlivePaused(true);
    link->SetReplyTimeout(100);
    link->SetRetries(2);
    SendAndCatch(CmdFrame(fx4::code::CurrentSlot));
    peer.Write(ReplyFrame(fx4::code::CurrentSlot, {4}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link->IsBusy(); }, 2000));
    EXPECT_TRUE(peer.ReadFor(1000).empty()) << "ten quiet time-outs after the answer";
    EXPECT_TRUE(statuses->isEmpty());
    EXPECT_EQ(link->FramesWaiting(), 0);

    // The same holds when the answer comes after a resend, and the counts start afresh for the
    // next frame: it still gets both resends before its report.
    const Bytes name = CmdFrame(fx4::code::Name, {0});
    SendAndCatch(name);
    ASSERT_EQ(peer.ReadFrame(500), name) << "first resend";
    peer.Write(ReplyFrame(fx4::code::Name, {0, 'A', 'B', 'C', 'D', 'E', 'F', 'G'}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link->IsBusy(); }, 2000));
    EXPECT_TRUE(peer.ReadFor(800).empty());

    const Bytes probe = CmdFrame(fx4::code::Probe);
    SendAndCatch(probe);
    EXPECT_EQ(peer.ReadFrame(500), probe);
    EXPECT_EQ(peer.ReadFrame(500), probe);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses->isEmpty(); }, 2000));
    EXPECT_EQ(Codes(*statuses), std::vector<int>{fx4::linkstatus::NoReply});
}

// The last frame of a session goes out at once, ahead of what is queued and in place of a frame
// the unit never answered; a late answer to that frame does not cancel it, it is not written
// again, and nothing follows it (the queue is dropped, no keep-alive).
TEST_F(LinkTest, FinalFrameGoesOutInPlaceOfTheUnansweredOne)
{
    QSignalSpy written(link.get(), &LLink::frameWritten);
    link->SetReplyTimeout(300);
    link->SetRetries(2);
    const Bytes unanswered = CmdFrame(fx4::code::Download, {0, 0});
    SendAndCatch(unanswered);
    link->Send(ToQ(CmdFrame(fx4::code::Download, {1, 0})), true);  // queued behind it
    const Bytes release{0x10, 0x02, 0x00, 0xFF, 0x01, 0x11, 0x10, 0x03, 0xEE};
    link->SendFinal(ToQ(release));
    peer.Write(ReplyFrame(fx4::code::Download, {0}));  // the late answer crosses the release
    ASSERT_EQ(peer.ReadFrame(1000), release);
    EXPECT_TRUE(peer.ReadFor(2600).empty()) << "no resend, no queued frame, no keep-alive";
    EXPECT_TRUE(statuses->isEmpty()) << "the frame given up is not reported as unanswered";
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.size() == 2; }, 1000));
    EXPECT_EQ(FromQ(written[0][0].toByteArray()), unanswered);
    EXPECT_EQ(FromQ(written[1][0].toByteArray()), release);
}

TEST_F(LinkTest, OverdueReportedAtTheFirstTimeOutAndTakenBackByAFrame)
{
    QSignalSpy overdue(link.get(), &LLink::answerOverdue);
    link->SetKeepAlivePaused(true);
    link->SetReplyTimeout(150);
    link->SetRetries(2);
    // An answer within the time-out: nothing reported.
    SendAndCatch(CmdFrame(fx4::code::CurrentSlot));
    peer.Write(ReplyFrame(fx4::code::CurrentSlot, {4}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link->IsBusy(); }, 2000));
    Pump(400);
    EXPECT_TRUE(overdue.isEmpty());

    // No answer: one report at the first time-out (not one per time-out), then taken back when
    // the unit answers at last.
    SendAndCatch(CmdFrame(fx4::code::Identity));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overdue.isEmpty(); }, 1000));
    EXPECT_TRUE(overdue.first().at(0).toBool());
    EXPECT_EQ(link->FramesWaiting(), 1);
    Pump(350);
    EXPECT_EQ(overdue.count(), 1);
    peer.Write(ReplyFrame(fx4::code::Identity, {'X'}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return overdue.count() == 2; }, 2000));
    EXPECT_FALSE(overdue.last().at(0).toBool());
}

TEST_F(LinkTest, KeepAliveFollowsTwoSecondsWithoutSend)
{
    const Bytes keepAlive{0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13};
    // A Send one second after opening restarts the clock: the keep-alive comes two seconds
    // after that Send, not two seconds after opening.
    EXPECT_TRUE(peer.ReadFor(1000).empty());
    link->SetReplyTimeout(5000);
    QElapsedTimer t;
    t.start();
    SendAndCatch(CmdFrame(fx4::code::CurrentSlot));
    peer.Write(ReplyFrame(fx4::code::CurrentSlot, {4}));
    const auto f = peer.ReadFrame(4000);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(*f, keepAlive);
    // Two seconds after opening would be about one second after the Send.
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_EQ(link->ReplyTimeout(), 2000);
}

TEST_F(LinkTest, NoKeepAliveWhilePausedOrBusy)
{
    link->SetKeepAlivePaused(true);
    EXPECT_TRUE(peer.ReadFor(2600).empty()) << "paused";

    link->SetKeepAlivePaused(false);
    link->SetRetries(0);
    link->SetReplyTimeout(20000);
    SendAndCatch(CmdFrame(fx4::code::Probe));  // never answered: busy from here on
    EXPECT_TRUE(peer.ReadFor(2600).empty()) << "busy";
    EXPECT_EQ(link->ReplyTimeout(), 20000);
}

TEST_F(LinkTest, PeerHangUpEndsTheThreadWithOneReport)
{
    link->SetReplyTimeout(100);
    SendAndCatch(CmdFrame(fx4::code::Probe));
    link->Send(ToQ(CmdFrame(fx4::code::Identity)), true);
    peer.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses->isEmpty(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link->IsOpen(); }, 2000));
    Pump(500);  // a storm of port errors would show up as more reports here
    const auto codes = Codes(*statuses);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_TRUE(codes[0] == fx4::linkstatus::PortFailed || codes[0] == fx4::linkstatus::WaitFailed);

    link->Send(ToQ(CmdFrame(fx4::code::Probe)), true);  // ignored, no crash
    QElapsedTimer t;
    t.start();
    link->Close();
    EXPECT_LT(t.elapsed(), fx4::serial::kCloseWait);
    Pump(50);
    EXPECT_EQ(statuses->count(), 1);
}

// Close (or destruction) from the owner thread in every state of the I/O thread.
TEST(LinkClose, ReturnsInEveryState)
{
    enum class How { Idle, Busy, MidDelivery, DestroyMidDelivery, InsideHandler, DeleteLaterInsideHandler,
                     DestroyInsideHandler, AfterPostedStatus };
    struct Case {
        const char *what;
        How how;
    };
    const Case cases[] = {
        {"idle", How::Idle},
        {"busy, frame outstanding", How::Busy},
        {"I/O thread waiting for a frame to be handled", How::MidDelivery},
        {"destroyed while the I/O thread waits for a frame to be handled", How::DestroyMidDelivery},
        {"Close inside the frame handler", How::InsideHandler},
        {"deleteLater inside the frame handler", How::DeleteLaterInsideHandler},
        {"destroyed inside the frame handler", How::DestroyInsideHandler},
        {"status posted but not yet handled", How::AfterPostedStatus},
    };
    for (const Case &c : cases) {
        PtyPeer peer;
        ASSERT_TRUE(peer.IsOk());
        auto *link = new LCommProc;
        QPointer<LCommProc> guard(link);
        ASSERT_TRUE(link->Open(peer.SlavePath())) << c.what;
        QSignalSpy frames(link, &LLink::frameReceived);
        QSignalSpy statuses(link, &LLink::statusReported);
        const Bytes reply = ReplyFrame(fx4::code::Ack);
        Bytes twoReplies = reply;
        twoReplies.insert(twoReplies.end(), reply.begin(), reply.end());
        QElapsedTimer t;
        bool destroyed = false;

        switch (c.how) {
        case How::Idle:
            t.start();
            link->Close();
            break;
        case How::Busy:
            link->Send(ToQ(CmdFrame(fx4::code::Probe)), true);
            ASSERT_TRUE(peer.ReadFrame(2000).has_value());
            t.start();
            link->Close();
            break;
        case How::MidDelivery:
        case How::DestroyMidDelivery:
            link->Send(ToQ(CmdFrame(fx4::code::Probe)), true);
            ASSERT_TRUE(peer.ReadFrame(2000).has_value());
            peer.Write(twoReplies);
            std::this_thread::sleep_for(300ms);  // the owner does not turn its loop meanwhile
            EXPECT_TRUE(link->IsBusy()) << c.what << ": the hand-over has not completed";
            t.start();
            if (c.how == How::MidDelivery) {
                link->Close();
            } else {
                delete link;
                destroyed = true;
            }
            break;
        case How::InsideHandler:
            QObject::connect(link, &LLink::frameReceived, link, [link] { link->Close(); });
            peer.Write(twoReplies);
            t.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !frames.isEmpty(); }, 2000)) << c.what;
            break;
        case How::DeleteLaterInsideHandler:
            QObject::connect(link, &LLink::frameReceived, link, [link] { link->deleteLater(); });
            peer.Write(twoReplies);
            t.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000)) << c.what;
            destroyed = true;
            break;
        case How::DestroyInsideHandler:
            QObject::connect(link, &LLink::frameReceived, link, [link] { delete link; });
            peer.Write(twoReplies);
            t.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000)) << c.what;
            destroyed = true;
            break;
        case How::AfterPostedStatus:
            link->SetRetries(0);
            link->SetReplyTimeout(50);
            link->Send(ToQ(CmdFrame(fx4::code::Probe)), true);
            ASSERT_TRUE(peer.ReadFrame(2000, false).has_value());
            std::this_thread::sleep_for(800ms);  // five time-outs pass; the report is posted
            t.start();
            link->Close();
            break;
        }
        // Within the close wait, and (checked below) without a status 5.
        EXPECT_LT(t.elapsed(), fx4::serial::kCloseWait) << c.what;
        Pump(100);
        if (!destroyed) {
            EXPECT_FALSE(link->IsOpen()) << c.what;
            EXPECT_EQ(statuses.count(), 0) << c.what << ": no report after Close";
            const int expectedFrames = c.how == How::InsideHandler ? 1 : 0;
            EXPECT_EQ(frames.count(), expectedFrames) << c.what << ": no frame after Close";
            delete link;
        }
        EXPECT_TRUE(guard.isNull());
    }
}

// A handler that closes the link and opens it again: every frame of the new connection is
// handed over once and in arrival order, each only after the previous handler has returned.
TEST(LinkClose, ReopenInsideTheHandlerHandsOverEachNewFrameOnce)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    LCommProc link;
    ASSERT_TRUE(link.Open(peer.SlavePath()));
    std::vector<Bytes> got;
    bool reopened = false;
    QObject::connect(&link, &LLink::frameReceived, &link, [&](const QByteArray &f) {
        got.push_back(FromQ(f));
        if (!reopened) {
            reopened = true;
            link.Close();
            EXPECT_TRUE(link.Open(peer.SlavePath()));
        }
    });
    const Bytes ack = ReplyFrame(fx4::code::Ack);
    peer.Write(ack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reopened; }, 2000));
    ASSERT_TRUE(link.IsOpen());

    std::vector<Bytes> expected{ack};
    Bytes burst;
    for (uint8_t slot = 1; slot <= 3; ++slot) {
        expected.push_back(ReplyFrame(fx4::code::CurrentSlot, {slot}));
        burst.insert(burst.end(), expected.back().begin(), expected.back().end());
    }
    peer.Write(burst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() >= expected.size(); }, 2000));
    Pump(100);
    EXPECT_EQ(got, expected);
}

// The owner-thread mailbox on its own: calls posted from another thread run in order on the
// receiver's thread, Clear() drops those not yet run, and wakes left behind by a destroyed
// receiver are harmless.
class CallReceiver : public QObject {
public:
    bool event(QEvent *e) override { return calls.Dispatch(e) || QObject::event(e); }
    LCallQueue calls;
};

TEST(LinkCallQueue, OrderClearAndDestroyedReceiver)
{
    CallReceiver receiver;
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            receiver.calls.Post(&receiver, [&ran, i] { ran.push_back(i); });
    });
    poster.join();
    EXPECT_EQ(receiver.calls.Pending(), 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 100; }, 2000));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ran[std::size_t(i)], i);

    ran.clear();
    std::thread([&] { receiver.calls.Post(&receiver, [&ran] { ran.push_back(-1); }); }).join();
    receiver.calls.Clear();
    EXPECT_EQ(receiver.calls.Pending(), 0);
    receiver.calls.Post(&receiver, [&ran] { ran.push_back(1); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ran.empty(); }, 2000));
    Pump(20);
    EXPECT_EQ(ran, std::vector<int>{1}) << "the cleared call never runs";

    auto *doomed = new CallReceiver;
    bool ranOnDoomed = false;
    std::thread([&] { doomed->calls.Post(doomed, [&] { ranOnDoomed = true; }); }).join();
    delete doomed;  // its wake event is deleted unrun
    Pump(20);
    EXPECT_FALSE(ranOnDoomed);
}

// A byte handler that ignores the stop request keeps the I/O thread past the close wait.
class StallingLink : public LComm {
protected:
    void OnByte(uint8_t) override { std::this_thread::sleep_for(5600ms); }
};

TEST(LinkClose, ReportsStatusFiveWhenTheThreadOutlivesTheWait)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    StallingLink link;
    ASSERT_TRUE(link.Open(peer.SlavePath()));
    QSignalSpy statuses(&link, &LLink::statusReported);
    peer.Write({0x10});
    std::this_thread::sleep_for(200ms);  // the I/O thread is inside OnByte now
    QElapsedTimer t;
    t.start();
    link.Close();
    EXPECT_GE(t.elapsed(), fx4::serial::kCloseWait - 50);
    EXPECT_FALSE(link.IsOpen());
    Pump(50);
    EXPECT_EQ(Codes(statuses), std::vector<int>{fx4::linkstatus::CloseTimeout});
}

TEST(LinkBase, PostsEveryByteAndWritesRaw)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    LComm link;
    ASSERT_TRUE(link.Open(peer.SlavePath()));
    QSignalSpy bytes(&link, &LComm::byteReceived);
    const Bytes in{0x10, 0x11, 0x13, 0x0D, 0x0A, 0xFF, 0x00, 0x55};
    peer.Write(in);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bytes.count() == int(in.size()); }, 2000));
    Bytes got;
    for (const auto &args : bytes)
        got.push_back(uint8_t(args.at(0).toUInt()));
    EXPECT_EQ(got, in);

    const Bytes out = CmdFrame(fx4::code::Param, {0x11, 0x13});
    link.WriteFrame(ToQ(out));
    EXPECT_EQ(peer.ReadFrame(2000), out);
}

// End to end against the unit simulator on its own pseudo-terminal.
TEST(LinkSimulator, ProbeAndIdentity)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    const QString device = sim.Device();

    LCommProc link;
    ASSERT_TRUE(link.Open(device));
    QSignalSpy frames(&link, &LLink::frameReceived);
    link.SetReplyTimeout(100);
    link.SetRetries(0);
    link.Send(ToQ(CmdFrame(fx4::code::Probe)), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() == 1; }, 3000));
    const auto probe = LCmd::Parse(FromQ(frames.last().at(0).toByteArray()));
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->code, fx4::code::Probe);
    EXPECT_NE(probe->address, 0);

    link.SetRetries(2);
    link.SetReplyTimeout(2000);
    LCmd identity(probe->address, fx4::code::Identity);
    link.Send(ToQ(BuildFrame(identity)), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() == 2; }, 5000));
    const auto reply = LCmd::Parse(FromQ(frames.last().at(0).toByteArray()));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->code, fx4::code::Identity);
    const QByteArray text(reinterpret_cast<const char *>(reply->data.data()), qsizetype(reply->data.size()));
    EXPECT_TRUE(text.startsWith("4CH DEDADOVU V870")) << text.toStdString();
    link.Close();
}


}  // namespace
