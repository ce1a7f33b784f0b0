// fx4ctl commands that drive a unit: info, backup, restore, preset recall/store/pull/push,
// lock, unlock, factory reset and working status. All go through the editor's session and its
// chains; each chain's outcome is put in plain words here. Each command's work on a unit is one
// coroutine, run on one unit on its own or on many at once (venueunits.h); online.h opens the
// session, locks the panel again and releases the unit at the end.
#include "ctlcommand.h"
#include "ctlwords.h"
#include "lnet.h"
#include "online.h"
#include "onlinecommands.h"
#include "presetfiles.h"
#include "presetjson.h"
#include "venueunits.h"

#include "lunitcontrol.h"
#include "lupload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace fx4ctl {

namespace {

// The limit for a WaitUntil step that waits on the unit: the session ending after a restore, and
// the working status being answered.
constexpr int kStepTimeoutMs = 15'000;
// The pause between two attempts of AwaitRestart to reach a restarted unit. 15 s divided by 250 ms
// gives at most 60 pauses in the default wait, and fewer once the time spent in Open is counted.
constexpr int kReopenPauseMs = 250;
// The default for restore's --wait, which also appears in that option's help text.
constexpr int kDefaultRestartWaitS = 15;
// The upper bound UnitRestore accepts for --wait: 3600 seconds, one hour. Anything above it is
// refused before any unit is contacted.
constexpr double kMaxRestartWaitS = 3600;

// "F01".."F04" -> 0..3, "U01".."U16" -> 4..19.
std::optional<int> ParseSlot(const QString &text)
{
    // Trimmed and upper-cased first, so " u05 " is read the same as "U05".
    const QString t = text.trimmed().toUpper();
    // The text must be exactly three characters: the bank letter and two digits. "U5" and "U005"
    // are both refused here.
    if (t.size() != 3 || (t[0] != QLatin1Char('F') && t[0] != QLatin1Char('U')))
        return std::nullopt;
    bool ok = false;
    // toInt alone would accept "U+1", because "+1" parses as 1. The two isDigit checks on the next
    // line rule out a sign or a space in either digit position.
    const int n = t.mid(1).toInt(&ok);
    if (!ok || !t[1].isDigit() || !t[2].isDigit())
        return std::nullopt;
    // Factory slots F01..F04 map to 0..3. User slots come after the four factory ones, so U01..U16
    // map to 4..19; "U05" becomes 5 + 3 = 8. A number outside the bank's range, such as "F05" or
    // "U00", yields nothing.
    if (t[0] == QLatin1Char('F'))
        return n >= 1 && n <= 4 ? std::optional<int>(n - 1) : std::nullopt;
    return n >= 1 && n <= 16 ? std::optional<int>(n + 3) : std::nullopt;
}

// Maps a working-status value to its name. UnitWorkingStatus matches the command-line word against
// the names for 0..2, so these strings are also the accepted spellings. Any other value is printed
// with its number, e.g. "unknown (7)".
QString StatusName(int v)
{
    switch (v) {
    case 0: return QStringLiteral("memorize");
    case 1: return QStringLiteral("forget");
    case 2: return QStringLiteral("u01");
    default: return QStringLiteral("unknown (%1)").arg(v);
    }
}

// Counts the user slots whose flag is non-zero. Flags {1,0,1,0,...} give 2.
int CountStored(const std::array<uint8_t, LUnitControl::kUserSlots> &flags)
{
    return int(std::count_if(flags.begin(), flags.end(), [](uint8_t f) { return f != 0; }));
}

// The block of user slot i as a whole-unit file holds it.
QByteArray FileBlock(const fx4::LUnitFile &unit, const std::array<uint8_t, LUnitControl::kUserSlots> &stored,
                     std::size_t i)
{
    // The whole file image is built and then cut to slot i's window. The block therefore looks
    // exactly as WriteUnitFile would lay it out, stored flags included, which is what Differences
    // compares against the file's own block.
    const QByteArray bytes = fx4::UnitFileBytes(unit, stored);
    return bytes.mid(qsizetype(fx4::UnitBlockOffset(i)), qsizetype(LUnitControl::kBlockSize));
}

// An output folder for one file per unit: made when missing. False (said) when it cannot be used.
bool PrepareFolder(const QString &folder, int *exitCode)
{
    // Runs before any unit is contacted, so an unusable folder fails the command without touching
    // a unit.
    const QFileInfo info(folder);
    // A plain file of that name is refused, because several output files cannot share one path.
    if (info.exists() && !info.isDir()) {
        *exitCode = Fail(QStringLiteral("%1 is not a folder; with several units the files go into a folder.").arg(folder));
        return false;
    }
    // mkpath also succeeds when the folder already exists, and it creates any missing parent
    // folders.
    if (!QDir().mkpath(folder)) {
        *exitCode = Fail(QStringLiteral("Cannot create the folder %1.").arg(folder));
        return false;
    }
    // Needs both write and search permission: creating a file inside a folder takes both. A folder
    // that exists but cannot take new files is refused here instead of after a unit has been read.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        *exitCode = Fail(QStringLiteral("Cannot write in the folder %1.").arg(folder));
        return false;
    }
    return true;
}

