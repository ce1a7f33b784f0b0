// fx4ctl commands that drive a unit: info, backup, restore, preset recall/store/pull/push,
// lock, unlock, factory reset and working status. All go through the editor's session and its
// chains; online.h opens the session and releases the unit at the end.
#include "ctlcommand.h"
#include "lnet.h"
#include "online.h"
#include "presetfiles.h"
#include "presetjson.h"

#include "ldownload.h"
#include "lunitcontrol.h"
#include "lupload.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace fx4ctl {

namespace {

constexpr int kChainTimeoutMs = 120'000;  // the longest chain (16 presets at 9600 baud) takes about 10 s
constexpr int kStepTimeoutMs = 15'000;
constexpr int kReopenPauseMs = 250;
constexpr int kDefaultVerifyWaitS = 15;

const QCommandLineOption kJson(QStringLiteral("json"), QStringLiteral("Print JSON instead of text."));
const QCommandLineOption kForce(QStringLiteral("force"), QStringLiteral("Replace an existing output file."));

// Parses the command line of an online command; on success *options holds the connection options.
bool ParseOnline(QCommandLineParser &parser, const char *group, const char *name, const QStringList &args,
                 const QStringList &positional, OnlineOptions *options, int *exitCode, bool manyHosts = false)
{
    AddOnlineOptions(parser);
    if (!ParseCommand(parser, CommandNamed(group, name), args, positional, exitCode))
        return false;
    QString error;
    if (!ReadOnlineOptions(parser, options, &error, manyHosts)) {
        *exitCode = Fail(error);
        return false;
    }
    return true;
}

// "F01".."F04" -> 0..3, "U01".."U16" -> 4..19.
std::optional<int> ParseSlot(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t.size() != 3 || (t[0] != QLatin1Char('F') && t[0] != QLatin1Char('U')))
        return std::nullopt;
    bool ok = false;
    const int n = t.mid(1).toInt(&ok);
    if (!ok || !t[1].isDigit() || !t[2].isDigit())
        return std::nullopt;
    if (t[0] == QLatin1Char('F'))
        return n >= 1 && n <= 4 ? std::optional<int>(n - 1) : std::nullopt;
    return n >= 1 && n <= 16 ? std::optional<int>(n + 3) : std::nullopt;
}

QString SlotLabel(int slot)
{
    if (slot >= 0 && slot < 4)
        return QStringLiteral("F%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
    if (slot >= 4 && slot < 20)
        return QStringLiteral("U%1").arg(slot - 3, 2, 10, QLatin1Char('0'));
    return QStringLiteral("slot %1").arg(slot);
}

QString UserLabel(int userIndex)
{
    return SlotLabel(userIndex + 4);
}

QString StatusName(int v)
{
    switch (v) {
    case 0: return QStringLiteral("memorize");
    case 1: return QStringLiteral("forget");
    case 2: return QStringLiteral("u01");
    default: return QStringLiteral("unknown (%1)").arg(v);
    }
}

bool RefuseOverwrite(const QString &path, bool force, int *exitCode)
{
    if (!force && QFileInfo::exists(path)) {
        *exitCode = Fail(QStringLiteral("%1 exists; use --force to replace it").arg(path));
        return true;
    }
    return false;
}

// Runs the upload chain on an open unit; progress under `what`.
int RunUpload(OnlineUnit &unit, const QString &what)
{
    LUnitSession &s = unit.Session();
    bool finished = false;
    QObject::connect(&s, &LUnitSession::uploadProgress, &s,
                     [&](int position, int maximum) { unit.Bar().Update(what, position, maximum); });
    QObject::connect(&s, &LUnitSession::uploadFinished, &s, [&] { finished = true; });
    if (!s.StartUpload()) {
        const QString why = unit.LastMessage().isEmpty() ? unit.LastChainFailure() : unit.LastMessage();
        Fail(QStringLiteral("cannot read the unit: %1").arg(why.trimmed()));
        return unit.LastMessage() == QLatin1String(fx4::kMsgNoStoredPreset) ? kExitUsage : kExitNoUnit;
    }
    return unit.WaitUntil([&] { return finished; }, kChainTimeoutMs, QStringLiteral("reading the unit"));
}

// The block of user slot i as a whole-unit file holds it.
QByteArray FileBlock(const fx4::LUnitFile &unit, const std::array<uint8_t, LUnitControl::kUserSlots> &stored,
                     std::size_t i)
{
    const QByteArray bytes = fx4::UnitFileBytes(unit, stored);
    return bytes.mid(qsizetype(fx4::UnitBlockOffset(i)), qsizetype(LUnitControl::kBlockSize));
}

}  // namespace

