// Session logic on a recording link: probe and address adoption, identity checks, reply guards,
// pending operations, link failure and echoed frames.
#include "codes.h"
#include "fakelink.h"
#include "commands.h"
#include "lunitsession.h"
#include "lunitcontrol.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Fixture: one session whose link factory records each port it is asked to open in `opened` and,
// unless failOpen is set, creates a FakeLink the test feeds replies into and whose sent frames it
// inspects.
class SessionDispatch : public testing::Test {
protected:
    void SetUp() override
    {
        session.SetSystemPortSource([] { return QStringList(); });
        session.SetPreferredPorts({QStringLiteral("portA")});
        // The newest FakeLink is kept in a QPointer, so `link` becomes null once the session
        // deletes it; the link-failure and shutdown tests rely on that to see the link closed.
        session.SetLinkFactory([this](const QString &port, QObject *parent) -> LLink * {
            opened.append(port);
            // Returning null makes the session treat the port as unopenable; the open-failure test
            // expects portOpenFailed and no second port tried.
            if (failOpen)
                return nullptr;
            link = new FakeLink(parent);
            return link;
        });
        // Only the release timings are changed here, shortened so that tests which go off line
        // finish quickly.
        LUnitSession::Timing t;
        t.releaseWaitMs = 50;
        t.releaseGraceMs = 20;
        session.SetTiming(t);
    }

    // Connect, answer the probe from `address` and the identity with `identity`.
    void GoOnline(uint8_t address = 1, const QByteArray &identity = "4CH DEDADOVU V870 SIM")
    {
        // ConnectClicked opens the first preferred port through the factory and sends the probe;
        // an ASSERT failure here only leaves this helper, so callers go on with a null link.
        session.ConnectClicked();
        ASSERT_NE(link, nullptr);
        // The probe reply adopts `address` and makes the session ask for the identity; the
        // identity reply then decides whether it goes on line.
        link->Deliver(Reply(address, fx4::code::Probe));
        link->Deliver(Reply(address, fx4::code::Identity, identity));
    }

    LUnitSession session;
    QPointer<FakeLink> link;
    QStringList opened;
    bool failOpen = false;
};

TEST_F(SessionDispatch, ProbeAnswerFromAddress5IsAdopted)
{
    session.ConnectClicked();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(opened, QStringList{"portA"});
    ASSERT_EQ(link->sent.size(), 1);
    EXPECT_EQ(link->sent[0].frame, Frame(1, fx4::code::Probe));
    EXPECT_TRUE(link->sent[0].noMerge);
    // During the scan the probe gets 100 ms and no resends, so a silent port is given up quickly;
    // once a unit answers, the checks below show the link switched to 2000 ms and two resends.
    EXPECT_EQ(link->replyTimeout, 100);
    EXPECT_EQ(link->retries, 0);
    EXPECT_TRUE(session.IsScanning());

    link->Deliver(Reply(5, fx4::code::Probe));
    // The reply's sender address, not the address probed (1), becomes the unit address, and the
    // identity request goes to it.
    EXPECT_EQ(session.UnitAddress(), 5);
    EXPECT_FALSE(session.IsScanning());
    EXPECT_EQ(session.ProbeCount(), 1);
    EXPECT_EQ(session.FoundUnits(), QVector<uint8_t>{5});
    EXPECT_EQ(session.Model().FoundUnits(), std::vector<uint8_t>{5});
    EXPECT_EQ(session.Model().Address(), 5);
    EXPECT_EQ(link->LastSent(), Frame(5, fx4::code::Identity));
    EXPECT_EQ(link->retries, 2);
    EXPECT_EQ(link->replyTimeout, 2000);
    EXPECT_FALSE(link->paused);
}