// Why an output file may not be written, checked before any unit is contacted.
std::optional<QString> OutputRefusal(const QString &path, const OnlineOptions &options)
{
    // The general output-path checks come first, with --force passed on so they can allow
    // replacing an existing file.
    if (const auto problem = OutputPathProblem(path, options.force))
        return problem;
    // The two names are compared as absolute paths, so "out.unt" and "./out.unt" count as the same
    // file. Without this check, the trace written during the run would land on the command's
    // output file.
    if (!options.tracePath.isEmpty()
        && QFileInfo(options.tracePath).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return QStringLiteral("--trace names the output file %1 itself").arg(path);
    return std::nullopt;
}

}  // namespace

// --- shared by every online command ------------------------------------------------------------

bool ParseOnline(QCommandLineParser &parser, const char *group, const char *name, const QStringList &args,
                 const QStringList &positional, OnlineOptions *options, int *exitCode)
{
    // The online options are added after any options the caller has already put on the parser, so
    // that ParseCommand knows all of them.
    AddOnlineOptions(parser);
    if (!ParseCommand(parser, CommandNamed(group, name), args, positional, exitCode))
        return false;
    QString error;
    // ReadOnlineOptions checks values and combinations. Its message is printed through Fail, which
    // also supplies the exit code.
    if (!ReadOnlineOptions(parser, options, &error)) {
        *exitCode = Fail(error);
        return false;
    }
    return true;
}

// Turns the options into the list of units to run on: one unit, several --host values, or the
// rooms of a venue. On failure the reason is printed and the exit code is set.
bool SelectOrFail(const OnlineOptions &options, UnitSelection *selection, int *exitCode)
{
    QString error;
    if (SelectUnits(options, selection, &error))
        return true;
    *exitCode = Fail(error);
    return false;
}

// Turns a chain outcome into an exit code. A finished chain gives kExitOk and prints nothing. Any
// other outcome is first put into words on the unit's output.
int Report(OnlineUnit &unit, const fx4::ChainOutcome &o)
{
    if (o.Done())
        return kExitOk;
    unit.Error(OutcomeWords(o));
    // A chain cancelled because SIGINT, SIGTERM or SIGHUP arrived exits with 128 + the signal
    // instead of the chain's own code. SIGINT, for example, gives 130.
    if (o.end == fx4::ChainEnd::Interrupted && o.interruption == fx4::Interruption::Cancelled && InterruptSignal())
        return SignalExitCode();
    return ExitCodeFor(o);
}

// Reads the whole unit back with an Upload chain. The progress bar is labelled with `what`, such
// as "backup" or "verify".
Task<int> RunUpload(OnlineUnit &unit, QString what)
{
    LUnitSession &s = unit.Session();
    // The local QObject is the context of the connection. When it goes out of scope at the end of
    // the coroutine the connection is dropped, so the lambda, which holds unit and what by
    // reference, cannot fire afterwards.
    QObject scope;
    QObject::connect(&s, &LUnitSession::uploadProgress, &scope,
                     [&](int position, int maximum) { unit.Bar().Update(what, position, maximum); });
    const fx4::ChainOutcome o = co_await unit.RunChain(fx4::ChainKind::Upload, [&] { return s.StartUpload(); });
    co_return Report(unit, o);
}

namespace {

// --- unit info -----------------------------------------------------------------------------------

Task<int> InfoWork(OnlineUnit &unit, UnitReport &report, const OnlineOptions &options)
{
    // Builds both the JSON and the text from what Open's read-out put into the session. No chain
    // is run and nothing is sent to the unit.
    LUnitSession &s = unit.Session();
    const int status = s.Model().WorkingStatus();
    QJsonArray userSlots;
    QString slotText;
    QVector<int> stored;
    // User slot i is labelled SlotLabel(i + 4), because the first four slot numbers belong to the
    // factory presets; i = 0 prints as U01.
    for (int i = 0; i < fx4::kUserPresets; ++i) {
        const bool isStored = s.PresetExists()[std::size_t(i)];
        const QString name = s.UserNames().at(i);
        QJsonObject o;
        o.insert(QStringLiteral("slot"), fx4::SlotLabel(i + 4));
        o.insert(QStringLiteral("stored"), isStored);
        o.insert(QStringLiteral("name"), name);
        userSlots.append(o);
        slotText += QStringLiteral("  %1  %2  \"%3\"\n")
                        .arg(fx4::SlotLabel(i + 4), isStored ? QStringLiteral("stored") : QStringLiteral("empty "), name);
        if (isStored)
            stored << i;
    }
    // True only when the unit was locked, Open unlocked it with --password, and --keep-unlocked
    // was given. In every other locked case, Close locks the panel again, so the report says
    // "locked".
    const bool keptOpen = unit.WasLocked() && unit.UnlockedForCommand() && options.keepUnlocked;
    QJsonObject root;
    root.insert(QStringLiteral("identity"), s.IdentityText());
    root.insert(QStringLiteral("address"), s.UnitAddress());
    root.insert(QStringLiteral("port"), s.PortName());
    root.insert(QStringLiteral("locked"), unit.WasLocked());
    root.insert(QStringLiteral("leftUnlocked"), keptOpen);
    root.insert(QStringLiteral("currentSlot"), fx4::SlotLabel(s.CurrentSlot()));
    root.insert(QStringLiteral("workingStatus"), StatusName(status));
    root.insert(QStringLiteral("userSlots"), userSlots);
    // With several units, the JSON goes into this unit's entry of the shared report and only one
    // summary line is said. Nothing is printed directly.
    if (report.Many()) {
        report.Json().insert(QStringLiteral("info"), root);
        const QString lock = !unit.WasLocked() ? QStringLiteral("not locked")
                             : keptOpen        ? QStringLiteral("unlocked and left so")
                                               : QStringLiteral("locked");
        report.Say(QStringLiteral("%1; current slot %2; working status %3; stored: %4")
                       .arg(lock, fx4::SlotLabel(s.CurrentSlot()), StatusName(status),
                            stored.isEmpty() ? QStringLiteral("none") : fx4::UserSlotList(stored)));
        co_return kExitOk;
    }
    if (options.json) {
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
    co_return kExitOk;
}

}  // namespace

// Parses the online options, selects the units and runs InfoWork on each. For a single unit,
// InfoWork prints the JSON or text itself.
int UnitInfo(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "info", args, {}, &options, &code) || !SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "unit";
    run.name = "info";
    run.selection = selection;
    run.ownJson = true;
    run.work = [&options](OnlineUnit &unit, UnitReport &report, const UnitTarget &) {
        return InfoWork(unit, report, options);
    };
    return RunOnUnits(options, run);
}