// --- unit info -----------------------------------------------------------------------------------

int UnitInfo(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(kJson);
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "info", args, {}, &options, &code))
        return code;
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    const int status = s.Model().WorkingStatus();

    QJsonArray userSlots;
    QString slotText;
    for (int i = 0; i < fx4::kUserPresets; ++i) {
        const bool stored = s.PresetExists()[std::size_t(i)];
        const QString name = s.UserNames().at(i);
        QJsonObject o;
        o.insert(QStringLiteral("slot"), UserLabel(i));
        o.insert(QStringLiteral("stored"), stored);
        o.insert(QStringLiteral("name"), name);
        userSlots.append(o);
        slotText += QStringLiteral("  %1  %2  \"%3\"\n").arg(UserLabel(i), stored ? QStringLiteral("stored") : QStringLiteral("empty "), name);
    }
    if (parser.isSet(kJson)) {
        QJsonObject root;
        root.insert(QStringLiteral("identity"), s.IdentityText());
        root.insert(QStringLiteral("address"), s.UnitAddress());
        root.insert(QStringLiteral("port"), s.PortName());
        root.insert(QStringLiteral("locked"), unit.WasLocked());
        root.insert(QStringLiteral("currentSlot"), SlotLabel(s.CurrentSlot()));
        root.insert(QStringLiteral("workingStatus"), StatusName(status));
        root.insert(QStringLiteral("userSlots"), userSlots);
        Print(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        Print(QStringLiteral("identity:       %1\n"
                             "address:        %2\n"
                             "port:           %3\n"
                             "panel lock:     %4\n"
                             "current slot:   %5\n"
                             "working status: %6\n"
                             "user slots:\n%7")
                  .arg(PrintableLatin1(std::span<const uint8_t>(
                           reinterpret_cast<const uint8_t *>(s.IdentityText().toLatin1().constData()),
                           std::size_t(s.IdentityText().size()))))
                  .arg(s.UnitAddress())
                  .arg(s.PortName(),
                       unit.WasLocked() ? QStringLiteral("locked (unlocked with the password for this session)")
                                      : QStringLiteral("not locked"),
                       SlotLabel(s.CurrentSlot()), StatusName(status), slotText));
    }
    return kExitOk;
}

// --- unit backup / restore -------------------------------------------------------------------------

