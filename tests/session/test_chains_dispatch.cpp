// Preset chains and session faults on a recording link: what is sent for each reply, refused
// images and files, and the states a session must never be left in.
#include "codes.h"
#include "commands.h"
#include "ldownload.h"
#include "lpanellock.h"
#include "lupload.h"
#include "presetcheck.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "parametertable.h"
#include "presetfiles.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace c = fx4::code;

QByteArray ToBytes(const Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

QByteArray Frame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> data = {})
{
    LCmd cmd(address, code);
    cmd.data.assign(data);
    return ToBytes(BuildFrame(cmd));
}

QByteArray Reply(uint8_t sender, uint8_t code, const QByteArray &data = {})
{
    return ToBytes(BuildReplyFrame(sender, 0, code,
                                   std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(data.constData()),
                                                            size_t(data.size()))));
}

uint8_t FrameCode(const QByteArray &frame)
{
    return frame.size() > 5 ? uint8_t(frame.at(5)) : 0;
}

class Link : public LLink {
public:
    using LLink::LLink;
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    void Send(const QByteArray &frame, bool) override
    {
        if (open)
            sent.append(frame);
    }
    void SetReplyTimeout(int ms) override { replyTimeout = ms; }
    void SetRetries(int) override {}
    void SetKeepAlivePaused(bool) override {}
    int FramesWaiting() const override { return 0; }
    void Deliver(const QByteArray &frame) { emit frameReceived(frame); }
    void Report(int code) { emit statusReported(code); }
    QByteArray LastSent() const { return sent.isEmpty() ? QByteArray() : sent.last(); }

    bool open = true;
    int replyTimeout = 0;
    QList<QByteArray> sent;
};

class Chains : public testing::Test {
protected:
    void SetUp() override
    {
        session.SetSystemPortSource([] { return QStringList(); });
        session.SetPreferredPorts({QStringLiteral("portA")});
        session.SetEnterProgramFolder(false);
        session.SetLinkFactory([this](const QString &, QObject *parent) -> LLink * {
            ++opened;
            return link = new Link(parent);
        });
        LUnitSession::Timing t;
        t.releaseWaitMs = 20;
        t.releaseGraceMs = 20;
        session.SetTiming(t);
    }
    void GoOnline()
    {
        session.ConnectClicked();
        ASSERT_NE(link, nullptr);
        link->Deliver(Reply(1, c::Probe));
        link->Deliver(Reply(1, c::Identity, "4CH DEDADOVU V870"));
        ASSERT_TRUE(session.IsOnline());
        link->sent.clear();
    }
    void Ack() { link->Deliver(Reply(1, c::Ack, QByteArray(1, '\1'))); }

    LUnitSession session;
    QPointer<Link> link;
    int opened = 0;
};

LUnitControl::Image GoodImage()
{
    LUnitControl::Image image = fx4::kDefaultImage;
    std::copy_n("Loaded ", 7, image.begin());
    return image;
}

fx4::LUnitFile FileWithBlock(int index, uint8_t slot, const LUnitControl::Image &image)
{
    fx4::LUnitFile unit;
    for (auto &b : unit.blocks)
        b.fill(0x64);
    auto &b = unit.blocks[size_t(index)];
    b.fill(0);
    b[0] = slot;
    b[1] = 0xFF;
    std::copy(image.begin(), image.end(), b.begin() + 2);
    return unit;
}

TEST_F(Chains, RecallStoreAndFactoryDefaultSendTheirSteps)
{
    GoOnline();
    session.StartRecall(1);
    EXPECT_EQ(link->LastSent(), Frame(1, c::Recall, {1}));
    EXPECT_EQ(link->replyTimeout, 3000);
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::CurrentPacket, {0}));
    EXPECT_EQ(link->replyTimeout, 2000);

    session.StartStore(2, QStringLiteral("Live"));
    ASSERT_EQ(FrameCode(link->LastSent()), c::PresetName);
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::Store, {6}));
    // The next acknowledgement reports the store done and sends nothing.
    QSignalSpy stored(&session, &LUnitSession::presetStored);
    const qsizetype count = link->sent.size();
    Ack();
    Ack();
    EXPECT_EQ(link->sent.size(), count);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toInt(), 6);

    QSignalSpy messages(&session, &LUnitSession::messageRequested);
    EXPECT_TRUE(session.StartFactoryDefault());
    EXPECT_EQ(link->LastSent(), Frame(1, c::FactoryDefault));
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::PresetList));
    EXPECT_EQ(messages.size(), 0);
}