// --- unit backup / restore -------------------------------------------------------------------------

namespace {

// Backs up the open unit into path.
Task<int> BackupInto(OnlineUnit &unit, QString path, QString what, int *presets)
{
    // The upload runs first. If it fails, its code is returned and the output file is never
    // opened.
    const int code = co_await RunUpload(unit, what);
    if (code != kExitOk)
        co_return code;
    LUnitSession &s = unit.Session();
    // Written exactly as read; the old file stays unless every byte is on disk.
    const fx4::LFileResult r = fx4::WriteUnitFile(path, s.UploadedUnit(), s.UploadedSlots());
    if (!r.ok)
        co_return unit.Error(FileWords(path, r, FileKind::Unit));
    *presets = CountStored(s.UploadedSlots());
    co_return kExitOk;
}

// On success, records the file and preset count in the report. With several units the line is
// shorter, because the report already names the unit.
Task<int> BackupWork(OnlineUnit &unit, UnitReport &report, QString path)
{
    int presets = 0;
    const int code = co_await BackupInto(unit, path, QStringLiteral("backup"), &presets);
    if (code == kExitOk) {
        report.Json().insert(QStringLiteral("file"), path);
        report.Json().insert(QStringLiteral("presets"), presets);
        report.Note(unit, report.Many() ? QStringLiteral("%1 preset(s) saved to %2").arg(presets).arg(path)
                                        : QStringLiteral("backed up the header and %1 stored preset(s) to %2")
                                              .arg(presets)
                                              .arg(path));
    }
    co_return code;
}

}  // namespace

int UnitBackup(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "backup", args, {QStringLiteral("OUT.unt")}, &options, &code)
        || !SelectOrFail(options, &selection, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    // Several units, or one unit over TCP and a folder: one file per unit in the folder.
    const bool folder = selection.many || (options.hosts.size() == 1 && QFileInfo(path).isDir());
    // From here on the run counts as many units, so each file is named from its target: folder
    // "bk" and a stem "hall" give "bk/hall.unt".
    if (folder) {
        selection.many = true;
        if (!PrepareFolder(path, &code))
            return code;
    }
    // Captured by reference in both refuse and work. path and folder stay alive because RunOnUnits
    // returns before this function does.
    const auto fileOf = [&](const UnitTarget &t) {
        return folder ? QDir(path).filePath(t.FileStem() + QStringLiteral(".unt")) : path;
    };
    VenueRun run;
    run.group = "unit";
    run.name = "backup";
    run.selection = selection;
    // refuse is checked for each target's output file; OutputRefusal is meant to run before any
    // unit is contacted.
    run.refuse = [&](const UnitTarget &t) { return OutputRefusal(fileOf(t), options); };
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &t) {
        return BackupWork(unit, report, fileOf(t));
    };
    return RunOnUnits(options, run);
}

namespace {

// Opens the restarted unit, trying again until it answers or waitS seconds have passed; the unit
// that answered in *opened.
Task<int> AwaitRestart(OnlineOptions options, UnitOutput *output, double waitS, std::unique_ptr<OnlineUnit> *opened)
{
    // The clock starts before the first attempt, so time spent inside failed Open calls counts
    // toward waitS.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Every attempt gets a fresh OnlineUnit, because the failed one is closed and discarded
        // below.
        auto unit = std::make_unique<OnlineUnit>(options, output);
        // Failures are expected while the unit restarts, so Open stays silent. The last reason is
        // read from LastError instead.
        unit->SetReportErrors(false);
        const int code = co_await unit->Open();
        if (code == kExitOk) {
            *opened = std::move(unit);
            co_return kExitOk;
        }
        const QString why = unit->LastError();
        // Even a failed attempt is closed, so whatever it opened is released before the pause and
        // the next try.
        co_await unit->Close();
        unit.reset();
        // Retrying does not change a refusal, so it ends the wait, and its reason is said here
        // because Open was silenced. A signal also ends the wait; its code is passed up unchanged,
        // and AfterRestart turns it into 128 + the signal.
        if (code == kExitRefused || InterruptSignal()) {
            if (code == kExitRefused)
                output->Error(why);
            co_return code;
        }
        // The deadline is checked only after a failed attempt. With waitS = 15 the limit is 15000
        // ms, and an attempt begun at 14.9 s still runs to its end.
        if (clock.elapsed() > qint64(waitS * 1000))
            co_return kExitNoUnit;
        // Sleep suspends only this coroutine, so other units on the same event loop carry on
        // during the pause.
        co_await Sleep{kReopenPauseMs};
    }
}

