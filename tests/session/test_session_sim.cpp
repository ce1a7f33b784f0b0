// The session with the real serial link against fx4-sim on a pseudo-terminal.
#include "codes.h"
#include "commands.h"
#include "fakelink.h"
#include "lunitsession.h"
#include "simfixture.h"
#include "lunitcontrol.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <termios.h>

namespace {

// The expected read-out in order: the probe to probeAddress; then identity, lock status, preset
// list and current slot to the unit; then names 0..15 and current packets 0..6. That is 28 frames
// in all.
QList<QByteArray> ReadOutRequests(uint8_t probeAddress, uint8_t unit)
{
    namespace c = fx4::code;
    QList<QByteArray> r{Frame(probeAddress, c::Probe), Frame(unit, c::Identity), Frame(unit, c::LockStatus),
                        Frame(unit, c::PresetList), Frame(unit, c::CurrentSlot)};
    for (uint8_t n = 0; n < 16; ++n)
        r.append(Frame(unit, c::Name, {n}));
    for (uint8_t n = 0; n < 7; ++n)
        r.append(Frame(unit, c::CurrentPacket, {n}));
    return r;
}

// Start launches the simulator with the given options and gives the session only its device. The
// empty system port source keeps the scan from trying any other port.
class SessionSim : public testing::Test {
protected:
    void Start(const QStringList &simOptions)
    {
        sim = std::make_unique<SimProcess>(simOptions);
        ASSERT_TRUE(sim->Ok());
        session.SetPreferredPorts({sim->Device()});
        session.SetSystemPortSource([] { return QStringList(); });
    }

    std::unique_ptr<SimProcess> sim;
    LUnitSession session;
};

TEST_F(SessionSim, ReadOutOrderAndBytes)
{
    Start({});
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    session.ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    EXPECT_TRUE(session.IsOnline());
    EXPECT_TRUE(WaitFor([&] { return finished.size() == 1; }, 1000));
    EXPECT_TRUE(finished[0][0].toBool());

    const QList<QByteArray> expected = ReadOutRequests(1, 1);
    QList<QByteArray> received;
    // Frames('<') lists what the simulator received. Only the first 28 are compared, since
    // keep-alives or later requests may follow them.
    ASSERT_TRUE(WaitFor([&] { return (received = sim->Frames('<')).size() >= expected.size(); }, 2000));
    EXPECT_EQ(received.mid(0, expected.size()), expected);

    // What the simulated unit holds arrived: names, the current slot and the current record.
    EXPECT_EQ(session.UserNames().at(0), QStringLiteral("Live   "));
    EXPECT_EQ(session.UserNames().at(1), QStringLiteral("Karaoke"));
    EXPECT_EQ(session.UserNames().at(2), QStringLiteral("Default"));
    EXPECT_EQ(session.CurrentSlot(), 0);
    EXPECT_TRUE(session.PresetExists()[0]);
    EXPECT_FALSE(session.PresetExists()[2]);
    ASSERT_EQ(session.CurrentRecord().size(), fx4::kRecordSize);
    // Byte 0 of the record is 0xFF, and bytes 1..7 hold the preset name padded with spaces to
    // seven characters, the same text the model reports.
    EXPECT_EQ(uint8_t(session.CurrentRecord().at(0)), 0xFF);
    EXPECT_EQ(session.CurrentRecord().mid(1, 7), QByteArray("VOX1   "));
    EXPECT_EQ(session.Model().PresetName(), "VOX1   ");
}

// The probe still goes to address 1 (ReadOutRequests(1, 5)); only the requests after it use the
// unit's own address 5.
TEST_F(SessionSim, UnitAtAddress5IsAddressedAs5AndKeepAlivesGoTo1)
{
    Start({QStringLiteral("--address"), QStringLiteral("5")});
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    session.ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    EXPECT_EQ(session.UnitAddress(), 5);
    const QList<QByteArray> expected = ReadOutRequests(1, 5);
    QList<QByteArray> received = sim->Frames('<');
    ASSERT_GE(received.size(), expected.size());
    EXPECT_EQ(received.mid(0, expected.size()), expected);
    // After 2 s without a send the link's keep-alive goes out, to address 1.
    const QByteArray keepAlive = Frame(1, fx4::code::KeepAlive);
    EXPECT_TRUE(WaitFor([&] { return sim->Frames('<').contains(keepAlive); }, 6000));
    EXPECT_TRUE(session.IsOnline());
}

TEST_F(SessionSim, IdentityMismatchMessagesThenRelease)
{
    const struct {
        const char *identity;
        fx4::IdentityProblem problem;
    } cases[] = {
        {"4CH DEDADOVU V999", fx4::IdentityProblem::WrongVersion},
        {"2CH MIXER", fx4::IdentityProblem::WrongType},
    };
    // For each bad identity, identityRefused carries the problem and the identity text. The
    // session stays off line, sends the release to 0xFF and drops the link.
    for (const auto &c : cases) {
        SimProcess unit({QStringLiteral("--identity"), QString::fromLatin1(c.identity)});
        ASSERT_TRUE(unit.Ok());
        LUnitSession s;
        s.SetPreferredPorts({unit.Device()});
        s.SetSystemPortSource([] { return QStringList(); });
        QSignalSpy refused(&s, &LUnitSession::identityRefused);
        s.ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return refused.size() == 1; }, 5000)) << c.identity;
        EXPECT_EQ(refused[0][0].value<fx4::IdentityProblem>(), c.problem);
        EXPECT_EQ(refused[0][1].toString(), QString::fromLatin1(c.identity));
        EXPECT_FALSE(s.IsOnline());
        const QByteArray release = Frame(0xFF, fx4::code::Release);
        EXPECT_TRUE(WaitFor([&] { return unit.Frames('<').contains(release); }, 2000)) << c.identity;
        EXPECT_TRUE(WaitFor([&] { return !s.HasLink(); }, 2000));
        // Nothing of the read-out was asked for.
        EXPECT_FALSE(unit.Frames('<').contains(Frame(1, fx4::code::LockStatus)));
    }
}

