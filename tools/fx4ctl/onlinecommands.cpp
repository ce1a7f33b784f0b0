// fx4ctl commands that drive a unit: info, backup, restore, preset recall/store/pull/push,
// lock, unlock, factory reset and working status. All go through the editor's session and its
// chains; each chain's outcome is put in plain words here. online.h opens the session, locks
// the panel again and releases the unit at the end.
#include "ctlcommand.h"
#include "ctlwords.h"
#include "lnet.h"
#include "online.h"
#include "presetfiles.h"
#include "presetjson.h"

#include "lframetrace.h"
#include "lunitcontrol.h"
#include "lupload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace fx4ctl {

namespace {

constexpr int kStepTimeoutMs = 15'000;
constexpr int kReopenPauseMs = 250;
constexpr int kDefaultRestartWaitS = 15;
constexpr double kMaxRestartWaitS = 3600;

const QCommandLineOption kJson(QStringLiteral("json"), QStringLiteral("Print JSON instead of text."));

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

// Opens the trace once everything else was checked; false (with the exit code) when it cannot be.
bool StartTrace(OnlineOptions *options, int *exitCode)
{
    QString error;
    if (OpenTrace(options, &error))
        return true;
    *exitCode = Fail(QStringLiteral("--trace: %1").arg(error));
    return false;
}

// An output file that cannot be written is refused before the unit is contacted.
bool RefuseOutput(const QString &path, const OnlineOptions &options, int *exitCode)
{
    if (const auto problem = OutputPathProblem(path, options.force)) {
        *exitCode = Fail(*problem);
        return true;
    }
    if (!options.tracePath.isEmpty() && QFileInfo(options.tracePath).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) {
        *exitCode = Fail(QStringLiteral("--trace names the output file %1 itself").arg(path));
        return true;
    }
    return false;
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

QString UserLabel(int userIndex)
{
    return fx4::SlotLabel(userIndex + 4);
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

// A chain that did not finish: its words on standard error and its exit code (128+N when a
// signal stopped it).
int Report(const fx4::ChainOutcome &o)
{
    if (o.Done())
        return kExitOk;
    Fail(OutcomeWords(o));
    if (o.end == fx4::ChainEnd::Interrupted && o.interruption == fx4::Interruption::Cancelled && InterruptSignal())
        return SignalExitCode();
    return ExitCodeFor(o);
}

// Runs the upload chain on an open unit; progress under `what`.
int RunUpload(OnlineUnit &unit, const QString &what, QString *words = nullptr)
{
    LUnitSession &s = unit.Session();
    const auto conn = QObject::connect(&s, &LUnitSession::uploadProgress, &s,
                                       [&](int position, int maximum) { unit.Bar().Update(what, position, maximum); });
    const fx4::ChainOutcome o = unit.RunChain(fx4::ChainKind::Upload, [&] { return s.StartUpload(); });
    QObject::disconnect(conn);
    if (words)
        *words = OutcomeWords(o);
    return Report(o);
}

int CountStored(const std::array<uint8_t, LUnitControl::kUserSlots> &flags)
{
    return int(std::count_if(flags.begin(), flags.end(), [](uint8_t f) { return f != 0; }));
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
    if (!ParseOnline(parser, "unit", "info", args, {}, &options, &code) || !StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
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
            slotText += QStringLiteral("  %1  %2  \"%3\"\n")
                            .arg(UserLabel(i), stored ? QStringLiteral("stored") : QStringLiteral("empty "), name);
        }
        const bool keptOpen = unit.WasLocked() && unit.UnlockedForCommand() && options.keepUnlocked;
        if (parser.isSet(kJson)) {
            QJsonObject root;
            root.insert(QStringLiteral("identity"), s.IdentityText());
            root.insert(QStringLiteral("address"), s.UnitAddress());
            root.insert(QStringLiteral("port"), s.PortName());
            root.insert(QStringLiteral("locked"), unit.WasLocked());
            root.insert(QStringLiteral("leftUnlocked"), keptOpen);
            root.insert(QStringLiteral("currentSlot"), fx4::SlotLabel(s.CurrentSlot()));
            root.insert(QStringLiteral("workingStatus"), StatusName(status));
            root.insert(QStringLiteral("userSlots"), userSlots);
            Print(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        } else {
            const QString lock = !unit.WasLocked() ? QStringLiteral("not locked")
                                 : keptOpen ? QStringLiteral("was locked; unlocked with --password and left unlocked")
                                            : QStringLiteral("locked (opened with --password for this command, "
                                                             "locked again at its end)");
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
                      .arg(s.PortName(), lock, fx4::SlotLabel(s.CurrentSlot()), StatusName(status), slotText));
        }
        return kExitOk;
    });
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

// Backs up the open unit into path; the words of a failure in *words.
int BackupInto(OnlineUnit &unit, const QString &path, const QString &what, int *presets, QString *words)
{
    int code = RunUpload(unit, what, words);
    if (code != kExitOk)
        return code;
    LUnitSession &s = unit.Session();
    // Written exactly as read; the old file stays unless every byte is on disk.
    const fx4::LFileResult r = fx4::WriteUnitFile(path, s.UploadedUnit(), s.UploadedSlots());
    if (!r.ok) {
        *words = FileWords(path, r, FileKind::Unit);
        return Fail(*words);
    }
    *presets = CountStored(s.UploadedSlots());
    return kExitOk;
}

// Several units (or one --host and a folder): each unit into its own file in the folder, one
// after another; a unit that fails does not stop the others. A table on standard output lists
// every unit; the exit code is the worst of them.
int BackupMany(const OnlineOptions &options, const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return Fail(QStringLiteral("%1 is not a folder; with several --host values the backups go into a folder.")
                        .arg(folder));
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("Cannot create the folder %1.").arg(folder));
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return Fail(QStringLiteral("Cannot write in the folder %1.").arg(folder));
    struct Row {
        QString unit, result, file;
        int presets = -1;
        int code = kExitOk;
    };
    std::vector<Row> rows;
    for (int i = 0; i < options.hosts.size(); ++i) {
        OnlineOptions one = ForHost(options, i);
        Row row;
        row.unit = HostText(one);
        row.file = QDir(folder).filePath(HostFileName(one));
        rows.push_back(row);
    }
    int worst = kExitOk;
    for (int i = 0; i < options.hosts.size(); ++i) {
        Row &row = rows[std::size_t(i)];
        if (InterruptSignal()) {
            row.code = SignalExitCode();
            row.result = QStringLiteral("not started: interrupted");
        } else if (const auto problem = OutputPathProblem(row.file, options.force)) {
            row.code = Fail(*problem);
            row.result = problem->simplified();
        } else {
            OnlineOptions one = ForHost(options, i);
            one.traceTag = row.unit;
            QString words;
            {
                OnlineUnit unit(one);
                row.code = unit.Open();
                if (row.code == kExitOk)
                    row.code = BackupInto(unit, row.file, QStringLiteral("backup %1").arg(row.unit), &row.presets, &words);
                else
                    words = InterruptSignal() ? QStringLiteral("interrupted while connecting") : unit.LastError();
                row.code = std::max(row.code, unit.Close());
            }
            row.result = row.code == kExitOk ? QStringLiteral("ok") : words.simplified();
            if (row.result.isEmpty())
                row.result = QStringLiteral("failed (exit %1)").arg(row.code);
        }
        if (row.code != kExitOk)
            row.file.clear();
        worst = std::max(worst, row.code);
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
    Print(table);
    return CheckTrace(options, worst);
}

}  // namespace

int UnitBackup(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "backup", args, {QStringLiteral("OUT.unt")}, &options, &code, true))
        return code;
    const QString path = parser.positionalArguments().at(0);
    // Several units, or one unit over TCP and a folder: one file per unit in the folder.
    if (options.hosts.size() > 1 || (options.hosts.size() == 1 && QFileInfo(path).isDir())) {
        if (!StartTrace(&options, &code))
            return code;
        return BackupMany(options, path);
    }
    if (RefuseOutput(path, options, &code) || !StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        int presets = 0;
        QString words;
        const int result = BackupInto(unit, path, QStringLiteral("backup"), &presets, &words);
        if (result == kExitOk)
            unit.Bar().Note(QStringLiteral("backed up the header and %1 stored preset(s) to %2").arg(presets).arg(path));
        return result;
    });
}