// Compares the unit read back with the file: the slots that differ, with why.
QStringList Differences(const LUnitSession &s, const fx4::LUnitFile &file)
{
    // The file holds slot i when the second byte of its block equals kStoredMarker. That flag
    // decides which reason is given for a difference.
    std::array<uint8_t, LUnitControl::kUserSlots> fileStored{};
    for (std::size_t i = 0; i < fileStored.size(); ++i)
        fileStored[i] = file.blocks[i][1] == LUnitControl::kStoredMarker ? 1 : 0;
    QStringList differing;
    // The header is compared as a whole and is reported as a single entry.
    if (s.UploadedUnit().header != file.header)
        differing << QStringLiteral("header");
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const QByteArray want = QByteArray(reinterpret_cast<const char *>(file.blocks[i].data()),
                                           qsizetype(file.blocks[i].size()));
        // The unit's block is rebuilt in file layout, so equal bytes mean the slot matches the
        // file exactly.
        const QByteArray got = FileBlock(s.UploadedUnit(), s.UploadedSlots(), i);
        if (want == got)
            continue;
        QString why;
        // The cases are tested in order: empty in the file, then empty on the unit, then both
        // stored with their bytes counted. Only the last case counts bytes.
        if (!fileStored[i])
            why = QStringLiteral("stored on the unit, empty in the file (a restore does not clear a slot)");
        else if (!s.UploadedSlots()[i])
            why = QStringLiteral("empty on the unit");
        else {
            // Counts the positions that differ. Two blocks that differ only in two letters of the
            // name give "2 byte(s) differ".
            int bytes = 0;
            for (qsizetype k = 0; k < want.size(); ++k)
                bytes += want[k] != got[k] ? 1 : 0;
            why = QStringLiteral("%1 byte(s) differ").arg(bytes);
        }
        differing << QStringLiteral("%1 (%2)").arg(fx4::SlotLabel(int(i) + 4), why);
    }
    return differing;
}

// The restore settings, read once from the command line and the file. Every unit's RestoreWork
// shares them by const reference.
struct RestorePlan {
    QString path;
    fx4::LUnitFile file;
    // Seconds to wait for the restarted unit. UnitRestore keeps the value above 0 and at most
    // kMaxRestartWaitS.
    double waitS = kDefaultRestartWaitS;
    bool verify = false;
};

// The rest of a restore once the unit holds the file and restarts: the restarted unit answers
// (and is read back), then is closed.
Task<int> AfterRestart(OnlineUnit &unit, UnitReport &report, const RestorePlan &plan, bool relockNext, int written)
{
    // Stays null unless AwaitRestart managed to open the restarted unit.
    std::unique_ptr<OnlineUnit> again;
    int code = co_await AwaitRestart(unit.Options(), &unit.Bar(), plan.waitS, &again);
    if (!again) {
        // kExitNoUnit means the deadline passed, which is explained here. A refusal was already
        // said by AwaitRestart, and a signal is turned into 128 + the signal.
        if (code == kExitNoUnit)
            unit.Error(QStringLiteral("Every preset of %1 was written, but the unit did not answer within %2 s of its "
                                      "restart, so the restore is not confirmed. Check that the unit is running; "
                                      "'fx4ctl unit restore %1 --verify' writes and checks it again.")
                           .arg(plan.path, QString::number(plan.waitS)));
        else if (InterruptSignal())
            code = SignalExitCode();
        // The relock was handed on to a session that never opened, so in any of these failures the
        // panel may stay unlocked, and the user is told.
        if (relockNext)
            unit.Error(QStringLiteral("The panel was unlocked for this command and may still be unlocked."));
        co_return code;
    }
    // The relock that the first session skipped (HandOnRelock) is done by this new session when it
    // closes.
    again->SetRelockAtEnd(relockNext);
    again->Bar().Note(QStringLiteral("the unit restarted and answers again"));
    if (!plan.verify) {
        report.Say(QStringLiteral("restored %1 into the unit (%2 preset(s)); it restarted and answers again\n")
                       .arg(plan.path)
                       .arg(written));
        // The result is Close's code, which is non-zero, for instance, when the panel could not be
        // locked again.
        co_return co_await again->Close();
    }
    // Verification reads the whole unit again through a new upload on the new session, then
    // compares it with the file.
    code = co_await RunUpload(*again, QStringLiteral("verify"));
    if (code != kExitOk) {
        const int closed = co_await again->Close();
        // The larger of the upload's and Close's codes is kept, so a failed relock is not hidden
        // by a failed read.
        co_return std::max(code, closed);
    }
    const QStringList differing = Differences(again->Session(), plan.file);
    if (differing.isEmpty()) {
        const QString words = QStringLiteral("verified: the unit holds the header and every block of %1").arg(plan.path);
        if (report.Many())
            report.Say(QStringLiteral("restored %1 preset(s) and %2").arg(written).arg(words));
        else
            again->Bar().Note(words);
        co_return co_await again->Close();
    }
    // Differences go into the JSON and onto one line. With a single unit, a failure line follows
    // as well.
    report.Json().insert(QStringLiteral("differs"), QJsonArray::fromStringList(differing));
    report.Say(QStringLiteral("differs: %1\n").arg(differing.join(QStringLiteral(", "))));
    if (!report.Many())
        Fail(QStringLiteral("The verify found %1 difference(s) between the unit and %2.")
                 .arg(differing.size())
                 .arg(plan.path));
    const int closed = co_await again->Close();
    // Yields kExitDiffers, unless Close returned a larger code.
    co_return std::max(int(kExitDiffers), closed);
}