namespace {

// File of one unit in a backup of several: named after its host (and port unless the default).
QString HostFileName(const OnlineOptions &o)
{
    QString name = o.host;
    if (o.tcpPort != fx4::net::kDefaultPort)
        name += QStringLiteral("_%1").arg(o.tcpPort);
    name.replace(QLatin1Char(':'), QLatin1Char('_'));  // an IPv6 address
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name + QStringLiteral(".unt");
}

// Several --host values: each unit into its own file in the output folder, one after another;
// a unit that fails does not stop the others. A summary table on standard output; the exit code
// is the worst of them.
int BackupMany(const OnlineOptions &options, const QString &folder, bool force)
{
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("%1: cannot create the folder").arg(folder));
    struct Row {
        QString unit, result, file;
        int presets = -1;
        int code = kExitOk;
    };
    std::vector<Row> rows;
    int worst = kExitOk;
    for (int i = 0; i < options.hosts.size() && !InterruptSignal(); ++i) {
        const OnlineOptions one = ForHost(options, i);
        Row row;
        row.unit = QStringLiteral("%1:%2").arg(one.host).arg(one.tcpPort);
        row.file = QDir(folder).filePath(HostFileName(one));
        int code = kExitOk;
        if (RefuseOverwrite(row.file, force, &code)) {
            row.result = QStringLiteral("file exists (--force replaces it)");
        } else {
            OnlineUnit unit(one);
            code = unit.Open();
            if (code == kExitOk)
                code = RunUpload(unit, QStringLiteral("backup %1").arg(row.unit));
            if (code == kExitOk) {
                LUnitSession &s = unit.Session();
                const fx4::LFileResult r = fx4::WriteUnitFile(row.file, s.UploadedUnit(), s.UploadedSlots());
                if (!r.ok) {
                    code = Fail(QStringLiteral("%1: %2").arg(row.file, r.message.trimmed()));
                    row.result = r.message.trimmed();
                } else {
                    row.presets = int(std::count_if(s.UploadedSlots().begin(), s.UploadedSlots().end(),
                                                    [](uint8_t f) { return f != 0; }));
                    row.result = QStringLiteral("ok");
                }
            } else {
                const QString why = unit.RefusalReason();
                row.result = why.isEmpty() ? QStringLiteral("no unit answered") : why.simplified();
            }
        }
        row.code = code;
        if (code != kExitOk)
            row.file.clear();
        worst = std::max(worst, code);
        rows.push_back(row);
    }
    QString table = QStringLiteral("%1  %2  %3  %4  %5\n")
                        .arg(QStringLiteral("UNIT"), -24)
                        .arg(QStringLiteral("EXIT"), 4)
                        .arg(QStringLiteral("PRESETS"), 7)
                        .arg(QStringLiteral("FILE"), -32)
                        .arg(QStringLiteral("RESULT"));
    for (const Row &r : rows) {
        table += QStringLiteral("%1  %2  %3  %4  %5\n")
                     .arg(r.unit, -24)
                     .arg(r.code, 4)
                     .arg(r.presets < 0 ? QStringLiteral("-") : QString::number(r.presets), 7)
                     .arg(r.file.isEmpty() ? QStringLiteral("-") : r.file, -32)
                     .arg(r.result);
    }
    const QByteArray out = table.toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
    return worst;
}

}  // namespace

int UnitBackup(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(kForce);
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "backup", args, {QStringLiteral("OUT.unt")}, &options, &code, true))
        return code;
    if (options.hosts.size() > 1)
        return BackupMany(options, parser.positionalArguments().at(0), parser.isSet(kForce));
    const QString path = parser.positionalArguments().at(0);
    if (RefuseOverwrite(path, parser.isSet(kForce), &code))
        return code;
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    if ((code = RunUpload(unit, QStringLiteral("backup"))) != 0)
        return code;
    LUnitSession &s = unit.Session();
    // Written exactly as read, atomically.
    const fx4::LFileResult r = fx4::WriteUnitFile(path, s.UploadedUnit(), s.UploadedSlots());
    if (!r.ok)
        return Fail(QStringLiteral("%1: %2").arg(path, r.message.trimmed()));
    int count = 0;
    for (uint8_t f : s.UploadedSlots())
        count += f ? 1 : 0;
    unit.Bar().Note(QStringLiteral("backed up the header and %1 stored preset(s) to %2").arg(count).arg(path));
    return kExitOk;
}