TEST_F(Chains, OffLineOperationsSendNothing)
{
    QSignalSpy messages(&session, &LUnitSession::messageRequested);
    EXPECT_FALSE(session.StartFactoryDefault());
    EXPECT_FALSE(session.StartUpload());
    EXPECT_FALSE(session.StartDownload(FileWithBlock(0, 4, GoodImage())));
    ASSERT_EQ(messages.size(), 3);
    for (const auto &m : messages)
        EXPECT_EQ(m[0].toString(), QString::fromLatin1(fx4::kMsgConnectFirst));
    // Recall and store before the unit identified itself: only the pending value is set.
    session.StartStore(0, QStringLiteral("X"));
    EXPECT_EQ(session.PendingOperation(), LUnitSession::PendingStore);
    EXPECT_EQ(link, nullptr);
}

TEST_F(Chains, UploadWithNoStoredPresetIsRefused)
{
    GoOnline();
    link->Deliver(Reply(1, c::PresetList, QByteArray(16, '\0')));
    link->sent.clear();
    QSignalSpy messages(&session, &LUnitSession::messageRequested);
    EXPECT_FALSE(session.StartUpload());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].toString(), QString::fromLatin1(fx4::kMsgNoStoredPreset));
    EXPECT_TRUE(link->sent.isEmpty());
}

// A store left pending when the line drops must not be completed by the next session's first
// acknowledgement (it would overwrite U03 with whatever the unit holds).
TEST_F(Chains, SessionEndClearsPendingOperationAndChains)
{
    GoOnline();
    session.StartStore(2, QStringLiteral("Live"));
    link->Report(fx4::linkstatus::NoReply);
    EXPECT_FALSE(session.IsOnline());
    EXPECT_EQ(session.PendingOperation(), LUnitSession::PendingNone);
    GoOnline();
    Ack();
    EXPECT_TRUE(link->sent.isEmpty()) << "no code 33 in the new session";

    // An upload cut by a link failure: reported, no longer active; a later packet reply is ignored.
    QByteArray flags(16, '\0');
    flags[3] = char(0xFF);
    link->Deliver(Reply(1, c::PresetList, flags));
    QSignalSpy failed(&session, &LUnitSession::chainFailed);
    ASSERT_TRUE(session.StartUpload());
    Ack();
    link->Report(fx4::linkstatus::PortFailed);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0][0].toString().contains(QStringLiteral("U04")));
    EXPECT_FALSE(session.Upload().Active());
    GoOnline();
    link->Deliver(Reply(1, c::SlotPacket, QByteArray(1, '\0') + QByteArray(40, 'x')));
    EXPECT_TRUE(link->sent.isEmpty());
}

TEST_F(Chains, DownloadMovesOnlyOnTheAwaitedPacket)
{
    GoOnline();
    ASSERT_TRUE(session.StartDownload(FileWithBlock(3, 7, GoodImage())));
    EXPECT_EQ(FrameCode(link->LastSent()), c::WriteEeprom);
    Ack();
    ASSERT_EQ(FrameCode(link->LastSent()), c::Download);
    EXPECT_EQ(link->LastSent().mid(6, 2), QByteArray::fromHex("0003"));
    const qsizetype n = link->sent.size();
    link->Deliver(Reply(1, c::Download, QByteArray(1, char(5))));  // not the packet sent
    link->Deliver(Reply(1, c::Ack, QByteArray(1, '\1')));           // nothing pending
    EXPECT_EQ(link->sent.size(), n);
    for (uint8_t p = 0; p < 7; ++p)
        link->Deliver(Reply(1, c::Download, QByteArray(1, char(p))));
    EXPECT_EQ(link->LastSent(), Frame(1, c::McuReset));
    EXPECT_FALSE(session.BulkOperationActive());
    QTRY_VERIFY_WITH_TIMEOUT(!session.IsOnline(), 1000);
}

TEST_F(Chains, RefusedFilesAndImagesSendNothing)
{
    GoOnline();
    LUnitControl::Image loud = GoodImage();
    const fx4::LParam *gain = nullptr;
    for (const fx4::LParam &p : fx4::PresetParameters())
        if (p.Key() == "main.gain")
            gain = &p;
    ASSERT_NE(gain, nullptr);
    loud[gain->offset] = 255;
    const struct {
        const char *what;
        fx4::LUnitFile unit;
        const char *mention;
    } files[] = {
        {"slot byte 3", FileWithBlock(2, 3, GoodImage()), "block 3"},
        {"slot byte 20", FileWithBlock(15, 20, GoodImage()), "block 16"},
        {"gain byte 255", FileWithBlock(4, 8, loud), "main.gain"},
    };
    QSignalSpy failed(&session, &LUnitSession::chainFailed);
    for (const auto &f : files) {
        EXPECT_FALSE(session.StartDownload(f.unit)) << f.what;
        ASSERT_EQ(failed.size(), 1) << f.what;
        const QString message = failed.takeFirst()[0].toString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(f.mention))) << message.toStdString();
        EXPECT_FALSE(session.Download().Active());
    }
    // A slot byte outside 4..19 is fine when the block holds no stored preset.
    fx4::LUnitFile unmarked = FileWithBlock(2, 30, GoodImage());
    unmarked.blocks[2][1] = 0;
    EXPECT_TRUE(fx4::CheckUnitFile(unmarked).isEmpty());

    const std::string before = session.Model().PresetName();
    EXPECT_FALSE(session.StartPresetLoad(loud));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0][0].toString().contains(QStringLiteral("main.gain has the value 255")));
    EXPECT_EQ(session.Model().PresetName(), before);
    EXPECT_EQ(session.Model().Gain(fx4::ChMain), fx4::kDefaultImage[gain->offset]);
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_FALSE(session.BulkOperationActive());
}