// The steps run in order: download the file, wait until the unit drops off line, hand the relock
// on if one is due, close, then wait for the restart. The close comes only after the session has
// ended.
Task<int> RestoreWork(OnlineUnit &unit, UnitReport &report, const RestorePlan &plan, const OnlineOptions &options)
{
    LUnitSession &s = unit.Session();
    fx4::ChainOutcome o;
    {
        // The scope limits the progress connection to the download, so no later step updates the
        // bar under the name "restore".
        QObject scope;
        QObject::connect(&s, &LUnitSession::downloadProgressChanged, &scope, [&](int position, int maximum) {
            unit.Bar().Update(QStringLiteral("restore"), position, maximum);
        });
        o = co_await unit.RunChain(fx4::ChainKind::Download, [&] { return s.StartDownload(plan.file, options.force); });
    }
    // A download that did not finish ends the restore here. No restart is waited for.
    if (!o.Done())
        co_return Report(unit, o);
    // o.written lists the presets the download wrote; its size is the count that gets reported.
    const int written = int(o.written.size());
    report.Json().insert(QStringLiteral("presets"), written);
    // The controller restarts; the session ends on its own 300 ms later.
    co_await unit.WaitUntil([&] { return !s.IsOnline(); }, kStepTimeoutMs, QStringLiteral("ending the session"));
    bool relockNext = false;
    // This session ends when the unit restarts, so it cannot lock the panel again. Close skips the
    // relock, and AfterRestart passes it to the next session through relockNext.
    if (unit.UnlockedForCommand() && !options.keepUnlocked) {
        relockNext = true;
        unit.HandOnRelock();
    }
    unit.Bar().Note(
        QStringLiteral("wrote the header and %1 preset(s) of %2; the unit restarts").arg(written).arg(plan.path));
    // A failed close stops here, before the wait for the restart begins.
    const int code = co_await unit.Close();
    if (code != kExitOk)
        co_return code;
    unit.Bar().Stage(QStringLiteral("waiting for the restart"));
    co_return co_await AfterRestart(unit, report, plan, relockNext, written);
}

}  // namespace

// --wait and the file are checked before the units are selected, so a bad value or an unreadable
// file fails without contacting any unit.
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
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "restore", args, {QStringLiteral("IN.unt")}, &options, &code))
        return code;
    RestorePlan plan;
    bool ok = false;
    plan.waitS = parser.value(wait).toDouble(&ok);
    if (!ok || !std::isfinite(plan.waitS) || plan.waitS <= 0 || plan.waitS > kMaxRestartWaitS)
        return Fail(QStringLiteral("--wait takes a number of seconds above 0 and up to %1, not '%2'")
                        .arg(kMaxRestartWaitS)
                        .arg(parser.value(wait)));
    plan.verify = parser.isSet(verify);
    plan.path = parser.positionalArguments().at(0);
    // The file is read once, and every selected unit receives the same image.
    const fx4::LUnitRead file = fx4::ReadUnitFile(plan.path);
    if (!file.result.ok)
        return Fail(FileWords(plan.path, file.result, FileKind::Unit));
    plan.file = file.unit;
    if (!SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "unit";
    run.name = "restore";
    run.selection = selection;
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &) {
        return RestoreWork(unit, report, plan, options);
    };
    return RunOnUnits(options, run);
}

// --- presets ---------------------------------------------------------------------------------------

