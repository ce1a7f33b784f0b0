// The session fuzz driver: a scripted unit on a recording link, one session per input.
#include "sessionfuzz.h"

#include "codes.h"
#include "commands.h"
#include "fakelink.h"
#include "llink.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "presetfiles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <array>
#include <cstdlib>
#include <functional>

namespace {

// Every frame the session builds is complete, sent from address 0 and parses back; anything
// else ends the run.
void CheckFrame(const QByteArray &frame)
{
    const auto *b = reinterpret_cast<const uint8_t *>(frame.constData());
    const std::size_t n = std::size_t(frame.size());
    if (n < fx4::kFrameOverhead || n > fx4::kMaxFrame || n != fx4::FrameSizeFromHeader({b, n}) || b[2] != 0
        || !LCmd::Parse({b, n}))
        std::abort();
}

// Reads the script; past its end every read gives 0.
class Script {
public:
    Script(const uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QByteArray Take(std::size_t n)
    {
        n = std::min(n, m_size - std::min(m_at, m_size));
        QByteArray b(reinterpret_cast<const char *>(m_data + m_at), qsizetype(n));
        m_at += n;
        return b;
    }

private:
    const uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Reply codes the session acts on, and a few it must ignore.
constexpr std::array<uint8_t, 18> kReplyCodes = {
    fx4::code::Ack,         fx4::code::Probe,     fx4::code::Identity,  fx4::code::CurrentSlot,
    fx4::code::ReadEeprom,  fx4::code::PresetList, fx4::code::CurrentPacketReply, fx4::code::Download,
    fx4::code::SlotPacket,  fx4::code::Name,      fx4::code::LockStatus, fx4::code::PassSubmit,
    fx4::code::Levels,      fx4::code::KeepAlive, fx4::code::Release,   fx4::code::Store,
    0x00,                   0xFF};

struct Fixture {
    LUnitSession session;
    QPointer<FakeLink> link;  // the last link the session opened
    int framesSent = 0;

    Fixture()
    {
        QObject::connect(&session, &LUnitSession::frameSent, [this] { ++framesSent; });
        session.SetEnterProgramFolder(false);
        session.SetSystemPortSource([] { return QStringList(); });
        session.SetPreferredPorts({QStringLiteral("fuzzA"), QStringLiteral("fuzzB")});
        session.SetLinkFactory([this](const QString &, QObject *parent) -> LLink * {
            link = new FakeLink(parent);
            link->waiting = 0;
            link->onSend = CheckFrame;
            return link;
        });
        LUnitSession::Timing t;
        t.comScanMs = t.disconnectMs = t.lockPromptMs = t.scanNextMs = 0;
        t.releaseWaitMs = t.releaseGraceMs = 0;
        session.SetTiming(t);
    }

    void Deliver(const QByteArray &frame)
    {
        if (link)
            link->Deliver(frame);
    }
    void GoOnline()
    {
        session.ConnectClicked();
        Deliver(Reply(1, fx4::code::Probe, {}));
        Deliver(Reply(1, fx4::code::Identity, QByteArrayLiteral("4CH DEDADOVU V870 FUZZ")));
    }
    void ReadOut()
    {
        GoOnline();
        Deliver(Reply(1, fx4::code::LockStatus, QByteArray(6, '\0')));
        Deliver(Reply(1, fx4::code::PresetList, QByteArray(16, '\xFF')));
        Deliver(Reply(1, fx4::code::CurrentSlot, QByteArray(1, '\x06')));
        for (int n = 0; n < 16; ++n)
            Deliver(Reply(1, fx4::code::Name, QByteArray(1, char(n)) + "Fuzzed "));
        for (int p = 0; p < 7; ++p)
            Deliver(Reply(1, fx4::code::CurrentPacketReply, QByteArray(1, char(p)) + QByteArray(40, '\x11')));
    }
};

// A whole-unit file the download accepts: every block stored, holding the default settings.
fx4::LUnitFile ValidUnitFile()
{
    fx4::LUnitFile unit;
    unit.header.fill(0x5A);
    for (std::size_t i = 0; i < unit.blocks.size(); ++i) {
        auto &b = unit.blocks[i];
        b.fill(0);
        b[0] = uint8_t(4 + i);
        b[1] = LUnitControl::kStoredMarker;
        std::copy(fx4::kDefaultImage.begin(), fx4::kDefaultImage.end(), b.begin() + 2);
    }
    return unit;
}

void Turn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The states a session is put in before the script runs.
const std::function<void(Fixture &)> kStates[] = {
    [](Fixture &f) { f.session.ConnectClicked(); },  // scanning: probe outstanding
    [](Fixture &f) {                                  // identity requested
        f.session.ConnectClicked();
        f.Deliver(Reply(1, fx4::code::Probe, {}));
    },
    [](Fixture &f) { f.GoOnline(); },  // reading out: lock status requested
    [](Fixture &f) {                   // part-way through the names
        f.GoOnline();
        f.Deliver(Reply(1, fx4::code::LockStatus, QByteArray(6, '\0')));
        f.Deliver(Reply(1, fx4::code::PresetList, QByteArray(16, '\0')));
        f.Deliver(Reply(1, fx4::code::CurrentSlot, QByteArray(1, '\x13')));
    },
    [](Fixture &f) {  // locked: lock prompt pending
        f.GoOnline();
        f.Deliver(Reply(1, fx4::code::LockStatus, QByteArray(5, '\0') + '\x01'));
    },
    [](Fixture &f) { f.ReadOut(); },  // idle on line
    // Each chain a step in: the recall and the factory reset reading back, the store's name taken.
    [](Fixture &f) { f.ReadOut(); f.session.StartRecall(2); f.Deliver(Reply(1, fx4::code::Ack, {})); },
    [](Fixture &f) { f.ReadOut(); f.session.StartStore(5, QStringLiteral("Fz")); f.Deliver(Reply(1, fx4::code::Ack, {})); },
    [](Fixture &f) { f.ReadOut(); f.session.StartFactoryDefault(); f.Deliver(Reply(1, fx4::code::Ack, {})); },
    [](Fixture &f) {  // a download whose header differs from the unit's, written all the same
        f.ReadOut();
        f.session.StartDownload(ValidUnitFile(), true);
        f.Deliver(Reply(1, fx4::code::ReadEeprom, QByteArray(18, '\x02')));
    },
    [](Fixture &f) {  // a download refused for its header
        f.ReadOut();
        f.session.StartDownload(ValidUnitFile());
        f.Deliver(Reply(1, fx4::code::ReadEeprom, QByteArray(18, '\x02')));
    },
    [](Fixture &f) {  // off line again after a session
        f.ReadOut();
        f.session.GoOffline();
    },
    // Each chain running, started as the windows and fx4ctl start it.
    [](Fixture &f) { f.ReadOut(); f.session.StartRecall(13); },
    [](Fixture &f) { f.ReadOut(); f.session.StartStore(2, QStringLiteral("Live")); },
    [](Fixture &f) { f.ReadOut(); f.session.StartFactoryDefault(); },
    [](Fixture &f) { f.ReadOut(); f.session.StartPresetLoad(fx4::kDefaultImage); },
    [](Fixture &f) { f.ReadOut(); f.session.StartUpload(); },
    [](Fixture &f) { f.ReadOut(); f.session.StartDownload(ValidUnitFile()); },
    [](Fixture &f) {  // upload part-way: header in, first slot selected
        f.ReadOut();
        f.session.StartUpload();
        f.Deliver(Reply(1, fx4::code::ReadEeprom, QByteArray(18, '\x01')));
        f.Deliver(Reply(1, fx4::code::Ack, QByteArray(1, '\x01')));
    },
    [](Fixture &f) {  // download part-way: header read and acknowledged, first packet out
        f.ReadOut();
        f.session.StartDownload(ValidUnitFile());
        f.Deliver(Reply(1, fx4::code::ReadEeprom, QByteArray(18, '\x5A')));
        f.Deliver(Reply(1, fx4::code::Ack, QByteArray(1, '\x01')));
        f.Deliver(Reply(1, fx4::code::Download, QByteArray(1, '\0')));
    },
    [](Fixture &f) {  // locked, password submitted, result awaited
        f.GoOnline();
        f.Deliver(Reply(1, fx4::code::LockStatus, QByteArray(5, '\0') + '\x01'));
        Turn();
        f.session.SubmitPassword(QStringLiteral("7593"));
    },
    [](Fixture &f) { f.ReadOut(); f.session.SetLockPassword(QStringLiteral("1234")); },
    [](Fixture &f) { f.ReadOut(); f.session.SetWorkingStatus(1); },
};

void RunScript(Fixture &f, Script &s)
{
    while (!s.AtEnd()) {
        const uint8_t op = s.Byte();
        switch (op % 10) {
        case 0: case 1: case 2: case 3: case 4: {  // a well-formed reply
            const uint8_t sender = (op & 0x80) ? 0 : uint8_t(1 + s.Byte() % 3);
            const uint8_t c = kReplyCodes[s.Byte() % kReplyCodes.size()];
            const uint8_t len = s.Byte();
            f.Deliver(Reply(sender, c, s.Take(len & 0x40 ? len : len % 48)));
            break;
        }
        case 5: {  // any bytes as a frame, with a proper length byte now and then
            QByteArray raw = s.Take(s.Byte());
            if ((op & 0x40) && raw.size() >= int(fx4::kHeaderSize))
                raw[4] = char(raw.size() - int(fx4::kFrameOverhead));
            f.Deliver(raw);
            break;
        }
        case 6:
            if (f.link)
                f.link->Report(s.Byte() % 7);
            break;
        case 7:
            if (f.link)
                f.link->Overdue(op & 0x10);
            Turn();
            break;
        case 8:
            Turn();
            break;
        case 9:  // what a user or a command may do meanwhile
            switch (s.Byte() % 16) {
            case 0: f.session.ConnectClicked(); break;
            case 1: f.session.GoOffline(); break;
            case 2: f.session.ScanWindowClosed(); break;
            case 3: f.session.CancelChain(); break;
            case 4: f.session.SendCmd(CM_MCS_CMD(f.session.UnitAddress(), fx4::code::Recall, s.Byte()), true); break;
            case 5: f.session.StartScan(); break;
            case 6: f.session.StartRecall(s.Byte() % 20); break;
            case 7: f.session.StartStore(s.Byte() % 16, QStringLiteral("Fz")); break;
            case 8: f.session.StartUpload(); break;
            case 9: f.session.StartDownload(ValidUnitFile()); break;
            case 10: f.session.SubmitPassword(QStringLiteral("7593")); break;
            case 11: f.session.CancelUnlock(); break;
            case 12: f.session.StartPresetLoad(fx4::kDefaultImage); break;
            case 13: f.session.SetLockPassword(QStringLiteral("1234")); break;
            case 14: f.session.StartFactoryDefault(); break;
            default: f.session.StartDownload(ValidUnitFile(), true); break;
            }
            break;
        }
    }
}

}  // namespace

namespace fx4fuzz {

int SessionStateCount()
{
    return int(std::size(kStates));
}

int RunSessionInput(const uint8_t *data, std::size_t size)
{
    Script script(data, size);
    int sent = 0;
    {
        Fixture f;
        kStates[script.Byte() % std::size(kStates)](f);
        Turn();
        RunScript(f, script);
        Turn();
        f.session.Shutdown();
        // A session that has ended runs no chain and no transfer.
        if (f.session.ActiveChain() || f.session.BulkOperationActive())
            std::abort();
        sent = f.framesSent;
    }
    Turn();
    return sent;
}

}  // namespace fx4fuzz