int UnitRestore(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    QStringLiteral("After the restart read the unit back and compare it with the file; "
                                                   "exit 1 listing the slots that differ."));
    const QCommandLineOption wait(QStringLiteral("wait"),
                                  QStringLiteral("How long --verify waits for the restarted unit (default 15)."),
                                  QStringLiteral("SECONDS"), QString::number(kDefaultVerifyWaitS));
    parser.addOption(verify);
    parser.addOption(wait);
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "restore", args, {QStringLiteral("IN.unt")}, &options, &code))
        return code;
    bool ok = false;
    const double waitS = parser.value(wait).toDouble(&ok);
    if (!ok || waitS < 0 || waitS > 3600)
        return Fail(QStringLiteral("--wait takes a number of seconds from 0 to 3600"));
    const QString path = parser.positionalArguments().at(0);
    const fx4::LUnitRead file = fx4::ReadUnitFile(path);
    if (!file.result.ok)
        return Fail(QStringLiteral("%1: %2").arg(path, file.result.message.trimmed()));

    {
        OnlineUnit unit(options);
        if ((code = unit.Open()) != 0)
            return code;
        LUnitSession &s = unit.Session();
        bool finished = false;
        QObject::connect(&s, &LUnitSession::downloadProgressChanged, &s,
                         [&](int position, int maximum) { unit.Bar().Update(QStringLiteral("restore"), position, maximum); });
        QObject::connect(&s, &LUnitSession::downloadFinished, &s, [&] { finished = true; });
        if (!s.StartDownload(file.unit)) {
            const QString why = unit.RefusalReason();
            return Fail(QStringLiteral("%1: %2").arg(path, why.trimmed()));
        }
        if ((code = unit.WaitUntil([&] { return finished; }, kChainTimeoutMs, QStringLiteral("writing the unit"))) != 0)
            return code;
        // The controller restarts; the session ends on its own 300 ms later.
        unit.WaitUntil([&] { return !s.IsOnline(); }, kStepTimeoutMs, QStringLiteral("ending the session"));
        unit.Bar().Note(QStringLiteral("restored %1 to the unit; it restarts").arg(path));
    }
    if (!parser.isSet(verify))
        return kExitOk;

    // Wait for the restarted unit to answer, then read it back.
    QElapsedTimer clock;
    clock.start();
    const OnlineOptions quietOpen = options;
    std::unique_ptr<OnlineUnit> unit;
    for (;;) {
        unit = std::make_unique<OnlineUnit>(quietOpen);
        unit->SetReportErrors(false);
        code = unit->Open();
        if (code == 0 || code == kExitRefused || InterruptSignal())
            break;
        unit.reset();
        if (clock.elapsed() > qint64(waitS * 1000))
            return Fail(QStringLiteral("the unit did not answer within %1 s of the restart").arg(waitS)), kExitNoUnit;
        QEventLoop pause;
        QTimer::singleShot(kReopenPauseMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    if (code != 0)
        return Fail(QStringLiteral("cannot read the restarted unit back: %1").arg(unit->LastMessage())), code;
    if ((code = RunUpload(*unit, QStringLiteral("verify"))) != 0)
        return code;
    LUnitSession &s = unit->Session();
    std::array<uint8_t, LUnitControl::kUserSlots> fileStored{};
    for (std::size_t i = 0; i < fileStored.size(); ++i)
        fileStored[i] = file.unit.blocks[i][1] == LUnitControl::kStoredMarker ? 1 : 0;

    QStringList differing;
    if (s.UploadedUnit().header != file.unit.header)
        differing << QStringLiteral("header");
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const QByteArray want = QByteArray(reinterpret_cast<const char *>(file.unit.blocks[i].data()),
                                           qsizetype(file.unit.blocks[i].size()));
        const QByteArray got = FileBlock(s.UploadedUnit(), s.UploadedSlots(), i);
        if (want == got)
            continue;
        QString why;
        if (!fileStored[i])
            why = QStringLiteral("stored on the unit, empty in the file (a restore does not clear a slot)");
        else if (!s.UploadedSlots()[i])
            why = QStringLiteral("empty on the unit");
        else {
            int bytes = 0;
            for (qsizetype k = 0; k < want.size(); ++k)
                bytes += want[k] != got[k] ? 1 : 0;
            why = QStringLiteral("%1 byte(s) differ").arg(bytes);
        }
        differing << QStringLiteral("%1 (%2)").arg(UserLabel(int(i)), why);
    }
    if (differing.isEmpty()) {
        unit->Bar().Note(QStringLiteral("verified: the unit holds the header and every block of %1").arg(path));
        return kExitOk;
    }
    Print(QStringLiteral("differs: %1\n").arg(differing.join(QStringLiteral(", "))));
    Fail(QStringLiteral("verify found %1 difference(s) between the unit and %2").arg(differing.size()).arg(path));
    return kExitDiffers;
}