namespace {

// Recalls a slot, then prints its name from the first 7 bytes of the model's write image, passed
// through PrintableLatin1.
Task<int> RecallWork(OnlineUnit &unit, UnitReport &report, int slot)
{
    LUnitSession &s = unit.Session();
    const fx4::ChainOutcome o = co_await unit.RunChain(fx4::ChainKind::Recall, [&] { return s.StartRecall(slot); });
    const int result = Report(unit, o);
    if (result != kExitOk)
        co_return result;
    const auto image = s.Model().WriteImage();
    report.Say(QStringLiteral("recalled %1 \"%2\"\n")
                   .arg(fx4::SlotLabel(slot), PrintableLatin1(std::span<const uint8_t>(image.data(), 7))));
    co_return kExitOk;
}

// PresetStore passes only slots 4..19, so userIndex runs from 0 to 15; U01 is slot 4 and index 0.
Task<int> StoreWork(OnlineUnit &unit, UnitReport &report, int slot, QString name, bool force)
{
    LUnitSession &s = unit.Session();
    const int userIndex = slot - 4;
    // Replacing a stored user slot needs --force. Whether the slot is stored, and its name, come
    // from Open's read-out.
    if (s.PresetExists()[std::size_t(userIndex)] && !force)
        co_return unit.Error(QStringLiteral("%1 holds the preset \"%2\"; add --force to replace it.")
                                 .arg(fx4::SlotLabel(slot), s.UserNames().at(userIndex)));
    const fx4::ChainOutcome o =
        co_await unit.RunChain(fx4::ChainKind::Store, [&] { return s.StartStore(userIndex, name); });
    const int result = Report(unit, o);
    if (result != kExitOk)
        co_return result;
    // The name is padded to 7 characters, so "Hall" prints as "Hall   ", the same width a recall
    // prints.
    report.Say(QStringLiteral("stored %1 \"%2\"\n").arg(fx4::SlotLabel(slot), name.leftJustified(7, QLatin1Char(' '))));
    co_return kExitOk;
}

// Nothing is sent to the unit: the file is written from the model that Open's read-out filled.
Task<int> PullWork(OnlineUnit &unit, UnitReport &report, QString path)
{
    // The read-out of Open has put the unit's current settings into the model.
    const fx4::LFileResult r = fx4::SavePresetFile(path, unit.Session().Model());
    if (!r.ok)
        co_return unit.Error(FileWords(path, r, FileKind::Preset));
    report.Json().insert(QStringLiteral("file"), path);
    report.Note(unit, QStringLiteral("saved the unit's current settings to %1").arg(path));
    co_return kExitOk;
}

// Parameters a preset load does not send: a read-back keeps the unit's own (the mic and music
// mute are stored in the model only; the all-outputs mute is not part of a saved preset).
const QStringList kNotLoaded{QStringLiteral("mic.mute"), QStringLiteral("music.mute"), QStringLiteral("outputs.mute")};

// The push settings, read once. The image comes from the preset file and is shared by every unit.
struct PushPlan {
    QString path;
    LUnitControl::Image image{};
    bool verify = false;
};

Task<int> PushWork(OnlineUnit &unit, UnitReport &report, const PushPlan &plan)
{
    LUnitSession &s = unit.Session();
    fx4::ChainOutcome o;
    {
        QObject scope;
        QObject::connect(&s, &LUnitSession::presetLoadProgress, &scope, [&](int sent, int total) {
            unit.Bar().Update(QStringLiteral("push"), sent, total);
        });
        o = co_await unit.RunChain(fx4::ChainKind::PresetLoad, [&] { return s.StartPresetLoad(plan.image); });
    }
    // A bad image is a fault in the file, so the message leads with the file's path rather than a
    // unit failure.
    if (o.end == fx4::ChainEnd::Refused && o.refusal == fx4::Refusal::BadImage)
        co_return unit.Error(QStringLiteral("%1: %2").arg(plan.path, OutcomeWords(o)));
    const int result = Report(unit, o);
    if (result != kExitOk)
        co_return result;
    // o.total is the number of settings the unit confirmed for this push.
    const QString sent = QStringLiteral("sent %1 to the unit; it confirmed all %2 settings")
                             .arg(plan.path, QString::number(o.total));
    if (!plan.verify) {
        report.Note(unit, sent);
        co_return kExitOk;
    }
    unit.Bar().Note(sent);
    // Read back by a session of its own: its read-out asks the unit for its current settings.
    const int closed = co_await unit.Close();
    if (closed != kExitOk)
        co_return closed;
    // Uses the same options and output. Opening it triggers a new read-out, so its model holds
    // what the unit has now.
    OnlineUnit again(unit.Options(), &unit.Bar());
    // If this Open fails, its code (with the reason already said) is returned once again has been
    // closed.
    int code = co_await again.Open();
    if (code == kExitOk) {
        // Compares the file's image with the read-back image, skipping the names in kNotLoaded.
        const QStringList differing = PresetDifferences(plan.image, again.Session().Model().WriteImage(), kNotLoaded);
        if (differing.isEmpty()) {
            report.Note(again, QStringLiteral("verified: the unit's current settings are those of %1").arg(plan.path));
        } else {
            report.Json().insert(QStringLiteral("differs"), QJsonArray::fromStringList(differing));
            report.Say(QStringLiteral("differs: %1\n").arg(differing.join(QStringLiteral("; "))));
            if (!report.Many())
                Fail(QStringLiteral("The verify found %1 setting(s) of %2 that the unit does not hold.")
                         .arg(differing.size())
                         .arg(plan.path));
            code = kExitDiffers;
        }
    }
    // The larger of the verify's code and the close's code is returned.
    const int againClosed = co_await again.Close();
    co_return std::max(code, againClosed);
}

}  // namespace

// The slot is checked before units are selected, so "U17" fails without contacting any unit. Every
// slot, factory or user, can be recalled.
int PresetRecall(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "recall", args, {QStringLiteral("SLOT")}, &options, &code))
        return code;
    const auto slot = ParseSlot(parser.positionalArguments().at(0));
    if (!slot)
        return Fail(QStringLiteral("SLOT is F01-F04 or U01-U16, not '%1'").arg(parser.positionalArguments().at(0)));
    if (!SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "preset";
    run.name = "recall";
    run.selection = selection;
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &) { return RecallWork(unit, report, *slot); };
    return RunOnUnits(options, run);
}

