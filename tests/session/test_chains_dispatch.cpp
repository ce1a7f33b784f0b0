// Preset chains and session faults on a recording link: what is sent for each reply, the one
// outcome each run ends with (refused, failed, interrupted with what the unit holds), and the
// states a session must never be left in.
#include "codes.h"
#include "commands.h"
#include "fakelink.h"
#include "ldownload.h"
#include "lpanellock.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "lupload.h"
#include "parametertable.h"
#include "presetcheck.h"
#include "presetfiles.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace c = fx4::code;
using fx4::ChainEnd;
using fx4::ChainKind;
using fx4::ChainOutcome;

// Fixture holding a session whose link factory hands out a FakeLink, with every outcome the
// session reports through chainFinished collected in outcomes.
class Chains : public testing::Test {
protected:
    void SetUp() override
    {
        // With no system ports, portA is the only port the scan can open.
        session.SetSystemPortSource([] { return QStringList(); });
        session.SetPreferredPorts({QStringLiteral("portA")});
        session.SetEnterProgramFolder(false);
        // Each open is counted. The QPointer goes null once the session deletes the link, and the
        // refusal test relies on it staying null when nothing was opened.
        session.SetLinkFactory([this](const QString &, QObject *parent) -> LLink * {
            ++opened;
            return link = new FakeLink(parent);
        });
        LUnitSession::Timing t;
        // Short release waits keep tests that end a session from waiting out longer delays.
        t.releaseWaitMs = 20;
        t.releaseGraceMs = 20;
        session.SetTiming(t);
        QObject::connect(&session, &LUnitSession::chainFinished, &session,
                         [this](const ChainOutcome &o) { outcomes.append(o); });
    }
    // Connect opens the link, then the probe and identity replies from unit address 1 bring the
    // session on line. sent is cleared so assertions see only frames the test caused. The ASSERTs
    // return from this helper only.
    void GoOnline()
    {
        session.ConnectClicked();
        ASSERT_NE(link, nullptr);
        link->Deliver(Reply(1, c::Probe));
        link->Deliver(Reply(1, c::Identity, "4CH DEDADOVU V870"));
        ASSERT_TRUE(session.IsOnline());
        link->sent.clear();
    }
    // An acknowledgement with one data byte of 1, the reply each chain step here waits for.
    void Ack() { link->Deliver(Reply(1, c::Ack, QByteArray(1, '\1'))); }
    // The only outcome reported since the last call.
    ChainOutcome TakeOutcome()
    {
        EXPECT_EQ(outcomes.size(), 1);
        // Returns an empty outcome when none came, so the failed expectation above is reported
        // without a crash.
        const ChainOutcome o = outcomes.isEmpty() ? ChainOutcome{} : outcomes.last();
        outcomes.clear();
        return o;
    }

    LUnitSession session;
    QPointer<FakeLink> link;
    int opened = 0;
    QList<ChainOutcome> outcomes;
};

LUnitControl::Image GoodImage()
{
    LUnitControl::Image image = fx4::kDefaultImage;
    // The preset name sits at the start of the image, and these seven characters are later read
    // back as PresetName().
    std::copy_n("Loaded ", 7, image.begin());
    return image;
}

fx4::LUnitFile FileWithBlocks(std::initializer_list<int> userIndexes, const LUnitControl::Image &image = GoodImage())
{
    fx4::LUnitFile unit;
    // Blocks not listed keep 0x64 throughout, so byte 1 is not the 0xFF stored marker.
    unit.header.fill(0x21);
    for (auto &b : unit.blocks)
        b.fill(0x64);
    for (int u : userIndexes) {
        auto &b = unit.blocks[size_t(u)];
        b.fill(0);
        // Byte 0 is the unit slot: user index u is slot u + 4, so U01 is slot 4. Byte 1 set to
        // 0xFF marks the block stored, and the image follows from byte 2.
        b[0] = uint8_t(u + 4);
        b[1] = 0xFF;
        std::copy(image.begin(), image.end(), b.begin() + 2);
    }
    return unit;
}

// Wraps a header as the unit's EEPROM read reply from address 1.
QByteArray HeaderReply(const LUnitControl::Header &h)
{
    return Reply(1, c::ReadEeprom, QByteArray(reinterpret_cast<const char *>(h.data()), qsizetype(h.size())));
}