// A bare pseudo-terminal takes the bytes but never answers, so the scan ends false after the probe
// timeout.
TEST_F(SessionSim, PortWithoutUnitEndsScanAfterOneProbeTimeout)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    session.SetPreferredPorts({pty.Device()});
    session.SetSystemPortSource([] { return QStringList(); });
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    QElapsedTimer clock;
    clock.start();
    session.ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }, 5000));
    const qint64 ms = clock.elapsed();
    EXPECT_FALSE(finished[0][0].toBool());
    // Five 100 ms waits, then 100 ms before the scan moves on.
    EXPECT_GE(ms, 450);
    EXPECT_FALSE(session.HasLink());
    EXPECT_FALSE(session.IsOnline());
    // ReadAll holds exactly one probe frame: the timeout neither resends nor tries another
    // address.
    EXPECT_EQ(pty.ReadAll(), Frame(1, fx4::code::Probe)) << "one probe, no resends";
}

TEST_F(SessionSim, UnitVanishingWhileOnLine)
{
    // The unit hangs up after the probe, the identity, the lock status and the list request. The
    // session reaches it through the simulator's symbolic link, which goes with the line: the
    // pseudo-terminal's own number may be taken by another program as soon as it is free.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit"));
    // The simulator hangs up after 4 frames, ending the read-out after the list request.
    Start({QStringLiteral("--hangup-after"), QStringLiteral("4"), QStringLiteral("--link"), link});
    // This replaces the device Start set with the symbolic link.
    session.SetPreferredPorts({link});
    QSignalSpy online(&session, &LUnitSession::onlineChanged);
    QSignalSpy sent(&session, &LUnitSession::frameSent);
    session.ConnectClicked();
    // onlineChanged fires twice, first true when the unit answers and then false when it hangs up.
    ASSERT_TRUE(WaitFor([&] { return online.size() == 2; }, 10000));
    EXPECT_TRUE(online[0][0].toBool());
    EXPECT_FALSE(online[1][0].toBool());
    EXPECT_FALSE(session.IsOnline());
    EXPECT_EQ(sent.last()[0].toByteArray(), Frame(0xFF, fx4::code::Release)) << "release attempted";
    EXPECT_TRUE(WaitFor([&] { return !session.HasLink(); }, 2000));
    // The device is gone: connecting again says the port is missing and does not crash.
    QSignalSpy failed(&session, &LUnitSession::portOpenFailed);
    // The port problem is reported during ConnectClicked itself, so the spy is checked without
    // waiting.
    session.ConnectClicked();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][1].value<fx4::PortProblem>(), fx4::PortProblem::Missing);
    EXPECT_FALSE(session.HasLink());
}

TEST_F(SessionSim, ReleaseOnClose)
{
    Start({});
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    session.ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    // Shutdown drops the link before it returns, and the release is the last frame the unit
    // received.
    session.Shutdown();
    EXPECT_FALSE(session.HasLink());
    const QList<QByteArray> received = sim->Frames('<');
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last(), Frame(0xFF, fx4::code::Release));
}

}  // namespace

namespace {

// The editor's serial settings reach the line: 8 data bits, no parity, one stop bit, raw, no flow control.
TEST(SerialSettings, EditorOpensEightNoneOne)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    // The termios settings the link applied are read back through the pseudo-terminal's master
    // descriptor.
    std::unique_ptr<LLink> link(OpenSerialLink(pty.Device(), nullptr));
    ASSERT_TRUE(link);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.MasterFd(), &t), 0);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, tcflag_t(0));
    EXPECT_EQ(t.c_cflag & CSTOPB, tcflag_t(0));
    EXPECT_EQ(t.c_cflag & CRTSCTS, tcflag_t(0));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    // With software flow control and CR/NL translation off, bytes such as 0x0D, 0x11 and 0x13 pass
    // through unchanged.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR), tcflag_t(0));
    link->Close();
}

}  // namespace