int PresetStore(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "store", args, {QStringLiteral("SLOT"), QStringLiteral("NAME")}, &options,
                     &code))
        return code;
    const auto slot = ParseSlot(parser.positionalArguments().at(0));
    // Factory slots are refused for a store: "F02" parses to 1, which is below 4.
    if (!slot || *slot < 4)
        return Fail(QStringLiteral("presets are stored into U01-U16, not '%1'").arg(parser.positionalArguments().at(0)));
    const QString name = parser.positionalArguments().at(1);
    // An empty name is refused outright. IsStorableName checks the characters and length that the
    // message lists.
    if (name.isEmpty() || !fx4::IsStorableName(name))
        return Fail(QStringLiteral("'%1' cannot be stored as a preset name: the unit keeps 1 to 7 characters, letters "
                                   "A-Z and a-z, digits, space and ASCII punctuation")
                        .arg(name));
    if (!SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "preset";
    run.name = "store";
    run.selection = selection;
    // slot, name and options are captured by reference; they outlive RunOnUnits, which runs every
    // unit before returning.
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &) {
        return StoreWork(unit, report, *slot, name, options.force);
    };
    return RunOnUnits(options, run);
}

int PresetPull(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "pull", args, {QStringLiteral("OUT.prs")}, &options, &code)
        || !SelectOrFail(options, &selection, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    // Uses the same folder rule as backup, but the files are named stem + ".prs".
    const bool folder = selection.many || (options.hosts.size() == 1 && QFileInfo(path).isDir());
    if (folder) {
        selection.many = true;
        if (!PrepareFolder(path, &code))
            return code;
    }
    const auto fileOf = [&](const UnitTarget &t) {
        return folder ? QDir(path).filePath(t.FileStem() + QStringLiteral(".prs")) : path;
    };
    VenueRun run;
    run.group = "preset";
    run.name = "pull";
    run.selection = selection;
    run.refuse = [&](const UnitTarget &t) { return OutputRefusal(fileOf(t), options); };
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &t) {
        return PullWork(unit, report, fileOf(t));
    };
    return RunOnUnits(options, run);
}

int PresetPush(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    QStringLiteral("Read the unit's current settings back and compare them with the "
                                                   "file; exit 1 listing the settings that differ."));
    parser.addOption(verify);
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "preset", "push", args, {QStringLiteral("IN.prs")}, &options, &code))
        return code;
    PushPlan plan;
    plan.path = parser.positionalArguments().at(0);
    plan.verify = parser.isSet(verify);
    // The preset file is read before any unit is contacted, so an unreadable file fails offline.
    const fx4::LPresetRead file = fx4::ReadPresetFile(plan.path);
    if (!file.result.ok)
        return Fail(FileWords(plan.path, file.result, FileKind::Preset));
    plan.image = file.image;
    if (!SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "preset";
    run.name = "push";
    run.selection = selection;
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &) { return PushWork(unit, report, plan); };
    return RunOnUnits(options, run);
}

// --- lock, factory reset, working status -------------------------------------------------------------

namespace {

// The lock password comes from the options this unit was opened with, not from the parser, so each
// unit is locked with its own target's password.
Task<int> LockWork(OnlineUnit &unit, UnitReport &report)
{
    LUnitSession &s = unit.Session();
    const QString password = unit.Options().password;
    // Done only once the unit acknowledged the password; the session ends with the lock.
    const fx4::ChainOutcome o = co_await unit.RunChain(fx4::ChainKind::Lock, [&] { return s.SetLockPassword(password); });
    const int result = Report(unit, o);
    if (result == kExitOk)
        report.Say(QStringLiteral("locked the unit's panel\n"));
    co_return result;
}

// Nothing is sent on the link: Open has already unlocked the unit. Because UnitUnlock sets
// keepUnlocked, Close does not lock it again.
Task<int> UnlockWork(OnlineUnit &unit, UnitReport &report)
{
    // Open unlocked a locked unit with the password (or refused it).
    report.Say(unit.WasLocked() ? QStringLiteral("unlocked the unit's panel\n")
                                : QStringLiteral("the unit's panel was not locked\n"));
    co_return kExitOk;
}

// The chain's outcome decides the exit code. Only a finished reset is reported as done.
Task<int> FactoryResetWork(OnlineUnit &unit, UnitReport &report)
{
    LUnitSession &s = unit.Session();
    const fx4::ChainOutcome o =
        co_await unit.RunChain(fx4::ChainKind::FactoryDefault, [&] { return s.StartFactoryDefault(); });
    const int result = Report(unit, o);
    if (result == kExitOk)
        report.Say(QStringLiteral("the unit is back to its factory state\n"));
    co_return result;
}

// If SetWorkingStatus returns false, the status already had that value; the message below says so
// instead of "set".
Task<int> WorkingStatusWork(OnlineUnit &unit, UnitReport &report, int value)
{
    LUnitSession &s = unit.Session();
    const bool sent = s.SetWorkingStatus(value);
    // The unit has answered once nothing is waiting on the link any more.
    const int result = co_await unit.WaitUntil([&] { return s.HasLink() && s.Link()->FramesWaiting() == 0; },
                                               kStepTimeoutMs, QStringLiteral("setting the working status"));
    if (result != kExitOk)
        co_return result;
    // The wording depends on whether the value was sent or was already in place.
    report.Say(sent ? QStringLiteral("working status set to %1\n").arg(StatusName(value))
                    : QStringLiteral("the working status is already %1\n").arg(StatusName(value)));
    co_return kExitOk;
}

// Every unit has a password to lock or unlock with: its room's own or --password.
bool EveryUnitHasAPassword(const UnitSelection &selection, const char *command, int *exitCode)
{
    QStringList without;
    for (const UnitTarget &t : selection.units)
        if (t.options.password.isEmpty())
            without << t.Label();
    if (without.isEmpty())
        return true;
    // Without a venue there is a single target, so the message asks for --password. For lock it
    // adds that this is the new password.
    if (!selection.venue)
        *exitCode = Fail(QStringLiteral("unit %1 needs --password XXXX%2")
                             .arg(QLatin1String(command),
                                  QLatin1String(std::strcmp(command, "lock") == 0 ? " (the new lock password)" : "")));
    else
        *exitCode = Fail(QStringLiteral("unit %1 needs a password for every room: %2 %3 none in the venue file; give "
                                        "--password XXXX")
                             .arg(QLatin1String(command), without.join(QStringLiteral(", ")),
                                  without.size() == 1 ? QStringLiteral("has") : QStringLiteral("have")));
    return false;
}

}  // namespace