TEST_F(Chains, RecallStoreAndFactoryDefaultEndDoneAfterTheUnitConfirmed)
{
    GoOnline();
    // Recall waits 3000 ms for its acknowledgement. It then reads the current settings back as
    // seven 40-byte packets with a 2000 ms timeout, and the outcome comes only after packet 6.
    ASSERT_TRUE(session.StartRecall(1));
    EXPECT_EQ(link->LastSent(), Frame(1, c::Recall, {1}));
    EXPECT_EQ(link->replyTimeout, 3000);
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::CurrentPacket, {0}));
    EXPECT_EQ(link->replyTimeout, 2000);
    for (int p = 0; p < 7; ++p) {
        EXPECT_TRUE(outcomes.isEmpty()) << "not done before the settings are back";
        link->Deliver(Reply(1, c::CurrentPacketReply, QByteArray(1, char(p)) + QByteArray(40, '\0')));
    }
    ChainOutcome o = TakeOutcome();
    EXPECT_EQ(o.chain, ChainKind::Recall);
    EXPECT_TRUE(o.Done());
    EXPECT_EQ(o.slot, 1);

    // Store sends the name first, then Store with slot 2 + 4 = 6 once the name is acknowledged.
    ASSERT_TRUE(session.StartStore(2, QStringLiteral("Live")));
    ASSERT_EQ(FrameCode(link->LastSent()), c::PresetName);
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::Store, {6}));
    EXPECT_TRUE(outcomes.isEmpty()) << "done only when the store itself is acknowledged";
    const qsizetype count = link->sent.size();
    Ack();
    o = TakeOutcome();
    EXPECT_EQ(o.chain, ChainKind::Store);
    EXPECT_TRUE(o.Done());
    EXPECT_EQ(o.slot, 6);
    // A stray acknowledgement after the chain is done sends nothing and reports nothing.
    Ack();
    EXPECT_EQ(link->sent.size(), count);
    EXPECT_TRUE(outcomes.isEmpty());

    ASSERT_TRUE(session.StartFactoryDefault());
    EXPECT_EQ(link->LastSent(), Frame(1, c::FactoryDefault));
    // Factory default is not done at its acknowledgement; the unit's preset list is requested
    // again first.
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::PresetList));
    EXPECT_TRUE(outcomes.isEmpty()) << "done once the unit has been read out again";
}

// Every start that cannot run is refused with its reason, sends nothing and leaves no chain
// behind: off line, a name the unit cannot keep, nothing stored, another chain running.
TEST_F(Chains, RefusalsSayWhyAndSendNothing)
{
    using R = fx4::Refusal;
    const struct {
        const char *what;
        std::function<bool(LUnitSession &)> start;
        ChainKind kind;
        R why;
    } offline[] = {
        {"factory default", [](LUnitSession &s) { return s.StartFactoryDefault(); }, ChainKind::FactoryDefault, R::NotConnected},
        {"upload", [](LUnitSession &s) { return s.StartUpload(); }, ChainKind::Upload, R::NotConnected},
        {"download", [](LUnitSession &s) { return s.StartDownload(FileWithBlocks({0})); }, ChainKind::Download,
         R::NotConnected},
        {"recall", [](LUnitSession &s) { return s.StartRecall(3); }, ChainKind::Recall, R::NotConnected},
        {"store", [](LUnitSession &s) { return s.StartStore(0, QStringLiteral("X")); }, ChainKind::Store,
         R::NotConnected},
        {"lock", [](LUnitSession &s) { return s.SetLockPassword(QStringLiteral("1234")); }, ChainKind::Lock,
         R::NotConnected},
    };
    // Each start is refused with NotConnected and reports its own chain kind, although no chain
    // runs.
    for (const auto &c : offline) {
        EXPECT_FALSE(c.start(session)) << c.what;
        const ChainOutcome o = TakeOutcome();
        EXPECT_EQ(o.chain, c.kind) << c.what;
        EXPECT_EQ(o.end, ChainEnd::Refused) << c.what;
        EXPECT_EQ(o.refusal, c.why) << c.what;
        EXPECT_FALSE(session.ActiveChain()) << c.what;
    }
    // Refused starts never open a link.
    EXPECT_EQ(link, nullptr);

    GoOnline();
    // Sixteen zero flags mean the unit reports no stored preset, which is what makes the upload
    // refused below.
    link->Deliver(Reply(1, c::PresetList, QByteArray(16, '\0')));
    link->sent.clear();
    const struct {
        const char *what;
        std::function<bool(LUnitSession &)> start;
        R why;
    } online[] = {
        {"upload of a unit with no stored preset", [](LUnitSession &s) { return s.StartUpload(); }, R::NothingStored},
        {"store of a Chinese name", [](LUnitSession &s) { return s.StartStore(6, QStringLiteral("包廂7")); }, R::BadName},
        {"store of an 8-letter name", [](LUnitSession &s) { return s.StartStore(6, QStringLiteral("ABCDEFGH")); },
         R::BadName},
        {"store of a tab", [](LUnitSession &s) { return s.StartStore(6, QStringLiteral("a\tb")); }, R::BadName},
        {"lock with 3 characters", [](LUnitSession &s) { return s.SetLockPassword(QStringLiteral("123")); },
         R::BadPassword},
        {"recall of slot 20", [](LUnitSession &s) { return s.StartRecall(20); }, R::BadSlot},
    };
    for (const auto &c : online) {
        EXPECT_FALSE(c.start(session)) << c.what;
        const ChainOutcome o = TakeOutcome();
        EXPECT_EQ(o.end, ChainEnd::Refused) << c.what;
        EXPECT_EQ(o.refusal, c.why) << c.what;
    }
    // None of the refused starts put a frame on the link.
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_EQ(session.UserNames().at(6), QStringLiteral("Default")) << "a refused name is not shown either";

    // While one chain runs another is refused as busy; the running one goes on.
    ASSERT_TRUE(session.StartRecall(0));
    EXPECT_FALSE(session.StartFactoryDefault());
    ChainOutcome o = TakeOutcome();
    EXPECT_EQ(o.chain, ChainKind::FactoryDefault);
    EXPECT_EQ(o.refusal, R::Busy);
    EXPECT_EQ(session.ActiveChain(), ChainKind::Recall);
    Ack();
    EXPECT_EQ(link->LastSent(), Frame(1, c::CurrentPacket, {0}));
}

