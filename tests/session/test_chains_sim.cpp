// Preset operations, whole-unit transfer and the panel lock through the session, with the real
// serial link against fx4-sim on a pseudo-terminal.
#include "codes.h"
#include "commands.h"
#include "fakelink.h"
#include "factorypresets.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "presetfiles.h"
#include "simfixture.h"
#include "unitsimulator.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace c = fx4::code;

// Frames the unit received from the first one with this code on.
QList<QByteArray> FramesFrom(const QList<QByteArray> &frames, uint8_t code)
{
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (FrameCode(frames[i]) == code)
            return frames.mid(i);
    }
    return {};
}

// Number of frames the unit receives in a full read-out: probe, identity, lock status, list,
// current slot, 16 names, 7 packets.
constexpr int kReadOutFrames = 28;

// A simulator state with stored presets only in the given user slots, each named after its slot.
QString WriteSimState(const QTemporaryDir &dir, std::initializer_list<int> userIndexes,
                      const QString &name = QStringLiteral("unit.state"))
{
    UnitSimulator unit;
    for (int u = 0; u < fx4::sim::kUserSlots; ++u) {
        const bool keep = std::find(userIndexes.begin(), userIndexes.end(), u) != userIndexes.end();
        fx4::sim::Image image = fx4::sim::FactoryImage(u % 4);
        fx4::sim::SetImageName(image, QStringLiteral("Slot%1").arg(u + 1).toStdString());
        const fx4::sim::Record r = fx4::sim::MakeRecord(image, keep ? 0xFF : 0x00);
        for (int p = 0; p < fx4::sim::kPackets; ++p) {
            const auto bytes = fx4::sim::PacketOf(r, p);
            unit.Handle(CM_MCS_DOWNLOAD(1, uint8_t(p), uint8_t(u), bytes.data(), bytes.size()));
        }
    }
    const Bytes state = unit.SaveState();
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char *>(state.data()), qsizetype(state.size()));
    return path;
}

class ChainsSim : public testing::Test {
protected:
    void Start(const QStringList &simOptions)
    {
        sim = std::make_unique<SimProcess>(simOptions);
        ASSERT_TRUE(sim->Ok());
        session = std::make_unique<LUnitSession>();
        session->SetPreferredPorts({sim->Device()});
        session->SetSystemPortSource([] { return QStringList(); });
        session->SetEnterProgramFolder(false);
    }
    // Connects and waits for the end of the read-out.
    void Connect()
    {
        QSignalSpy shown(session.get(), &LUnitSession::modelChanged);
        session->ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return shown.size() >= 1; }, 10000));
        ASSERT_TRUE(session->IsOnline());
    }
    // Waits until the unit has received `count` more frames than `base`.
    bool WaitFrames(qsizetype count, int ms = 5000)
    {
        return WaitFor([&] { return sim->Frames('<').size() >= count; }, ms);
    }

    // The outcomes of the chains run on the current session.
    QList<fx4::ChainOutcome> &Outcomes()
    {
        if (m_watched != session.get()) {
            m_watched = session.get();
            m_outcomes.clear();
            QObject::connect(session.get(), &LUnitSession::chainFinished, session.get(),
                             [this](const fx4::ChainOutcome &o) { m_outcomes.append(o); });
        }
        return m_outcomes;
    }
    // Waits for the next outcome of this kind.
    std::optional<fx4::ChainOutcome> AwaitOutcome(fx4::ChainKind kind, int ms)
    {
        QList<fx4::ChainOutcome> &all = Outcomes();
        std::optional<fx4::ChainOutcome> found;
        WaitFor(
            [&] {
                for (const fx4::ChainOutcome &o : all)
                    if (o.chain == kind)
                        found = o;
                return found.has_value();
            },
            ms);
        return found;
    }

    QTemporaryDir tmp;  // outlives the simulator, which saves its state there
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<LUnitSession> session;

private:
    LUnitSession *m_watched = nullptr;
    QList<fx4::ChainOutcome> m_outcomes;
};