int UnitLock(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "lock", args, {}, &options, &code) || !SelectOrFail(options, &selection, &code)
        || !EveryUnitHasAPassword(selection, "lock", &code))
        return code;
    // A room is locked with the password its venue file gives it, so that the file stays true; a
    // --password meant as a new one for such a room would be passed over without a word.
    QStringList own;
    // When --password is given and a target's own password is different, that room has a password
    // of its own: a venue giving "hall" a password and a different --password lists hall here.
    for (const UnitTarget &t : selection.units)
        if (!options.password.isEmpty() && t.options.password != options.password)
            own << t.Label();
    if (!own.isEmpty())
        return Fail(QStringLiteral("%1 %2 a password of its own in the venue file, and unit lock locks each room "
                                   "with the password the file gives it; to change a room's password, change it in "
                                   "the file, or leave out --password")
                        .arg(own.join(QStringLiteral(", ")), own.size() == 1 ? QStringLiteral("has") : QStringLiteral("have")));
    VenueRun run;
    run.group = "unit";
    run.name = "lock";
    run.selection = selection;
    run.work = [](OnlineUnit &unit, UnitReport &report, const UnitTarget &) { return LockWork(unit, report); };
    return RunOnUnits(options, run);
}

int UnitUnlock(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "unlock", args, {}, &options, &code))
        return code;
    options.keepUnlocked = true;  // unlocking is the command
    // keepUnlocked is set above, before these options are handed to SelectOrFail, so the units are
    // selected with it in place.
    if (!SelectOrFail(options, &selection, &code) || !EveryUnitHasAPassword(selection, "unlock", &code))
        return code;
    VenueRun run;
    run.group = "unit";
    run.name = "unlock";
    run.selection = selection;
    run.work = [](OnlineUnit &unit, UnitReport &report, const UnitTarget &) { return UnlockWork(unit, report); };
    return RunOnUnits(options, run);
}

int UnitFactoryReset(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Confirm: every user preset is lost."));
    parser.addOption(yes);
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "factory-reset", args, {}, &options, &code))
        return code;
    // --yes is required before any unit is contacted, so a run without it touches nothing.
    if (!parser.isSet(yes))
        return Fail(QStringLiteral("a factory reset erases every user preset; confirm with --yes"));
    if (!SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "unit";
    run.name = "factory-reset";
    run.selection = selection;
    run.work = [](OnlineUnit &unit, UnitReport &report, const UnitTarget &) { return FactoryResetWork(unit, report); };
    return RunOnUnits(options, run);
}

int UnitWorkingStatus(const QStringList &args)
{
    QCommandLineParser parser;
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    if (!ParseOnline(parser, "unit", "working-status", args, {QStringLiteral("memorize|forget|u01")}, &options, &code))
        return code;
    // The word is lower-cased, so "Forget" matches. The loop compares it with the names of 0..2
    // and leaves value at -1 when nothing matches.
    const QString want = parser.positionalArguments().at(0).toLower();
    int value = -1;
    for (int v = 0; v < 3; ++v)
        if (want == StatusName(v))
            value = v;
    if (value < 0)
        return Fail(QStringLiteral("the working status is memorize, forget or u01, not '%1'").arg(want));
    if (!SelectOrFail(options, &selection, &code))
        return code;
    VenueRun run;
    run.group = "unit";
    run.name = "working-status";
    run.selection = selection;
    // value is captured by copy; the lambda needs nothing else from this function.
    run.work = [value](OnlineUnit &unit, UnitReport &report, const UnitTarget &) {
        return WorkingStatusWork(unit, report, value);
    };
    return RunOnUnits(options, run);
}

}  // namespace fx4ctl