// A chain cut short says how: the unit fell silent, the line was lost, the user disconnected.
// The next session's first acknowledgement must not complete it (it would overwrite U03).
TEST_F(Chains, SessionEndInterruptsTheChainOnce)
{
    GoOnline();
    ASSERT_TRUE(session.StartStore(2, QStringLiteral("Live")));
    // NoReply ends the session. The store, still waiting on its name acknowledgement, is reported
    // as interrupted for slot 6.
    link->Report(fx4::linkstatus::NoReply);
    EXPECT_FALSE(session.IsOnline());
    ChainOutcome o = TakeOutcome();
    EXPECT_EQ(o.chain, ChainKind::Store);
    EXPECT_EQ(o.end, ChainEnd::Interrupted);
    EXPECT_EQ(o.interruption, fx4::Interruption::UnitSilent);
    EXPECT_EQ(o.slot, 6);
    GoOnline();
    // An acknowledgement in the new session must not resume the old store.
    Ack();
    EXPECT_TRUE(link->sent.isEmpty()) << "no code 33 in the new session";
    EXPECT_TRUE(outcomes.isEmpty());

    // An upload cut by a port failure: no longer active; a later packet reply is ignored.
    QByteArray flags(16, '\0');
    // Only U04 (index 3, slot 3 + 4 = 7) is marked stored, so the upload reads that one.
    flags[3] = char(0xFF);
    link->Deliver(Reply(1, c::PresetList, flags));
    ASSERT_TRUE(session.StartUpload());
    Ack();
    link->Report(fx4::linkstatus::PortFailed);
    o = TakeOutcome();
    EXPECT_EQ(o.chain, ChainKind::Upload);
    EXPECT_EQ(o.interruption, fx4::Interruption::LineLost);
    EXPECT_EQ(o.slot, 7) << "U04";
    EXPECT_FALSE(session.Upload().Active());
    GoOnline();
    // A packet reply in the new session must not revive the ended upload.
    link->Deliver(Reply(1, c::SlotPacket, QByteArray(1, '\0') + QByteArray(40, 'x')));
    EXPECT_TRUE(link->sent.isEmpty());

    // Disconnect by the user, and a cancel (fx4ctl on a signal).
    ASSERT_TRUE(session.StartRecall(4));
    // Clicking Connect while on line disconnects, which ends the chain as cancelled, the same as
    // CancelChain.
    session.ConnectClicked();
    o = TakeOutcome();
    EXPECT_EQ(o.interruption, fx4::Interruption::Cancelled);
    GoOnline();
    ASSERT_TRUE(session.StartRecall(4));
    session.CancelChain();
    o = TakeOutcome();
    EXPECT_EQ(o.interruption, fx4::Interruption::Cancelled);
    EXPECT_FALSE(session.ActiveChain());
}