TEST_F(SessionDispatch, IdentityTexts)
{
    using P = fx4::IdentityProblem;
    // Per the table, text starting with "4CH DEDADOVU V870" is accepted whatever follows; the
    // right type with another or no version is WrongVersion; anything not starting with the full
    // type text, including empty, is WrongType.
    const struct {
        QByteArray identity;
        std::optional<P> problem;  // nothing: accepted
    } cases[] = {
        {"4CH DEDADOVU V870", std::nullopt},
        {"4CH DEDADOVU V870 anything at all", std::nullopt},
        {"4CH DEDADOVU V871", P::WrongVersion},
        {"4CH DEDADOVU X", P::WrongVersion},
        {"4CH DEDADOVU", P::WrongVersion},
        {"4CH DEDADOV", P::WrongType},
        {"8CH DEDADOVU V870", P::WrongType},
        {"", P::WrongType},
    };
    for (const auto &c : cases) {
        // Each case builds its own session and link, so the off-line path of a refused identity
        // cannot leak into the next case; the port comes from the system port source, not
        // preferred ports.
        LUnitSession s;
        QPointer<FakeLink> l;
        s.SetSystemPortSource([] { return QStringList{QStringLiteral("COM1")}; });
        // The lambda assigns into the case's QPointer, so `l` points at the link this session
        // opened.
        s.SetLinkFactory([&l](const QString &, QObject *parent) -> LLink * { return l = new FakeLink(parent); });
        QSignalSpy messages(&s, &LUnitSession::identityRefused);
        QSignalSpy online(&s, &LUnitSession::onlineChanged);
        s.ConnectClicked();
        l->Deliver(Reply(1, fx4::code::Probe));
        l->Deliver(Reply(1, fx4::code::Identity, c.identity));
        if (!c.problem) {
            EXPECT_TRUE(s.IsOnline()) << c.identity.constData();
            EXPECT_EQ(messages.size(), 0);
            // An accepted identity goes straight on to the lock-status request.
            EXPECT_EQ(l->LastSent(), Frame(1, fx4::code::LockStatus));
            continue;
        }
        EXPECT_FALSE(s.IsOnline()) << c.identity.constData();
        ASSERT_EQ(messages.size(), 1) << c.identity.constData();
        EXPECT_EQ(messages[0][0].value<P>(), *c.problem);
        EXPECT_EQ(messages[0][1].toString(), QString::fromLatin1(c.identity));
        // Refusal sends the release to 0xFF and pauses the link; onlineChanged is never emitted
        // because the session was never on line.
        EXPECT_EQ(l->LastSent(), Frame(0xFF, fx4::code::Release));
        EXPECT_TRUE(l->paused);
        // 300 ms later the editor goes off line: the release once more, then the link is closed.
        QTRY_VERIFY_WITH_TIMEOUT(!s.HasLink(), 2000);
        EXPECT_EQ(online.size(), 0);
    }
}

TEST_F(SessionDispatch, ReadOutChainRequestsInOrder)
{
    GoOnline();
    EXPECT_TRUE(session.IsOnline());
    // Cleared after the identity, so the final count covers only the read-out requests that
    // follow.
    link->sent.clear();
    // Six zero bytes read as an unlocked panel, so the chain goes on to the preset list.
    link->Deliver(Reply(1, fx4::code::LockStatus, QByteArray(6, '\0')));
    EXPECT_EQ(link->LastSent(), Frame(1, fx4::code::PresetList));
    EXPECT_FALSE(link->sent.last().noMerge) << "the list request after the lock check may merge";
    QByteArray flags(16, '\0');
    // Flag byte 0xFF at position 4 marks user index 4 as stored; zero bytes mark empty slots.
    flags[4] = char(0xFF);
    link->Deliver(Reply(1, fx4::code::PresetList, flags));
    EXPECT_EQ(link->LastSent(), Frame(1, fx4::code::CurrentSlot));
    EXPECT_TRUE(session.PresetExists()[4]);
    EXPECT_FALSE(session.PresetExists()[3]);
    link->Deliver(Reply(1, fx4::code::CurrentSlot, QByteArray(1, char(7))));
    EXPECT_EQ(session.CurrentSlot(), 7);
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(link->LastSent(), Frame(1, fx4::code::Name, {uint8_t(n)}));
        // Each name reply is the user index byte and seven name bytes; the zero byte inside the
        // name is shown as a space, giving "Nm exyz".
        link->Deliver(Reply(1, fx4::code::Name, QByteArray(1, char(n)) + QByteArray("Nm\0e", 4) + "xyz"));
    }
    EXPECT_EQ(session.UserNames().at(15), QStringLiteral("Nm exyz"));
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(link->LastSent(), Frame(1, fx4::code::CurrentPacket, {uint8_t(n)}));
        // Each packet reply is the packet number and 40 bytes; the record fills in packet order,
        // so byte 0 comes from packet 0 and byte 259 (past 6 × 40 = 240) from packet 6.
        link->Deliver(Reply(1, fx4::code::CurrentPacketReply, QByteArray(1, char(n)) + QByteArray(40, char(0x30 + n))));
    }
    EXPECT_EQ(shown.size(), 1);
    ASSERT_EQ(session.CurrentRecord().size(), fx4::kRecordSize);
    EXPECT_EQ(session.CurrentRecord().at(0), char(0x30));
    EXPECT_EQ(session.CurrentRecord().at(259), char(0x36));
    // Preset list, current slot, 16 names and 7 packets: 25 requests after the clear.
    const int requests = int(link->sent.size());
    EXPECT_EQ(requests, 1 + 1 + 16 + 7);
}