TEST_F(Chains, PresetLoadProgressCountsAcknowledgements)
{
    GoOnline();
    QSignalSpy progress(&session, &LUnitSession::presetLoadProgress);
    QSignalSpy done(&session, &LUnitSession::presetLoadFinished);
    QSignalSpy bulk(&session, &LUnitSession::bulkOperationChanged);
    QByteArray flags(16, '\0');
    flags[0] = char(0xFF);
    link->Deliver(Reply(1, c::PresetList, flags));
    link->sent.clear();
    ASSERT_TRUE(session.StartPresetLoad(GoodImage()));
    ASSERT_EQ(link->sent.size(), 88);
    // One transfer at a time: an upload does not start while the load runs, and says so.
    QSignalSpy failed(&session, &LUnitSession::chainFailed);
    EXPECT_FALSE(session.StartUpload());
    EXPECT_FALSE(session.StartPresetLoad(GoodImage()));
    EXPECT_EQ(link->sent.size(), 88);
    EXPECT_EQ(failed.size(), 2);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0][1].toInt(), 88);
    EXPECT_TRUE(session.BulkOperationActive());
    for (int i = 0; i < 88; ++i)
        Ack();
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(progress.last()[0].toInt(), 88);
    EXPECT_FALSE(session.BulkOperationActive());
    ASSERT_EQ(bulk.size(), 2);
    EXPECT_EQ(session.Model().PresetName(), "Loaded ");
}

TEST_F(Chains, WorkingStatusSendsOnlyChanges)
{
    GoOnline();
    EXPECT_TRUE(session.SetWorkingStatus(1));
    EXPECT_FALSE(session.SetWorkingStatus(1));
    session.UpdatingControls() = true;
    EXPECT_FALSE(session.SetWorkingStatus(2));
    session.UpdatingControls() = false;
    EXPECT_FALSE(session.SetWorkingStatus(3));
    EXPECT_EQ(link->sent, QList<QByteArray>{Frame(1, c::WorkingStatus, {1})});
}

// A frame from sender 0 between the identity reply and the scan window closing left the editor
// "OnLine" without a link, and Connect did nothing any more.
TEST_F(Chains, EchoAfterIdentityKeepsTheSessionAndConnectWorksAgain)
{
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    GoOnline();
    link->Deliver(Frame(1, c::LockStatus));  // sender address 0
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 1000);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_TRUE(session.IsOnline());
    ASSERT_TRUE(session.HasLink());
    session.ConnectClicked();  // Disconnect
    EXPECT_FALSE(session.IsOnline());
    session.ConnectClicked();  // Connect
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(session.IsScanning());
}

TEST_F(Chains, ConnectCaptionAfterAFailedScan)
{
    QSignalSpy captions(&session, &LUnitSession::connectCaptionChanged);
    session.ConnectClicked();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_TRUE(captions[0][0].toBool());
    link->Report(fx4::linkstatus::NoReply);
    QTRY_COMPARE_WITH_TIMEOUT(captions.size(), 2, 1000);
    EXPECT_FALSE(captions[1][0].toBool());
    EXPECT_FALSE(session.IsOnline());
}

TEST_F(Chains, LockedUnit)
{
    GoOnline();
    QByteArray locked(6, '\0');
    locked[5] = 1;
    link->Deliver(Reply(1, c::LockStatus, locked));
    EXPECT_TRUE(session.UnitLocked());
    EXPECT_FALSE(session.SubmitPassword(QStringLiteral("12")));
    EXPECT_TRUE(link->sent.isEmpty());

    // The answer arrives before the first check: acted on at that check, the list request 100 ms
    // later.
    QSignalSpy accepted(&session, &LUnitSession::unlockAccepted);
    ASSERT_TRUE(session.SubmitPassword(QStringLiteral("ab1z")));
    EXPECT_EQ(link->LastSent(), ToBytes(BuildFrame(CM_MCS_PASS_SUBMIT(1, 0, "AB1Z"))));
    link->Deliver(Reply(1, c::PassSubmit, QByteArray::fromHex("0001")));
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 1000);
    EXPECT_EQ(link->LastSent(), Frame(1, c::PresetList));

    // Cancelling the unlock window disconnects with the release.
    link->sent.clear();
    session.CancelUnlock();
    EXPECT_FALSE(session.IsOnline());
    ASSERT_FALSE(link.isNull());
    EXPECT_EQ(link->LastSent(), Frame(0xFF, c::Release));
}

}  // namespace