TEST_F(ChainsSim, StoreLiveIntoU03)
{
    Start({});
    Connect();
    QSignalSpy names(session.get(), &LUnitSession::userNameChanged);
    QSignalSpy shown(session.get(), &LUnitSession::presetShown);
    Outcomes();
    ASSERT_TRUE(session->StartStore(2, QStringLiteral("Live")));
    ASSERT_TRUE(WaitFor([&] { return FramesFrom(sim->Frames('<'), c::Store).size() == 1; }, 5000));
    const QList<QByteArray> tail = FramesFrom(sim->Frames('<'), c::PresetName);
    ASSERT_EQ(tail.size(), 2);
    EXPECT_EQ(FrameData(tail[0]).left(7), QByteArray("Live   "));
    EXPECT_EQ(FrameData(tail[0]).size(), 14);
    EXPECT_EQ(tail[1], Frame(1, c::Store, {6}));
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0][0].toInt(), 2);
    EXPECT_EQ(names[0][1].toString(), QStringLiteral("Live   "));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][0].toInt(), 6);
    EXPECT_TRUE(session->PresetExists()[2]);
    EXPECT_EQ(session->CurrentSlot(), 6);
    const auto stored = AwaitOutcome(fx4::ChainKind::Store, 2000);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Done());
    EXPECT_EQ(stored->slot, 6);

    // The unit keeps it: a new session reads U03 as stored with that name.
    session->ConnectClicked();
    ASSERT_FALSE(session->IsOnline());
    ASSERT_TRUE(WaitFor([&] { return !session->HasLink(); }, 2000));
    Connect();
    EXPECT_TRUE(session->PresetExists()[2]);
    EXPECT_EQ(session->UserNames().at(2), QStringLiteral("Live   "));
    EXPECT_EQ(session->CurrentSlot(), 6) << "the current-slot reply numbers U03 as slot 6";
    EXPECT_EQ(session->Model().PresetName(), "Live   ");
}

TEST_F(ChainsSim, RecallF02ReadsThePacketsBack)
{
    Start({});
    Connect();
    QSignalSpy shown(session.get(), &LUnitSession::modelChanged);
    const qsizetype before = sim->Frames('<').size();
    session->StartRecall(1);
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 5000));
    const QList<QByteArray> sent = sim->Frames('<').mid(before);
    QList<QByteArray> expected{Frame(1, c::Recall, {1})};
    for (uint8_t p = 0; p < 7; ++p)
        expected.append(Frame(1, c::CurrentPacket, {p}));
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(session->CurrentSlot(), 1);
    EXPECT_EQ(session->Model().PresetName(), "VOX2   ");
}