TEST_F(Chains, DownloadReadsTheHeaderFirstAndMovesOnlyOnTheAwaitedPacket)
{
    GoOnline();
    const fx4::LUnitFile file = FileWithBlocks({3});
    ASSERT_TRUE(session.StartDownload(file));
    // The download first reads the unit's 18-byte header, before anything is written.
    EXPECT_EQ(link->LastSent(), Frame(1, c::ReadEeprom, {0, 0, 18}));
    link->Deliver(HeaderReply(file.header));
    EXPECT_EQ(FrameCode(link->LastSent()), c::WriteEeprom);
    Ack();
    ASSERT_EQ(FrameCode(link->LastSent()), c::Download);
    // Bytes 6 and 7 are the first two data bytes, after the five header bytes and the code. They
    // are 00 03 for a file whose only stored block is block 3.
    EXPECT_EQ(link->LastSent().mid(6, 2), QByteArray::fromHex("0003"));
    const qsizetype n = link->sent.size();
    link->Deliver(Reply(1, c::Download, QByteArray(1, char(5))));  // not the packet sent
    Ack();                                                          // nothing awaits one
    EXPECT_EQ(link->sent.size(), n);
    for (uint8_t p = 0; p < 7; ++p)
        link->Deliver(Reply(1, c::Download, QByteArray(1, char(p))));
    // Seven download replies, packets 0 to 6, complete block 3. The unit is then reset, and the
    // session goes off line within a second.
    EXPECT_EQ(link->LastSent(), Frame(1, c::McuReset));
    EXPECT_FALSE(session.BulkOperationActive());
    const ChainOutcome o = TakeOutcome();
    EXPECT_TRUE(o.Done());
    EXPECT_EQ(o.written, QVector<int>{3});
    EXPECT_TRUE(o.headerWritten);
    QTRY_VERIFY_WITH_TIMEOUT(!session.IsOnline(), 1000);
}

// A file whose header is not the unit's own (all 0xFF, another unit's) is not written unless the
// user says so; the outcome shows both headers.
TEST_F(Chains, DownloadWithAnotherUnitsHeaderIsRefusedUnlessReplaced)
{
    GoOnline();
    fx4::LUnitFile file = FileWithBlocks({0, 1});
    file.header.fill(0xFF);
    LUnitControl::Header own{};
    own.fill(0x21);
    ASSERT_TRUE(session.StartDownload(file));
    // The unit's header (0x21 bytes) differs from the file's (0xFF bytes), so the download stops
    // after the read.
    link->Deliver(HeaderReply(own));
    ChainOutcome o = TakeOutcome();
    EXPECT_EQ(o.end, ChainEnd::Refused);
    EXPECT_EQ(o.refusal, fx4::Refusal::HeaderDiffers);
    EXPECT_EQ(o.unitHeader, own);
    EXPECT_EQ(o.fileHeader, file.header);
    EXPECT_EQ(link->Frames(), QList<QByteArray>{Frame(1, c::ReadEeprom, {0, 0, 18})}) << "nothing written";
    EXPECT_FALSE(session.ActiveChain());

    link->sent.clear();
    // With the second argument true, the file's header is written anyway. The WriteEeprom data
    // from offset 3 is the file's 18 bytes of 0xFF.
    ASSERT_TRUE(session.StartDownload(file, true));
    link->Deliver(HeaderReply(own));
    ASSERT_EQ(FrameCode(link->LastSent()), c::WriteEeprom);
    EXPECT_EQ(FrameData(link->LastSent()).mid(3), QByteArray(18, char(0xFF)));
    EXPECT_TRUE(outcomes.isEmpty());
}