// --- presets ---------------------------------------------------------------------------------------

int PresetRecall(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "recall", args, {QStringLiteral("SLOT")}, &options, &code))
        return code;
    const auto slot = ParseSlot(parser.positionalArguments().at(0));
    if (!slot)
        return Fail(QStringLiteral("SLOT is F01-F04 or U01-U16, not '%1'").arg(parser.positionalArguments().at(0)));
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    bool readBack = false;
    QObject::connect(&s, &LUnitSession::modelChanged, &s, [&] { readBack = true; });
    s.StartRecall(*slot);
    if ((code = unit.WaitUntil([&] { return readBack; }, kStepTimeoutMs, QStringLiteral("recalling"))) != 0)
        return code;
    const auto image = s.Model().WriteImage();
    Print(QStringLiteral("recalled %1 \"%2\"\n")
              .arg(SlotLabel(*slot), PrintableLatin1(std::span<const uint8_t>(image.data(), 7))));
    return kExitOk;
}

int PresetStore(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "store", args, {QStringLiteral("SLOT"), QStringLiteral("NAME")}, &options,
                     &code))
        return code;
    const auto slot = ParseSlot(parser.positionalArguments().at(0));
    if (!slot || *slot < 4)
        return Fail(QStringLiteral("presets are stored into U01-U16, not '%1'").arg(parser.positionalArguments().at(0)));
    const QString name = parser.positionalArguments().at(1);
    bool printable = true;
    for (QChar c : name)
        printable = printable && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (name.isEmpty() || name.size() > 7 || !printable)
        return Fail(QStringLiteral("NAME is 1 to 7 printable ASCII characters"));
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    s.StartStore(*slot - 4, name);
    // Done when the name and the store command are both acknowledged.
    const auto done = [&] {
        return s.PendingOperation() == LUnitSession::PendingNone && s.HasLink() && s.Link()->FramesWaiting() == 0;
    };
    if ((code = unit.WaitUntil(done, kStepTimeoutMs, QStringLiteral("storing"))) != 0)
        return code;
    Print(QStringLiteral("stored %1 \"%2\"\n").arg(SlotLabel(*slot), name.leftJustified(7, QLatin1Char(' '))));
    return kExitOk;
}

int PresetPull(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(kForce);
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "pull", args, {QStringLiteral("OUT.prs")}, &options, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    if (RefuseOverwrite(path, parser.isSet(kForce), &code))
        return code;
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    // The read-out of Open has put the unit's current settings into the model.
    const fx4::LFileResult r = fx4::SavePresetFile(path, unit.Session().Model());
    if (!r.ok)
        return Fail(QStringLiteral("%1: %2").arg(path, r.message.trimmed()));
    unit.Bar().Note(QStringLiteral("saved the unit's current settings to %1").arg(path));
    return kExitOk;
}