TEST_F(ChainsSim, UploadOfU02AndU10ThenDownloadOfItsFile)
{
    const QTemporaryDir &dir = tmp;
    Start({QStringLiteral("--state"), WriteSimState(dir, {1, 9})});
    Connect();
    Outcomes();
    QSignalSpy progress(session.get(), &LUnitSession::uploadProgress);
    QSignalSpy bulk(session.get(), &LUnitSession::bulkOperationChanged);
    const qsizetype before = sim->Frames('<').size();
    ASSERT_TRUE(session->StartUpload());
    EXPECT_TRUE(session->BulkOperationActive());
    const auto uploaded = AwaitOutcome(fx4::ChainKind::Upload, 10000);
    ASSERT_TRUE(uploaded && uploaded->Done());
    EXPECT_FALSE(session->BulkOperationActive());
    ASSERT_EQ(bulk.size(), 2);

    QList<QByteArray> expected{Frame(1, c::ReadEeprom, {0, 0, 18})};
    for (uint8_t slot : {5, 13}) {
        expected.append(Frame(1, c::SelectSlot, {slot}));
        for (uint8_t p = 0; p < 7; ++p)
            expected.append(Frame(1, c::SlotPacket, {p}));
    }
    EXPECT_EQ(sim->Frames('<').mid(before), expected);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first()[1].toInt(), 2);
    EXPECT_EQ(progress.last()[0].toInt(), 2);

    const QString path = dir.filePath(QStringLiteral("backup.unt"));
    ASSERT_TRUE(fx4::WriteUnitFile(path, session->UploadedUnit(), session->UploadedSlots()).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), qsizetype(fx4::kUnitFileSize));
    EXPECT_EQ(bytes.mid(16, 18), QByteArray(reinterpret_cast<const char *>(fx4::sim::DefaultHeader().data()), 18));
    for (int i = 0; i < 16; ++i) {
        const QByteArray block = bytes.mid(qsizetype(fx4::UnitBlockOffset(size_t(i))), 261);
        if (i == 1 || i == 9) {
            EXPECT_EQ(uint8_t(block.at(0)), i + 4) << i;
            EXPECT_EQ(uint8_t(block.at(1)), 0xFF) << i;
            EXPECT_EQ(block.mid(2, 7), QStringLiteral("Slot%1").arg(i + 1).leftJustified(7).toLatin1()) << i;
        } else {
            EXPECT_EQ(block, QByteArray(261, char(0x64))) << i;
        }
    }

    // The file goes into a unit that has other presets: its header read and written, 7 packets
    // for user index 1 and 7 for user index 9 (the last of each with 20 bytes), the controller
    // reset, off line. The simulated units share their header, so no question arises.
    const fx4::LUnitRead read = fx4::ReadUnitFile(path);
    ASSERT_TRUE(read.result.ok);
    session->Shutdown();
    // The unit restarts at once after the controller reset, so that it can be read again below.
    Start({QStringLiteral("--reset-time"), QStringLiteral("0")});
    Connect();
    Outcomes();
    QSignalSpy online(session.get(), &LUnitSession::onlineChanged);
    const qsizetype start = sim->Frames('<').size();
    ASSERT_TRUE(session->StartDownload(read.unit));
    EXPECT_TRUE(session->BulkOperationActive());
    const auto downloaded = AwaitOutcome(fx4::ChainKind::Download, 10000);
    ASSERT_TRUE(downloaded && downloaded->Done());
    EXPECT_EQ(downloaded->written, (QVector<int>{1, 9}));
    ASSERT_TRUE(WaitFor([&] { return online.size() == 1; }, 2000)) << "the session ends after a download";
    EXPECT_FALSE(session->IsOnline());
    EXPECT_FALSE(session->BulkOperationActive());
    const QList<QByteArray> sent = sim->Frames('<').mid(start + 1);
    ASSERT_GE(sent.size(), 16);
    EXPECT_EQ(sim->Frames('<').at(start), Frame(1, c::ReadEeprom, {0, 0, 18}));
    EXPECT_EQ(sent[0], Frame(1, c::WriteEeprom, QByteArray::fromHex("000012") + bytes.mid(16, 18)));
    for (int i = 0; i < 14; ++i) {
        const QByteArray &frame = sent[1 + i];
        ASSERT_EQ(FrameCode(frame), c::Download) << i;
        const QByteArray data = FrameData(frame);
        EXPECT_EQ(uint8_t(data.at(0)), i % 7) << i;
        EXPECT_EQ(uint8_t(data.at(1)), i < 7 ? 1 : 9) << i;
        EXPECT_EQ(data.size(), 2 + (i % 7 == 6 ? 20 : 40)) << i;
        const int block = i < 7 ? 1 : 9;
        const qsizetype from = qsizetype(fx4::UnitBlockOffset(size_t(block))) + 1 + (i % 7) * 40;
        EXPECT_EQ(data.mid(2), bytes.mid(from, data.size() - 2)) << i;
    }
    EXPECT_EQ(sent[15], Frame(1, fx4::code::McuReset));

    // The unit holds them: U02 and U10 carry the file's names; U01 (stored before) stays.
    ASSERT_TRUE(WaitFor([&] { return !session->HasLink(); }, 2000));
    Connect();
    EXPECT_EQ(session->UserNames().at(1), QStringLiteral("Slot2  "));
    EXPECT_EQ(session->UserNames().at(9), QStringLiteral("Slot10 "));
    EXPECT_TRUE(session->PresetExists()[0]);
}