// Wherever a download stops, its outcome says what the unit holds: the slots written, the one
// part-written, the ones that still hold the old presets.
TEST_F(Chains, InterruptedDownloadSaysWhatTheUnitHolds)
{
    const fx4::LUnitFile file = FileWithBlocks({0, 1, 9, 15});
    const struct {
        const char *what;
        int packetsAcked;  // download packets the unit confirms before it falls silent (-2: none of the
                           // header read, -1: header read but not written)
        QVector<int> written;
        int incomplete;
        QVector<int> untouched;
        bool header;
    } cases[] = {
        {"while the header is read", -2, {}, -1, {0, 1, 9, 15}, false},
        {"while the header is written", -1, {}, -1, {0, 1, 9, 15}, false},
        {"after the header", 0, {}, 0, {1, 9, 15}, true},
        {"in U01's packet 3", 3, {}, 0, {1, 9, 15}, true},
        {"in U10's first packet", 14, {0, 1}, 9, {15}, true},
        {"in U16's last packet", 27, {0, 1, 9}, 15, {}, true},
    };
    // Each case reconnects, because the NoReply report ends the previous session.
    for (const auto &c : cases) {
        outcomes.clear();
        GoOnline();
        ASSERT_TRUE(session.StartDownload(file));
        if (c.packetsAcked >= -1)
            link->Deliver(HeaderReply(file.header));
        if (c.packetsAcked >= 0)
            Ack();
        // There are seven packets per block, with indexes 0 to 6 repeating. For 14, the replies
        // finish blocks 0 and 1, so U10 (block 9) is part-written and U16 untouched. For 27, four
        // blocks hold 28 packets and the last is still outstanding.
        for (int i = 0; i < c.packetsAcked; ++i)
            link->Deliver(Reply(1, c::Download, QByteArray(1, char(i % 7))));
        link->Report(fx4::linkstatus::NoReply);
        const ChainOutcome o = TakeOutcome();
        EXPECT_EQ(o.end, ChainEnd::Interrupted) << c.what;
        EXPECT_EQ(o.interruption, fx4::Interruption::UnitSilent) << c.what;
        EXPECT_EQ(o.written, c.written) << c.what;
        EXPECT_EQ(o.incomplete, c.incomplete) << c.what;
        EXPECT_EQ(o.untouched, c.untouched) << c.what;
        EXPECT_EQ(o.headerWritten, c.header) << c.what;
    }
    // Consecutive slots are joined into one range: indexes 0, 1 and 2 become U01-U03.
    EXPECT_EQ(fx4::UserSlotList({0, 1, 2, 9, 15}), QStringLiteral("U01-U03, U10, U16"));
}

TEST_F(Chains, RefusedFilesAndImagesNameTheValueAndSendNothing)
{
    GoOnline();
    LUnitControl::Image loud = GoodImage();
    const fx4::LParam *gain = nullptr;
    for (const fx4::LParam &p : fx4::PresetParameters())
        if (p.Key() == "main.gain")
            gain = &p;
    ASSERT_NE(gain, nullptr);
    // 255 goes at the gain's offset in the image, outside the range that the description below
    // reports.
    loud[gain->offset] = 255;
    fx4::LUnitFile slot3 = FileWithBlocks({2});
    // Slot bytes 3 and 20 fall outside the user slots 4..19, which is reported through
    // notUserSlot.
    slot3.blocks[2][0] = 3;
    fx4::LUnitFile slot20 = FileWithBlocks({15});
    slot20.blocks[15][0] = 20;
    const struct {
        const char *what;
        fx4::LUnitFile unit;
        int block, slot;
        bool notUserSlot;
        const char *key;
    } files[] = {
        {"slot byte 3", slot3, 2, 3, true, ""},
        {"slot byte 20", slot20, 15, 20, true, ""},
        {"gain byte 255", FileWithBlocks({4}, loud), 4, 8, false, "main.gain"},
    };
    // Each bad file is refused before anything is sent. The loud image in block 4 reports slot 4 +
    // 4 = 8 and the key of the bad value.
    for (const auto &f : files) {
        EXPECT_FALSE(session.StartDownload(f.unit)) << f.what;
        const ChainOutcome o = TakeOutcome();
        EXPECT_EQ(o.refusal, fx4::Refusal::BadFile) << f.what;
        EXPECT_EQ(o.problem.block, f.block) << f.what;
        EXPECT_EQ(o.problem.slot, f.slot) << f.what;
        EXPECT_EQ(o.problem.notUserSlot, f.notUserSlot) << f.what;
        EXPECT_EQ(o.problem.key, QString::fromLatin1(f.key)) << f.what;
        EXPECT_FALSE(session.Download().Active());
    }
    const auto problem = fx4::CheckUnitFile(files[2].unit);
    ASSERT_TRUE(problem);
    // Descriptions count blocks from 1, so block index 4 appears as block 5 (U05).
    EXPECT_EQ(fx4::DescribeImageProblem(*problem),
              QStringLiteral("block 5 (U05): main.gain has the value 255, outside its range %1 to %2")
                  .arg(gain->min)
                  .arg(gain->max));
    // A slot byte outside 4..19 is fine when the block holds no stored preset.
    fx4::LUnitFile unmarked = slot3;
    unmarked.blocks[2][1] = 0;
    EXPECT_FALSE(fx4::CheckUnitFile(unmarked));

    const std::string before = session.Model().PresetName();
    // A bad image is refused before the model changes: the name and the main gain keep their
    // previous values.
    EXPECT_FALSE(session.StartPresetLoad(loud));
    const ChainOutcome o = TakeOutcome();
    EXPECT_EQ(o.refusal, fx4::Refusal::BadImage);
    EXPECT_EQ(o.problem.key, QStringLiteral("main.gain"));
    EXPECT_EQ(o.problem.value, 255u);
    EXPECT_EQ(session.Model().PresetName(), before);
    EXPECT_EQ(session.Model().Gain(fx4::ChMain), fx4::kDefaultImage[gain->offset]);
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_FALSE(session.BulkOperationActive());
}