namespace {

// Opens the restarted unit, trying again until it answers or waitS seconds have passed.
std::unique_ptr<OnlineUnit> AwaitRestart(const OnlineOptions &options, double waitS, int *code)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        auto unit = std::make_unique<OnlineUnit>(options);
        unit->SetReportErrors(false);
        *code = unit->Open();
        if (*code == kExitOk)
            return unit;
        if (*code == kExitRefused || InterruptSignal()) {
            if (*code == kExitRefused)
                Fail(unit->LastError());
            return nullptr;
        }
        unit.reset();
        if (clock.elapsed() > qint64(waitS * 1000)) {
            *code = kExitNoUnit;
            return nullptr;
        }
        QEventLoop pause;
        QTimer::singleShot(kReopenPauseMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

// Compares the unit read back with the file: the slots that differ, with why.
QStringList Differences(const LUnitSession &s, const fx4::LUnitFile &file)
{
    std::array<uint8_t, LUnitControl::kUserSlots> fileStored{};
    for (std::size_t i = 0; i < fileStored.size(); ++i)
        fileStored[i] = file.blocks[i][1] == LUnitControl::kStoredMarker ? 1 : 0;
    QStringList differing;
    if (s.UploadedUnit().header != file.header)
        differing << QStringLiteral("header");
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const QByteArray want = QByteArray(reinterpret_cast<const char *>(file.blocks[i].data()),
                                           qsizetype(file.blocks[i].size()));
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
    return differing;
}

}  // namespace

int UnitRestore(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    QStringLiteral("After the restart read the unit back and compare it with the file; "
                                                   "exit 1 listing the slots that differ."));
    const QCommandLineOption wait(QStringLiteral("wait"),
                                  QStringLiteral("How long to wait for the restarted unit to answer again (and with "
                                                 "--verify to be read back), in seconds; default %1.")
                                      .arg(kDefaultRestartWaitS),
                                  QStringLiteral("SECONDS"), QString::number(kDefaultRestartWaitS));
    parser.addOption(verify);
    parser.addOption(wait);
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "restore", args, {QStringLiteral("IN.unt")}, &options, &code))
        return code;
    bool ok = false;
    const double waitS = parser.value(wait).toDouble(&ok);
    if (!ok || !std::isfinite(waitS) || waitS <= 0 || waitS > kMaxRestartWaitS)
        return Fail(QStringLiteral("--wait takes a number of seconds above 0 and up to %1, not '%2'")
                        .arg(kMaxRestartWaitS)
                        .arg(parser.value(wait)));
    const QString path = parser.positionalArguments().at(0);
    const fx4::LUnitRead file = fx4::ReadUnitFile(path);
    if (!file.result.ok)
        return Fail(FileWords(path, file.result, FileKind::Unit));
    if (!StartTrace(&options, &code))
        return code;

    bool relockNext = false;
    int written = 0;
    {
        OnlineUnit unit(options);
        if ((code = unit.Open()) != kExitOk)
            return CheckTrace(options, std::max(code, unit.Close()));
        LUnitSession &s = unit.Session();
        const auto conn = QObject::connect(&s, &LUnitSession::downloadProgressChanged, &s, [&](int position, int maximum) {
            unit.Bar().Update(QStringLiteral("restore"), position, maximum);
        });
        const fx4::ChainOutcome o = unit.RunChain(fx4::ChainKind::Download,
                                                  [&] { return s.StartDownload(file.unit, options.force); });
        QObject::disconnect(conn);
        if (!o.Done()) {
            code = Report(o);
            return CheckTrace(options, std::max(code, unit.Close()));
        }
        written = int(o.written.size());
        // The controller restarts; the session ends on its own 300 ms later.
        unit.WaitUntil([&] { return !s.IsOnline(); }, kStepTimeoutMs, QStringLiteral("ending the session"));
        if (unit.UnlockedForCommand() && !options.keepUnlocked) {
            relockNext = true;
            unit.HandOnRelock();
        }
        unit.Bar().Note(QStringLiteral("wrote the header and %1 preset(s) of %2; the unit restarts").arg(written).arg(path));
        code = unit.Close();
        if (code != kExitOk)
            return CheckTrace(options, code);
    }

    // Done only once the restarted unit answers again.
    auto unit = AwaitRestart(options, waitS, &code);
    if (!unit) {
        if (code == kExitNoUnit)
            Fail(QStringLiteral("Every preset of %1 was written, but the unit did not answer within %2 s of its "
                                "restart, so the restore is not confirmed. Check that the unit is running; "
                                "'fx4ctl unit restore %1 --verify' writes and checks it again.")
                     .arg(path)
                     .arg(waitS));
        else if (InterruptSignal())
            code = SignalExitCode();
        if (relockNext)
            Fail(QStringLiteral("The panel was unlocked for this command and may still be unlocked."));
        return CheckTrace(options, code);
    }
    unit->SetRelockAtEnd(relockNext);
    unit->Bar().Note(QStringLiteral("the unit restarted and answers again"));
    if (!parser.isSet(verify)) {
        Print(QStringLiteral("restored %1 into the unit (%2 preset(s)); it restarted and answers again\n")
                  .arg(path)
                  .arg(written));
        return CheckTrace(options, unit->Close());
    }
    if ((code = RunUpload(*unit, QStringLiteral("verify"))) != kExitOk)
        return CheckTrace(options, std::max(code, unit->Close()));
    const QStringList differing = Differences(unit->Session(), file.unit);
    if (differing.isEmpty()) {
        unit->Bar().Note(QStringLiteral("verified: the unit holds the header and every block of %1").arg(path));
        return CheckTrace(options, unit->Close());
    }
    Print(QStringLiteral("differs: %1\n").arg(differing.join(QStringLiteral(", "))));
    Fail(QStringLiteral("The verify found %1 difference(s) between the unit and %2.").arg(differing.size()).arg(path));
    return CheckTrace(options, std::max(int(kExitDiffers), unit->Close()));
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
    if (!StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        LUnitSession &s = unit.Session();
        const int result = Report(unit.RunChain(fx4::ChainKind::Recall, [&] { return s.StartRecall(*slot); }));
        if (result != kExitOk)
            return result;
        const auto image = s.Model().WriteImage();
        Print(QStringLiteral("recalled %1 \"%2\"\n")
                  .arg(fx4::SlotLabel(*slot), PrintableLatin1(std::span<const uint8_t>(image.data(), 7))));
        return kExitOk;
    });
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
    if (name.isEmpty() || !fx4::IsStorableName(name))
        return Fail(QStringLiteral("'%1' cannot be stored as a preset name: the unit keeps 1 to 7 characters, letters "
                                   "A-Z and a-z, digits, space and ASCII punctuation")
                        .arg(name));
    if (!StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        LUnitSession &s = unit.Session();
        const int userIndex = *slot - 4;
        if (s.PresetExists()[std::size_t(userIndex)] && !options.force)
            return Fail(QStringLiteral("%1 holds the preset \"%2\"; add --force to replace it.")
                            .arg(fx4::SlotLabel(*slot), s.UserNames().at(userIndex)));
        const int result = Report(unit.RunChain(fx4::ChainKind::Store, [&] { return s.StartStore(userIndex, name); }));
        if (result != kExitOk)
            return result;
        Print(QStringLiteral("stored %1 \"%2\"\n").arg(fx4::SlotLabel(*slot), name.leftJustified(7, QLatin1Char(' '))));
        return kExitOk;
    });
}