TEST_F(ChainsSim, DownloadOfAFileWithoutStoredBlockWritesOnlyTheHeader)
{
    Start({});
    Connect();
    fx4::LUnitFile unit;
    unit.header = fx4::sim::DefaultHeader();
    for (auto &b : unit.blocks)
        b.fill(0x64);
    Outcomes();
    QSignalSpy progress(session.get(), &LUnitSession::downloadProgressChanged);
    const qsizetype start = sim->Frames('<').size();
    ASSERT_TRUE(session->StartDownload(unit));
    const auto downloaded = AwaitOutcome(fx4::ChainKind::Download, 5000);
    ASSERT_TRUE(downloaded && downloaded->Done());
    EXPECT_TRUE(downloaded->written.isEmpty());
    ASSERT_TRUE(WaitFrames(start + 3));
    const QList<QByteArray> sent = sim->Frames('<').mid(start);
    ASSERT_GE(sent.size(), 3);
    EXPECT_EQ(FrameCode(sent[0]), c::ReadEeprom);
    EXPECT_EQ(FrameCode(sent[1]), c::WriteEeprom);
    EXPECT_EQ(sent[2], Frame(1, c::McuReset));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last()[0].toInt(), 16);
    EXPECT_EQ(progress.last()[1].toInt(), 16);
}

TEST_F(ChainsSim, UnlockAcceptedWrongAndTimedOut)
{
    // Accepted (typed in lower case, sent in upper case): the read-out goes on.
    Start({QStringLiteral("--locked"), QStringLiteral("AB12")});
    QSignalSpy prompt(session.get(), &LUnitSession::lockPromptRequested);
    QSignalSpy shown(session.get(), &LUnitSession::modelChanged);
    QList<fx4::ChainOutcome> &outcomes = Outcomes();
    session->ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return prompt.size() == 1; }, 10000));
    EXPECT_TRUE(session->UnitLocked());
    EXPECT_TRUE(session->SubmitPassword(QStringLiteral("XXXX")));
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }, 2000));
    EXPECT_EQ(outcomes[0].failure, fx4::Failure::WrongPassword);
    EXPECT_TRUE(session->IsOnline());
    EXPECT_EQ(shown.size(), 0);
    EXPECT_TRUE(session->SubmitPassword(QStringLiteral("ab12")));
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 5000));
    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_TRUE(outcomes[1].Done());
    EXPECT_FALSE(session->UnitLocked());
    EXPECT_TRUE(sim->Frames('<').contains(Frame(1, c::PassSubmit, QByteArray("\0AB12", 5))));

    // No answer to the password: four checks, then off line.
    Start({QStringLiteral("--locked"), QStringLiteral("AB12"), QStringLiteral("--mute-after"), QStringLiteral("3")});
    QSignalSpy prompt2(session.get(), &LUnitSession::lockPromptRequested);
    Outcomes();
    session->ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return prompt2.size() == 1; }, 10000));
    ASSERT_TRUE(session->SubmitPassword(QStringLiteral("AB12")));
    const auto timedOut = AwaitOutcome(fx4::ChainKind::Unlock, 2000);
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->failure, fx4::Failure::NoAnswer);
    EXPECT_FALSE(session->IsOnline());
    EXPECT_TRUE(WaitFor([&] { return !session->HasLink(); }, 2000));
}

// The unit takes the password but never acknowledges it: the session ends all the same, and the
// lock is not called done.
TEST_F(ChainsSim, LockSetupDisconnectsWithoutAnAnswerAndFails)
{
    Start({QStringLiteral("--mute-after"), QString::number(kReadOutFrames)});
    Connect();
    QList<fx4::ChainOutcome> &outcomes = Outcomes();
    EXPECT_FALSE(session->SetLockPassword(QStringLiteral("123")));
    EXPECT_FALSE(session->SetLockPassword(QStringLiteral("12\u00e94")));
    outcomes.clear();
    ASSERT_TRUE(session->SetLockPassword(QStringLiteral("q7z9")));
    const auto locked = AwaitOutcome(fx4::ChainKind::Lock, 1000);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->end, fx4::ChainEnd::Failed);
    EXPECT_EQ(locked->failure, fx4::Failure::NoAnswer);
    EXPECT_FALSE(session->IsOnline());
    ASSERT_TRUE(WaitFor([&] { return sim->Frames('<').size() > kReadOutFrames; }, 2000));
    EXPECT_EQ(sim->Frames('<').at(kReadOutFrames), Frame(1, c::SetLock, QByteArray("Q7Z9")));
}