TEST_F(Chains, PresetLoadIsDoneWhenEveryCommandIsAcknowledged)
{
    GoOnline();
    QSignalSpy progress(&session, &LUnitSession::presetLoadProgress);
    QSignalSpy bulk(&session, &LUnitSession::bulkOperationChanged);
    QByteArray flags(16, '\0');
    // Marks U01 as stored.
    flags[0] = char(0xFF);
    link->Deliver(Reply(1, c::PresetList, flags));
    link->sent.clear();
    ASSERT_TRUE(session.StartPresetLoad(GoodImage()));
    // The preset load sends all 88 commands at once and then counts their acknowledgements.
    ASSERT_EQ(link->sent.size(), 88);
    EXPECT_FALSE(session.StartUpload());
    EXPECT_EQ(TakeOutcome().refusal, fx4::Refusal::Busy);
    // Progress is reported once at the start, with the total, 88, as the second argument.
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0][1].toInt(), 88);
    EXPECT_TRUE(session.BulkOperationActive());
    for (int i = 0; i < 87; ++i)
        Ack();
    EXPECT_TRUE(outcomes.isEmpty());
    Ack();
    const ChainOutcome o = TakeOutcome();
    EXPECT_TRUE(o.Done());
    EXPECT_EQ(o.acknowledged, 88);
    EXPECT_EQ(progress.last()[0].toInt(), 88);
    EXPECT_FALSE(session.BulkOperationActive());
    // bulkOperationChanged fires once when the load starts and once when it ends.
    ASSERT_EQ(bulk.size(), 2);
    EXPECT_EQ(session.Model().PresetName(), "Loaded ");
}

TEST_F(Chains, WorkingStatusSendsOnlyChanges)
{
    GoOnline();
    // Only a change is sent. A repeated value sends nothing, and neither does a change made while
    // controls are being updated.
    EXPECT_TRUE(session.SetWorkingStatus(1));
    EXPECT_FALSE(session.SetWorkingStatus(1));
    session.UpdatingControls() = true;
    EXPECT_FALSE(session.SetWorkingStatus(2));
    session.UpdatingControls() = false;
    EXPECT_FALSE(session.SetWorkingStatus(3));
    EXPECT_EQ(link->Frames(), QList<QByteArray>{Frame(1, c::WorkingStatus, {1})});
}

// A frame from sender 0 between the identity reply and the scan window closing left the editor
// "OnLine" without a link, and Connect did nothing any more.
TEST_F(Chains, EchoAfterIdentityKeepsTheSessionAndConnectWorksAgain)
{
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    GoOnline();
    // Frame() builds with sender 0, so this arrives as if the editor's own frame came back.
    link->Deliver(Frame(1, c::LockStatus));  // sender address 0
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 1000);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_TRUE(session.IsOnline());
    ASSERT_TRUE(session.HasLink());
    session.ConnectClicked();  // Disconnect
    EXPECT_FALSE(session.IsOnline());
    session.ConnectClicked();  // Connect
    // A second Connect opens a new link and starts scanning again.
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(session.IsScanning());
}