int PresetPush(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "push", args, {QStringLiteral("IN.prs")}, &options, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    const fx4::LPresetRead file = fx4::ReadPresetFile(path);
    if (!file.result.ok)
        return Fail(QStringLiteral("%1: %2").arg(path, file.result.message.trimmed()));
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    bool finished = false;
    QObject::connect(&s, &LUnitSession::presetLoadProgress, &s,
                     [&](int sent, int total) { unit.Bar().Update(QStringLiteral("push"), sent, total); });
    QObject::connect(&s, &LUnitSession::presetLoadFinished, &s, [&] { finished = true; });
    if (!s.StartPresetLoad(file.image)) {
        const QString why = unit.RefusalReason();
        return Fail(QStringLiteral("%1: %2").arg(path, why.trimmed()));
    }
    if ((code = unit.WaitUntil([&] { return finished; }, kChainTimeoutMs, QStringLiteral("sending the preset"))) != 0)
        return code;
    unit.Bar().Note(QStringLiteral("sent %1 to the unit").arg(path));
    return kExitOk;
}

// --- lock, factory reset, working status -------------------------------------------------------------

int UnitLock(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "lock", args, {}, &options, &code))
        return code;
    if (options.password.isEmpty())
        return Fail(QStringLiteral("unit lock needs --password XXXX (the new lock password)"));
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    bool set = false;
    QObject::connect(&s, &LUnitSession::lockSet, &s, [&] { set = true; });
    if (!s.SetLockPassword(options.password))
        return Fail(QStringLiteral("--password takes exactly four printable characters"));
    // The session ends 100 ms after the password went out, answered or not.
    if ((code = unit.WaitUntil([&] { return set; }, kStepTimeoutMs, QStringLiteral("locking"))) != 0)
        return code;
    Print(QStringLiteral("locked the unit's panel\n"));
    return kExitOk;
}

int UnitUnlock(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "unlock", args, {}, &options, &code))
        return code;
    if (options.password.isEmpty())
        return Fail(QStringLiteral("unit unlock needs --password XXXX"));
    OnlineUnit unit(options);
    // Open unlocks a locked unit with the password (or refuses it).
    if ((code = unit.Open()) != 0)
        return code;
    Print(unit.WasLocked() ? QStringLiteral("unlocked the unit's panel\n")
                                      : QStringLiteral("the unit's panel was not locked\n"));
    return kExitOk;
}

int UnitFactoryReset(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Confirm: every user preset is lost."));
    parser.addOption(yes);
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "factory-reset", args, {}, &options, &code))
        return code;
    if (!parser.isSet(yes))
        return Fail(QStringLiteral("a factory reset erases every user preset; confirm with --yes"));
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    bool readBack = false;
    QObject::connect(&s, &LUnitSession::modelChanged, &s, [&] { readBack = true; });
    if (!s.StartFactoryDefault())
        return Fail(unit.LastMessage()), kExitNoUnit;
    if ((code = unit.WaitUntil([&] { return readBack; }, kStepTimeoutMs, QStringLiteral("resetting"))) != 0)
        return code;
    Print(QStringLiteral("the unit is back to its factory state\n"));
    return kExitOk;
}

int UnitWorkingStatus(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "working-status", args, {QStringLiteral("memorize|forget|u01")}, &options, &code))
        return code;
    const QString want = parser.positionalArguments().at(0).toLower();
    int value = -1;
    for (int v = 0; v < 3; ++v)
        if (want == StatusName(v))
            value = v;
    if (value < 0)
        return Fail(QStringLiteral("the working status is memorize, forget or u01, not '%1'").arg(want));
    OnlineUnit unit(options);
    if ((code = unit.Open()) != 0)
        return code;
    LUnitSession &s = unit.Session();
    const bool sent = s.SetWorkingStatus(value);
    const auto done = [&] { return s.HasLink() && s.Link()->FramesWaiting() == 0; };
    if ((code = unit.WaitUntil(done, kStepTimeoutMs, QStringLiteral("setting the working status"))) != 0)
        return code;
    Print(sent ? QStringLiteral("working status set to %1\n").arg(StatusName(value))
               : QStringLiteral("the working status is already %1\n").arg(StatusName(value)));
    return kExitOk;
}

}  // namespace fx4ctl
