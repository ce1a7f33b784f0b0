// The frame trace of a session against fx4-sim: it reads back as the frames on the wire.
#include "codes.h"
#include "commandnames.h"
#include "lframetrace.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

uint8_t FrameCodeOf(const QByteArray &frame)
{
    return frame.size() > 5 ? uint8_t(frame.at(5)) : 0;
}

QList<QByteArray> TraceFrames(const std::vector<LTraceEntry> &entries, const char *dir)
{
    QList<QByteArray> out;
    for (const LTraceEntry &e : entries) {
        if (e.dir == QLatin1String(dir))
            out.append(e.bytes);
    }
    return out;
}

// The trace lists what was written to the line, when it was written: the link's own keep-alive
// requests too, a parameter change the link merged away in its queue never.
TEST(FrameTrace, SessionReadsBackAsTheFramesOnTheWire)
{
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("9600")});
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start.trace"));
    std::vector<LTraceEntry> entries;
    {
        LUnitSession session;
        session.SetPreferredPorts({sim.Device()});
        session.SetSystemPortSource([] { return QStringList(); });
        LFrameTrace trace;
        ASSERT_TRUE(trace.Open(path));
        trace.Attach(&session);
        QSignalSpy shown(&session, &LUnitSession::modelChanged);
        session.ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
        // Three level changes at once: the queue replaces at least one by a later one.
        for (uint8_t level : {70, 71, 72})
            session.Model().SetGain(0, 0, level);
        // Idle for longer than the keep-alive interval: the link sends one on its own.
        QSignalSpy handled(&session, &LUnitSession::frameHandled);
        ASSERT_TRUE(WaitFor(
            [&] {
                for (const QList<QVariant> &f : handled)
                    if (FrameCodeOf(f[0].toByteArray()) == fx4::code::KeepAlive)
                        return true;
                return false;
            },
            5000));
        QSignalSpy written(&session, &LUnitSession::frameWritten);
        session.GoOffline();
        // The released link stays open a moment: the release reaches the unit before it closes,
        // and the trace hears that it was written.
        ASSERT_TRUE(WaitFor(
            [&] {
                const QList<QByteArray> in = sim.Frames('<');
                return !in.isEmpty() && in.back().size() > 5 && uint8_t(in.back().at(5)) == fx4::code::Release
                       && !written.isEmpty() && FrameCodeOf(written.last()[0].toByteArray()) == fx4::code::Release;
            },
            3000));
    }
    QString error;
    ASSERT_TRUE(ReadTrace(path, entries, &error)) << error.toStdString();

    // Everything the unit received, in order, and nothing else.
    const QList<QByteArray> out = TraceFrames(entries, "out");
    const QList<QByteArray> onWire = sim.Frames('<');
    ASSERT_GE(out.size(), 31);  // probe, identity, 3 requests, 16 names, 7 packets, a level, keep-alive, release
    EXPECT_EQ(out, onWire);
    int keepAlives = 0, levels = 0;
    for (const QByteArray &f : out) {
        keepAlives += FrameCodeOf(f) == fx4::code::KeepAlive ? 1 : 0;
        levels += FrameCodeOf(f) == fx4::code::Gain ? 1 : 0;
    }
    EXPECT_GE(keepAlives, 1);
    EXPECT_GE(levels, 1);
    EXPECT_LT(levels, 3) << "a level the queue replaced never went out, and is not listed";
    // Every answer the session handled, in arrival order (the release may go unanswered).
    const QList<QByteArray> in = TraceFrames(entries, "in");
    const QList<QByteArray> answers = sim.Frames('>');
    ASSERT_GE(in.size(), out.size() - 1);
    EXPECT_EQ(in, answers.mid(0, in.size()));

    // Code and name of every line agree with its bytes; times do not go back.
    double last = 0;
    for (const LTraceEntry &e : entries) {
        if (e.dir != QLatin1String("in") && e.dir != QLatin1String("out"))
            continue;
        ASSERT_GT(e.bytes.size(), 5);
        const uint8_t code = uint8_t(e.bytes.at(5));
        EXPECT_EQ(e.code, code);
        EXPECT_EQ(e.name.toStdString(), fx4::CommandName(code, e.dir == QLatin1String("in")));
        EXPECT_GE(e.t, last);
        last = e.t;
    }
    EXPECT_EQ(entries.front().name, QStringLiteral("probe"));
    EXPECT_EQ(TraceFrames(entries, "out").back().at(5), char(fx4::code::Release));
}

TEST(FrameTrace, LinkStatusReportsAreTraced)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nounit.trace"));
    {
        LUnitSession session;
        session.SetPreferredPorts({pty.Device()});
        session.SetSystemPortSource([] { return QStringList(); });
        LFrameTrace trace;
        ASSERT_TRUE(trace.Open(path));
        trace.Attach(&session);
        QSignalSpy finished(&session, &LUnitSession::scanFinished);
        session.ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }, 5000));
    }
    std::vector<LTraceEntry> entries;
    ASSERT_TRUE(ReadTrace(path, entries, nullptr));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].dir, QStringLiteral("out"));
    EXPECT_EQ(entries[0].name, QStringLiteral("probe"));
    EXPECT_EQ(entries[1].dir, QStringLiteral("status"));
    EXPECT_EQ(entries[1].code, 0);
    EXPECT_EQ(entries[1].name, QStringLiteral("no reply"));
}

TEST(FrameTrace, DecodedArguments)
{
    const struct {
        uint8_t code;
        bool fromUnit;
        std::vector<uint8_t> data;
        const char *text;
    } cases[] = {
        {fx4::code::Gain, false, {0, 1, 78}, "group=0 index=1 gain=78"},
        {fx4::code::Peq, false, {1, 0, 3, 30, 0x2c, 0x01, 40, 2, 0}, "group=1 index=0 band=3 gain=30 frequency=300 q=40 type=2 bypass=0"},
        {fx4::code::Echo, false, {0x90, 0x01, 40, 60, 0}, "delay=400 repeat=40 level=60 double=0"},
        {fx4::code::Name, true, {2, 'L', 'i', 'v', 'e', ' ', ' ', ' '}, "user=2 name=\"Live   \""},
        {fx4::code::Gain, false, {0, 1}, "group=0 index=1"},              // short: what is there
        {fx4::code::Ack, true, {9, 9}, "data=09 09"},                      // more than the layout
        {200, false, {1, 2}, "data=01 02"},                                // unknown code
    };
    for (const auto &c : cases)
        EXPECT_EQ(fx4::DecodeArguments(c.code, c.fromUnit, c.data), c.text) << int(c.code);
    EXPECT_EQ(fx4::CommandName(36, true), "current packet");
    EXPECT_EQ(fx4::CommandName(36, false), "select slot");
    EXPECT_EQ(fx4::CommandName(200, false), "code 200");
}

}  // namespace