TEST_F(SessionDispatch, MalformedRepliesAreIgnoredWithinBounds)
{
    GoOnline();
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    QSignalSpy levels(&session, &LUnitSession::levelsReceived);
    QSignalSpy names(&session, &LUnitSession::userNameChanged);
    QSignalSpy lock(&session, &LUnitSession::lockResultReceived);
    const QStringList before = session.UserNames();
    // Some malformed replies still move the read-out to its next request (listed in expectSent),
    // but none may change names, preset flags or the model, or emit any of the spied signals.
    const struct {
        const char *what;
        QByteArray reply;
        QByteArray expectSent;  // empty: nothing may be sent
    } cases[] = {
        {"slot reply without data", Reply(1, fx4::code::CurrentSlot), {}},
        {"packet reply without data", Reply(1, fx4::code::CurrentPacketReply), {}},
        {"packet number 7", Reply(1, fx4::code::CurrentPacketReply, QByteArray(1, char(7)) + QByteArray(40, 'x')), {}},
        {"packet number 255", Reply(1, fx4::code::CurrentPacketReply, QByteArray(1, char(255)) + QByteArray(40, 'x')), {}},
        {"name shorter than 7 bytes", Reply(1, fx4::code::Name, QByteArray("\x03" "ab", 3)),
         Frame(1, fx4::code::Name, {4})},
        {"name reply without data", Reply(1, fx4::code::Name), {}},
        {"name of user index 17", Reply(1, fx4::code::Name, QByteArray(1, char(17)) + "ABCDEFG"),
         Frame(1, fx4::code::CurrentPacket, {0})},
        {"name of user index 20", Reply(1, fx4::code::Name, QByteArray(1, char(20)) + "ABCDEFG"), {}},
        {"lock status of 5 bytes", Reply(1, fx4::code::LockStatus, QByteArray(5, char(1))), {}},
        {"lock result of 1 byte", Reply(1, fx4::code::PassSubmit, QByteArray(1, '\0')), {}},
        {"level reply of 35 bytes", Reply(1, fx4::code::Levels, QByteArray(35, char(1))), {}},
        {"unknown code", Reply(1, 200, QByteArray(3, 'x')), {}},
        {"frame without end markers", QByteArray("\x10\x02\x01\x00\x02\x14\x05\x00\x00\x00", 10), {}},
        {"preset list of 15 bytes", Reply(1, fx4::code::PresetList, QByteArray(15, char(0xFF))),
         Frame(1, fx4::code::CurrentSlot)},
    };
    for (const auto &c : cases) {
        link->sent.clear();
        link->Deliver(c.reply);
        // An empty expectSent means the reply must send nothing at all.
        if (c.expectSent.isEmpty())
            EXPECT_TRUE(link->sent.isEmpty()) << c.what;
        else
            EXPECT_EQ(link->LastSent(), c.expectSent) << c.what;
    }
    EXPECT_EQ(shown.size(), 0);
    EXPECT_EQ(levels.size(), 0);
    EXPECT_EQ(names.size(), 0);
    EXPECT_EQ(lock.size(), 0);
    EXPECT_EQ(session.UserNames(), before);
    // Not even the 15-byte list of 0xFF may mark a preset as stored.
    for (bool stored : session.PresetExists())
        EXPECT_FALSE(stored);
    EXPECT_TRUE(session.IsOnline());

    // Well-formed level and lock replies are decoded.
    QByteArray values;
    // Nine 4-byte values make 36 bytes, one more than the refused 35-byte reply; each value is
    // read little-endian, so bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 9; ++i)
        values += QByteArray::fromHex("01020304");
    link->Deliver(Reply(1, fx4::code::Levels, values));
    ASSERT_EQ(levels.size(), 1);
    EXPECT_EQ(levels[0][0].value<QVector<quint32>>().value(8), 0x04030201u);
    // The two-byte result 00 01 is reported as 1, where the one-byte form above was dropped.
    link->Deliver(Reply(1, fx4::code::PassSubmit, QByteArray::fromHex("0001")));
    ASSERT_EQ(lock.size(), 1);
    EXPECT_EQ(lock[0][0].toInt(), 1);
}

