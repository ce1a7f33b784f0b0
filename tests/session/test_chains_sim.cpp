// Preset operations, whole-unit transfer and the panel lock through the session, with the real
// serial link against fx4-sim on a pseudo-terminal.
#include "codes.h"
#include "commands.h"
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

namespace {

namespace c = fx4::code;

QByteArray Frame(uint8_t address, uint8_t code, const QByteArray &data = {})
{
    LCmd cmd(address, code);
    cmd.data.assign(data.begin(), data.end());
    const Bytes b = BuildFrame(cmd);
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

QByteArray Frame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> data)
{
    return Frame(address, code, QByteArray(reinterpret_cast<const char *>(std::data(data)), qsizetype(data.size())));
}

uint8_t FrameCode(const QByteArray &frame)
{
    return frame.size() > 5 ? uint8_t(frame.at(5)) : 0;
}

QByteArray FrameData(const QByteArray &frame)
{
    // 0x10 0x02, sender, addressee, length, code, data, 0x10 0x03, checksum.
    return frame.size() >= 9 ? frame.mid(6, frame.size() - 9) : QByteArray();
}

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

    QTemporaryDir tmp;  // outlives the simulator, which saves its state there
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<LUnitSession> session;
};

TEST_F(ChainsSim, StoreLiveIntoU03)
{
    Start({});
    Connect();
    QSignalSpy names(session.get(), &LUnitSession::userNameChanged);
    QSignalSpy shown(session.get(), &LUnitSession::presetShown);
    QSignalSpy stored(session.get(), &LUnitSession::presetStored);
    session->StartStore(2, QStringLiteral("Live"));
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
    ASSERT_TRUE(WaitFor([&] { return stored.size() == 1; }, 2000));
    EXPECT_EQ(stored[0][0].toInt(), 6);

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
    QSignalSpy finished(session.get(), &LUnitSession::uploadFinished);
    QSignalSpy progress(session.get(), &LUnitSession::uploadProgress);
    QSignalSpy bulk(session.get(), &LUnitSession::bulkOperationChanged);
    const qsizetype before = sim->Frames('<').size();
    ASSERT_TRUE(session->StartUpload());
    EXPECT_TRUE(session->BulkOperationActive());
    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }, 10000));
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

    // The file goes into a unit that has other presets: header, 7 packets for user index 1 and
    // 7 for user index 9 (the last of each with 20 bytes), the controller reset, off line.
    const fx4::LUnitRead read = fx4::ReadUnitFile(path);
    ASSERT_TRUE(read.result.ok);
    session->Shutdown();
    // The unit restarts at once after the controller reset, so that it can be read again below.
    Start({QStringLiteral("--reset-time"), QStringLiteral("0")});
    Connect();
    QSignalSpy downloaded(session.get(), &LUnitSession::downloadFinished);
    QSignalSpy online(session.get(), &LUnitSession::onlineChanged);
    const qsizetype start = sim->Frames('<').size();
    ASSERT_TRUE(session->StartDownload(read.unit));
    EXPECT_TRUE(session->BulkOperationActive());
    ASSERT_TRUE(WaitFor([&] { return downloaded.size() == 1; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return online.size() == 1; }, 2000)) << "the session ends after a download";
    EXPECT_FALSE(session->IsOnline());
    EXPECT_FALSE(session->BulkOperationActive());
    const QList<QByteArray> sent = sim->Frames('<').mid(start);
    ASSERT_GE(sent.size(), 16);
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
    unit.header.fill(0x11);
    for (auto &b : unit.blocks)
        b.fill(0x64);
    QSignalSpy downloaded(session.get(), &LUnitSession::downloadFinished);
    QSignalSpy progress(session.get(), &LUnitSession::downloadProgressChanged);
    const qsizetype start = sim->Frames('<').size();
    ASSERT_TRUE(session->StartDownload(unit));
    ASSERT_TRUE(WaitFor([&] { return downloaded.size() == 1; }, 5000));
    ASSERT_TRUE(WaitFrames(start + 2));
    const QList<QByteArray> sent = sim->Frames('<').mid(start);
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(FrameCode(sent[0]), c::WriteEeprom);
    EXPECT_EQ(sent[1], Frame(1, c::McuReset));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last()[0].toInt(), 16);
    EXPECT_EQ(progress.last()[1].toInt(), 16);
}