int PresetPull(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "pull", args, {QStringLiteral("OUT.prs")}, &options, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    if (RefuseOutput(path, options, &code) || !StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        // The read-out of Open has put the unit's current settings into the model.
        const fx4::LFileResult r = fx4::SavePresetFile(path, unit.Session().Model());
        if (!r.ok)
            return Fail(FileWords(path, r, FileKind::Preset));
        unit.Bar().Note(QStringLiteral("saved the unit's current settings to %1").arg(path));
        return kExitOk;
    });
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
        return Fail(FileWords(path, file.result, FileKind::Preset));
    if (!StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        LUnitSession &s = unit.Session();
        const auto conn = QObject::connect(&s, &LUnitSession::presetLoadProgress, &s, [&](int sent, int total) {
            unit.Bar().Update(QStringLiteral("push"), sent, total);
        });
        const fx4::ChainOutcome o = unit.RunChain(fx4::ChainKind::PresetLoad, [&] { return s.StartPresetLoad(file.image); });
        QObject::disconnect(conn);
        if (o.end == fx4::ChainEnd::Refused && o.refusal == fx4::Refusal::BadImage)
            return Fail(QStringLiteral("%1: %2").arg(path, OutcomeWords(o)));
        const int result = Report(o);
        if (result == kExitOk)
            unit.Bar().Note(QStringLiteral("sent %1 to the unit; it confirmed all %2 settings").arg(path).arg(o.total));
        return result;
    });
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
    if (!StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        LUnitSession &s = unit.Session();
        // Done only once the unit acknowledged the password; the session ends with the lock.
        const int result =
            Report(unit.RunChain(fx4::ChainKind::Lock, [&] { return s.SetLockPassword(options.password); }));
        if (result == kExitOk)
            Print(QStringLiteral("locked the unit's panel\n"));
        return result;
    });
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
    options.keepUnlocked = true;  // unlocking is the command
    if (!StartTrace(&options, &code))
        return code;
    // Open unlocks a locked unit with the password (or refuses it).
    return RunOnline(options, [&](OnlineUnit &unit) {
        Print(unit.WasLocked() ? QStringLiteral("unlocked the unit's panel\n")
                               : QStringLiteral("the unit's panel was not locked\n"));
        return kExitOk;
    });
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
    if (!StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        LUnitSession &s = unit.Session();
        const int result = Report(unit.RunChain(fx4::ChainKind::FactoryDefault, [&] { return s.StartFactoryDefault(); }));
        if (result == kExitOk)
            Print(QStringLiteral("the unit is back to its factory state\n"));
        return result;
    });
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
    if (!StartTrace(&options, &code))
        return code;
    return RunOnline(options, [&](OnlineUnit &unit) {
        LUnitSession &s = unit.Session();
        const bool sent = s.SetWorkingStatus(value);
        // The unit has answered once nothing is waiting on the link any more.
        const auto done = [&] { return s.HasLink() && s.Link()->FramesWaiting() == 0; };
        const int result = unit.WaitUntil(done, kStepTimeoutMs, QStringLiteral("setting the working status"));
        if (result != kExitOk)
            return result;
        Print(sent ? QStringLiteral("working status set to %1\n").arg(StatusName(value))
                   : QStringLiteral("the working status is already %1\n").arg(StatusName(value)));
        return kExitOk;
    });
}

}  // namespace fx4ctl