// The unit stops answering, or hangs up, in the middle of a transfer: the session goes off line,
// the chain ends with a message naming the preset, nothing is kept as an upload.
class TransferCutShort : public ChainsSim, public testing::WithParamInterface<std::tuple<const char *, bool>> {};

TEST_P(TransferCutShort, OffLineWithMessageNamingThePreset)
{
    const auto [fault, upload] = GetParam();
    const QTemporaryDir &dir = tmp;
    const QString state = WriteSimState(dir, {1, 4, 9});
    // Upload: header (1), select U02 (1), its 7 packets, select U05 (1), 3 of its packets.
    // Download of three blocks: header read and written (2), U02's 7 packets, 2 packets of U05.
    const int after = kReadOutFrames + (upload ? 1 + 1 + 7 + 1 + 3 : 2 + 7 + 2);
    fx4::LUnitFile file;
    for (int u = 0; u < 16; ++u) {
        auto &b = file.blocks[size_t(u)];
        b.fill(0x64);
        if (u == 1 || u == 4 || u == 9) {
            b[0] = uint8_t(u + 4);
            const fx4::sim::Record r = fx4::sim::MakeRecord(fx4::sim::FactoryImage(1), 0xFF);
            file.header = fx4::sim::DefaultHeader();
            std::copy(r.begin(), r.end(), b.begin() + 1);
        }
    }
    Start({QStringLiteral("--state"), state, QString::fromLatin1(fault), QString::number(after)});
    Connect();
    QList<fx4::ChainOutcome> &outcomes = Outcomes();
    QSignalSpy bulk(session.get(), &LUnitSession::bulkOperationChanged);
    QSignalSpy answering(session.get(), &LUnitSession::unitAnswering);
    ASSERT_TRUE(upload ? session->StartUpload() : session->StartDownload(file));
    // A silent unit is given up after the link's resends and waits (about 14 s at 2000 ms), but
    // said to be silent after the first reply time-out.
    ASSERT_TRUE(WaitFor([&] { return !outcomes.isEmpty(); }, 25000));
    ASSERT_EQ(outcomes.size(), 1);
    const fx4::ChainOutcome &o = outcomes[0];
    EXPECT_FALSE(session->IsOnline());
    EXPECT_FALSE(session->BulkOperationActive());
    ASSERT_EQ(bulk.size(), 2);
    EXPECT_FALSE(bulk[1][0].toBool());
    EXPECT_EQ(o.chain, upload ? fx4::ChainKind::Upload : fx4::ChainKind::Download);
    EXPECT_EQ(o.end, fx4::ChainEnd::Interrupted);
    const bool silent = fault[2] == 'm';
    EXPECT_EQ(o.interruption, silent ? fx4::Interruption::UnitSilent : fx4::Interruption::LineLost);
    if (silent) {
        ASSERT_FALSE(answering.isEmpty());
        EXPECT_FALSE(answering[0][0].toBool());
    }
    EXPECT_EQ(o.slot, 8) << "U05";
    if (!upload) {
        // U02 written, U05 part-written, U10 untouched.
        EXPECT_EQ(o.written, QVector<int>{1});
        EXPECT_EQ(o.incomplete, 4);
        EXPECT_EQ(o.untouched, QVector<int>{9});
    }
    EXPECT_FALSE(session->ActiveChain());
    // The unit was released although it stopped answering: the release went out in place of the
    // unanswered request.
    if (silent) {
        const QByteArray release = Frame(0xFF, c::Release);
        EXPECT_TRUE(WaitFor([&] { return !sim->Frames('<').isEmpty() && sim->Frames('<').last() == release; }, 2000));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferCutShort,
                         testing::Combine(testing::Values("--hangup-after", "--mute-after"), testing::Bool()),
                         [](const testing::TestParamInfo<TransferCutShort::ParamType> &info) {
                             const std::string fault = std::get<0>(info.param)[2] == 'h' ? "HangUp" : "Silent";
                             return fault + (std::get<1>(info.param) ? "Upload" : "Download");
                         });

}  // namespace