TEST_F(ChainsSim, UnlockAcceptedWrongAndTimedOut)
{
    // Accepted (typed in lower case, sent in upper case): the read-out goes on.
    Start({QStringLiteral("--locked"), QStringLiteral("AB12")});
    QSignalSpy prompt(session.get(), &LUnitSession::lockPromptRequested);
    QSignalSpy refused(session.get(), &LUnitSession::unlockRefused);
    QSignalSpy accepted(session.get(), &LUnitSession::unlockAccepted);
    QSignalSpy shown(session.get(), &LUnitSession::modelChanged);
    session->ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return prompt.size() == 1; }, 10000));
    EXPECT_TRUE(session->UnitLocked());
    EXPECT_TRUE(session->SubmitPassword(QStringLiteral("XXXX")));
    ASSERT_TRUE(WaitFor([&] { return refused.size() == 1; }, 2000));
    EXPECT_TRUE(session->IsOnline());
    EXPECT_EQ(shown.size(), 0);
    EXPECT_TRUE(session->SubmitPassword(QStringLiteral("ab12")));
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 5000));
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_FALSE(session->UnitLocked());
    EXPECT_TRUE(sim->Frames('<').contains(Frame(1, c::PassSubmit, QByteArray("\0AB12", 5))));

    // No answer to the password: four checks, then off line.
    Start({QStringLiteral("--locked"), QStringLiteral("AB12"), QStringLiteral("--mute-after"), QStringLiteral("3")});
    QSignalSpy prompt2(session.get(), &LUnitSession::lockPromptRequested);
    QSignalSpy timedOut(session.get(), &LUnitSession::unlockTimedOut);
    session->ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return prompt2.size() == 1; }, 10000));
    ASSERT_TRUE(session->SubmitPassword(QStringLiteral("AB12")));
    ASSERT_TRUE(WaitFor([&] { return timedOut.size() == 1; }, 2000));
    EXPECT_FALSE(session->IsOnline());
    EXPECT_TRUE(WaitFor([&] { return !session->HasLink(); }, 2000));
}

TEST_F(ChainsSim, LockSetupDisconnectsWithoutAnAnswer)
{
    Start({QStringLiteral("--mute-after"), QString::number(kReadOutFrames)});
    Connect();
    QSignalSpy lockSet(session.get(), &LUnitSession::lockSet);
    EXPECT_FALSE(session->SetLockPassword(QStringLiteral("123")));
    EXPECT_FALSE(session->SetLockPassword(QStringLiteral("12\u00e94")));
    ASSERT_TRUE(session->SetLockPassword(QStringLiteral("q7z9")));
    ASSERT_TRUE(WaitFor([&] { return lockSet.size() == 1; }, 1000));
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
    // Download of three blocks: header (1), U02's 7 packets, 2 packets of U05.
    const int after = kReadOutFrames + (upload ? 1 + 1 + 7 + 1 + 3 : 1 + 7 + 2);
    fx4::LUnitFile file;
    for (int u = 0; u < 16; ++u) {
        auto &b = file.blocks[size_t(u)];
        b.fill(0x64);
        if (u == 1 || u == 4 || u == 9) {
            b[0] = uint8_t(u + 4);
            const fx4::sim::Record r = fx4::sim::MakeRecord(fx4::sim::FactoryImage(1), 0xFF);
            std::copy(r.begin(), r.end(), b.begin() + 1);
        }
    }
    Start({QStringLiteral("--state"), state, QString::fromLatin1(fault), QString::number(after)});
    Connect();
    QSignalSpy failed(session.get(), &LUnitSession::chainFailed);
    QSignalSpy uploaded(session.get(), &LUnitSession::uploadFinished);
    QSignalSpy downloaded(session.get(), &LUnitSession::downloadFinished);
    QSignalSpy bulk(session.get(), &LUnitSession::bulkOperationChanged);
    ASSERT_TRUE(upload ? session->StartUpload() : session->StartDownload(file));
    // A silent unit is given up after the link's resends and waits (about 14 s at 2000 ms).
    ASSERT_TRUE(WaitFor([&] { return failed.size() == 1; }, 25000));
    EXPECT_FALSE(session->IsOnline());
    EXPECT_FALSE(session->BulkOperationActive());
    ASSERT_EQ(bulk.size(), 2);
    EXPECT_FALSE(bulk[1][0].toBool());
    const QString message = failed[0][0].toString();
    EXPECT_TRUE(message.contains(QStringLiteral("U05"))) << message.toStdString();
    EXPECT_TRUE(message.contains(upload ? QStringLiteral("upload") : QStringLiteral("download")))
        << message.toStdString();
    EXPECT_EQ(uploaded.size(), 0);
    EXPECT_EQ(downloaded.size(), 0);
    EXPECT_EQ(session->PendingOperation(), LUnitSession::PendingNone);
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferCutShort,
                         testing::Combine(testing::Values("--hangup-after", "--mute-after"), testing::Bool()),
                         [](const testing::TestParamInfo<TransferCutShort::ParamType> &info) {
                             const std::string fault = std::get<0>(info.param)[2] == 'h' ? "HangUp" : "Silent";
                             return fault + (std::get<1>(info.param) ? "Upload" : "Download");
                         });

}  // namespace