TEST_F(SessionDispatch, AcknowledgementsMoveTheRunningChainAndTheLockPrompt)
{
    GoOnline();
    const struct {
        const char *what;
        std::function<bool()> start;
        QByteArray expect;  // after the acknowledgement; empty: nothing
    } cases[] = {
        {"recall", [&] { return session.StartRecall(2); }, Frame(1, fx4::code::CurrentPacket, {0})},
        {"factory default", [&] { return session.StartFactoryDefault(); }, Frame(1, fx4::code::PresetList)},
        {"no chain", [] { return true; }, {}},
    };
    for (const auto &c : cases) {
        // Cancelled first so the chain left by the previous case cannot take this case's
        // acknowledgement.
        session.CancelChain();
        ASSERT_TRUE(c.start()) << c.what;
        link->sent.clear();
        // Set away from 2000 so the check below shows the acknowledged step restoring the normal
        // reply time-out.
        link->replyTimeout = 3000;
        link->Deliver(Reply(1, fx4::code::Ack));
        if (c.expect.isEmpty()) {
            EXPECT_TRUE(link->sent.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(link->LastSent(), c.expect) << c.what;
            EXPECT_EQ(link->replyTimeout, 2000) << c.what;
        }
        // A second acknowledgement does not send the step again.
        link->sent.clear();
        link->Deliver(Reply(1, fx4::code::Ack));
        EXPECT_TRUE(link->sent.isEmpty()) << c.what;
    }
    session.CancelChain();

    // A locked panel: the prompt comes 100 ms later unless an acknowledgement cleared it.
    QSignalSpy prompt(&session, &LUnitSession::lockPromptRequested);
    QByteArray locked(6, '\0');
    // Byte 5 set to 1 marks the panel locked; nothing is sent and the prompt waits instead of
    // coming at once.
    locked[5] = 1;
    link->sent.clear();
    link->Deliver(Reply(1, fx4::code::LockStatus, locked));
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_TRUE(session.LockPromptPending());
    QTRY_COMPARE_WITH_TIMEOUT(prompt.size(), 1, 1000);
    // A second locked status followed by an acknowledgement within the delay: the acknowledgement
    // clears the pending prompt, so after 250 ms there is still only the first.
    link->Deliver(Reply(1, fx4::code::LockStatus, locked));
    link->Deliver(Reply(1, fx4::code::Ack));
    QTest::qWait(250);
    EXPECT_EQ(prompt.size(), 1);
}

TEST_F(SessionDispatch, EchoedFrameFailsThePortAtOnce)
{
    session.SetPreferredPorts({QStringLiteral("portA"), QStringLiteral("portB")});
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    QSignalSpy progress(&session, &LUnitSession::scanProgress);
    session.ConnectClicked();
    QPointer<FakeLink> first = link;
    // Frame builds a request as the editor sends it, not a reply from a unit, so delivering it
    // imitates the port looping our probe back.
    first->Deliver(Frame(1, fx4::code::Probe));  // our own probe, echoed: sender 0
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull() || !first->open, 500);
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 1000);
    EXPECT_EQ(opened.at(1), QStringLiteral("portB"));
    // The second progress signal names the next port and its position, 2.
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress[1][0].toInt(), 2);
    EXPECT_EQ(progress[1][2].toString(), QStringLiteral("portB"));
    // The second port does not answer either: the scan ends without a unit.
    link->Report(fx4::linkstatus::NoReply);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 1000);
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_FALSE(session.UnitFound());
    EXPECT_FALSE(session.HasLink());
}

TEST_F(SessionDispatch, ClosingTheScanWindowStopsTheScan)
{
    session.SetPreferredPorts({QStringLiteral("portA"), QStringLiteral("portB")});
    session.ConnectClicked();
    // Closing the window before the first port fails means the NoReply report opens no further
    // port.
    session.ScanWindowClosed();
    link->Report(fx4::linkstatus::NoReply);
    QTest::qWait(300);
    EXPECT_EQ(opened, QStringList{"portA"});
    EXPECT_FALSE(session.HasLink());
}