TEST_F(Chains, ConnectCaptionAfterAFailedScan)
{
    QSignalSpy captions(&session, &LUnitSession::connectCaptionChanged);
    // The caption flag is true while a scan runs and false again once the scan fails.
    session.ConnectClicked();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_TRUE(captions[0][0].toBool());
    link->Report(fx4::linkstatus::NoReply);
    QTRY_COMPARE_WITH_TIMEOUT(captions.size(), 2, 1000);
    EXPECT_FALSE(captions[1][0].toBool());
    EXPECT_FALSE(session.IsOnline());
}

TEST_F(Chains, UnlockAcceptedAndCancelled)
{
    GoOnline();
    QByteArray locked(6, '\0');
    locked[5] = 1;
    link->Deliver(Reply(1, c::LockStatus, locked));
    EXPECT_TRUE(session.UnitLocked());
    // A two-character password is refused, and nothing is sent.
    EXPECT_FALSE(session.SubmitPassword(QStringLiteral("12")));
    EXPECT_EQ(TakeOutcome().refusal, fx4::Refusal::BadPassword);
    EXPECT_TRUE(link->sent.isEmpty());

    // The answer arrives before the first check: acted on at that check, the list request 100 ms
    // later, and then the unlock is done.
    ASSERT_TRUE(session.SubmitPassword(QStringLiteral("ab1z")));
    // The password goes out uppercased.
    EXPECT_EQ(link->LastSent(), ToBytes(BuildFrame(CM_MCS_PASS_SUBMIT(1, 0, "AB1Z"))));
    link->Deliver(Reply(1, c::PassSubmit, QByteArray::fromHex("0001")));
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, 1000);
    const ChainOutcome o = TakeOutcome();
    EXPECT_EQ(o.chain, ChainKind::Unlock);
    EXPECT_TRUE(o.Done());
    // After the unlock the session reads the preset list again.
    EXPECT_EQ(link->LastSent(), Frame(1, c::PresetList));

    // Cancelling the unlock window disconnects with the release.
    link->sent.clear();
    // The release goes to broadcast address 0xFF, and the link still exists right after.
    session.CancelUnlock();
    EXPECT_FALSE(session.IsOnline());
    ASSERT_FALSE(link.isNull());
    EXPECT_EQ(link->LastSent(), Frame(0xFF, c::Release));
}

// Setting the lock is done only when the unit acknowledged the password; the session ends
// either way, at the acknowledgement or when the wait for it is over.
TEST_F(Chains, LockIsDoneOnlyWhenAcknowledged)
{
    LUnitSession::Timing t;
    t.releaseWaitMs = 20;
    t.releaseGraceMs = 20;
    // The unit's acknowledgement is awaited for at most 1500 ms; the 4000 ms wait below leaves
    // room for that and for the release.
    t.lockAckWaitMs = 1500;
    session.SetTiming(t);
    const struct {
        const char *what;
        int ackAfterMs;  // -1: never
        ChainEnd end;
    } cases[] = {
        {"acknowledged at once", 0, ChainEnd::Done},
        {"acknowledged after 250 ms", 250, ChainEnd::Done},
        {"never acknowledged", -1, ChainEnd::Failed},
    };
    for (const auto &c : cases) {
        outcomes.clear();
        GoOnline();
        // Created after GoOnline, so it counts only the SetLock frame and what follows.
        QSignalSpy sent(&session, &LUnitSession::frameSent);
        ASSERT_TRUE(session.SetLockPassword(QStringLiteral("q7z9")));
        // The password is sent uppercased as the SetLock data.
        EXPECT_EQ(link->LastSent(), Frame(1, c::SetLock, QByteArray("Q7Z9")));
        if (c.ackAfterMs >= 0) {
            QTest::qWait(c.ackAfterMs);
            Ack();
        }
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, 4000);
        const ChainOutcome o = TakeOutcome();
        EXPECT_EQ(o.chain, ChainKind::Lock) << c.what;
        EXPECT_EQ(o.end, c.end) << c.what;
        if (c.end == ChainEnd::Failed) {
            EXPECT_EQ(o.failure, fx4::Failure::NoAnswer) << c.what;
        }
        EXPECT_FALSE(session.IsOnline()) << c.what;
        // Whatever the end, the session releases the unit and goes off line, so SetLock and the
        // broadcast Release are the only two frames.
        ASSERT_EQ(sent.size(), 2) << c.what;
        EXPECT_EQ(sent[1][0].toByteArray(), Frame(0xFF, c::Release)) << c.what;
    }
}

}  // namespace