TEST_F(SessionDispatch, PortThatCannotOpenStopsTheScanSayingWhy)
{
    failOpen = true;
    session.SetPreferredPorts({QStringLiteral("/nonexistent/ttyUSB9"), QStringLiteral("portB")});
    QSignalSpy failed(&session, &LUnitSession::portOpenFailed);
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    session.ConnectClicked();
    // The failure is reported at once, inside ConnectClicked, with the port name and
    // PortProblem::Missing.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(), QStringLiteral("/nonexistent/ttyUSB9"));
    EXPECT_EQ(failed[0][1].value<fx4::PortProblem>(), fx4::PortProblem::Missing);
    QTest::qWait(200);
    // The scan stops at the failed port: portB is never opened and scanFinished is not emitted
    // either.
    EXPECT_EQ(opened, QStringList{"/nonexistent/ttyUSB9"});
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(SessionDispatch, LinkFailureWhileOnLineGoesOffLineWithRelease)
{
    GoOnline();
    QSignalSpy online(&session, &LUnitSession::onlineChanged);
    QSignalSpy lost(&session, &LUnitSession::connectionLost);
    QSignalSpy answering(&session, &LUnitSession::unitAnswering);
    QPointer<FakeLink> l = link;
    l->sent.clear();
    // The unit stops answering: said at the first time-out, taken back when it answers.
    l->Overdue(true);
    l->Overdue(false);
    l->Overdue(true);
    ASSERT_EQ(answering.size(), 3);
    EXPECT_FALSE(answering[0][0].toBool());
    EXPECT_TRUE(answering[1][0].toBool());
    // Three changes of the user unanswered; a keep-alive and a level poll are no changes.
    l->waiting = 5;
    l->waitingFrames = {Frame(1, fx4::code::Gain, {0, 0, 70}), Frame(1, fx4::code::KeepAlive),
                        Frame(1, fx4::code::Polarity, {0, 1}), Frame(1, fx4::code::Levels),
                        Frame(1, fx4::code::WorkingStatus, {1})};
    l->Report(fx4::linkstatus::PortFailed);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost[0][0].toInt(), fx4::linkstatus::PortFailed);
    EXPECT_EQ(lost[0][1].toInt(), 3);
    EXPECT_FALSE(session.IsOnline());
    ASSERT_EQ(online.size(), 1);
    EXPECT_FALSE(online[0][0].toBool());
    ASSERT_FALSE(l.isNull());
    // The release to 0xFF is sent before the session deletes the link, which the QPointer shows
    // within a second.
    EXPECT_EQ(l->LastSent(), Frame(0xFF, fx4::code::Release));
    QTRY_VERIFY_WITH_TIMEOUT(l.isNull(), 1000);
    // A late report of the dropped link changes nothing.
    EXPECT_FALSE(session.HasLink());
}

TEST_F(SessionDispatch, DisconnectAndShutdown)
{
    // Disconnect with no unit found sends nothing; the menu item reads "Connect".
    QSignalSpy captions(&session, &LUnitSession::connectCaptionChanged);
    // No link exists yet, so nothing is sent; only the caption signal fires with false.
    session.GoOffline();
    EXPECT_EQ(link, nullptr);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_FALSE(captions.takeFirst()[0].toBool());

    GoOnline();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_TRUE(captions[0][0].toBool());
    QPointer<FakeLink> l = link;
    l->sent.clear();
    // While on line ConnectClicked disconnects: exactly one frame, the release, marked final.
    session.ConnectClicked();  // on line: this is Disconnect
    EXPECT_FALSE(captions.last()[0].toBool());
    EXPECT_FALSE(session.IsOnline());
    ASSERT_EQ(l->sent.size(), 1);
    EXPECT_EQ(l->LastSent(), Frame(0xFF, fx4::code::Release));
    EXPECT_TRUE(l->sent.last().final) << "the release goes out ahead of anything queued";

    // Closing the window while on line releases the unit, then closes the link.
    GoOnline();
    l = link;
    QSignalSpy sent(&session, &LUnitSession::frameSent);
    // Shutdown sends the release and deletes the link before returning, so the QPointer is already
    // null.
    session.Shutdown();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0].toByteArray(), Frame(0xFF, fx4::code::Release));
    EXPECT_TRUE(l.isNull());
    EXPECT_FALSE(session.HasLink());
}

}  // namespace
