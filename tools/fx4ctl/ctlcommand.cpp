// fx4ctl's dispatch: command words to table entry, shared parsing and output helpers.
#include "ctlcommand.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>

namespace fx4ctl {

// These are the handlers named in the table below.
int PresetNew(const QStringList &args);
int PresetShow(const QStringList &args);
int PresetDiff(const QStringList &args);
int PresetImportJson(const QStringList &args);
int UnitShow(const QStringList &args);
int UnitExtract(const QStringList &args);
int UnitPut(const QStringList &args);
int Response(const QStringList &args);
// Online commands (onlinecommands.cpp).
int UnitInfo(const QStringList &args);
int UnitBackup(const QStringList &args);
int UnitRestore(const QStringList &args);
int UnitLock(const QStringList &args);
int UnitUnlock(const QStringList &args);
int UnitFactoryReset(const QStringList &args);
int UnitWorkingStatus(const QStringList &args);
int PresetRecall(const QStringList &args);
int PresetStore(const QStringList &args);
int PresetPull(const QStringList &args);
int PresetPush(const QStringList &args);
int UnitLevels(const QStringList &args);  // levelscommand.cpp
int TraceShow(const QStringList &args);
int VenueCheck(const QStringList &args);  // venuecheck.cpp

namespace {

// This is the only list of commands. Its order is the order the usage text prints them in, and
// Dispatch finds an entry by its group and name words. An entry with an empty name, such as
// "response", is a one-word command and receives every argument after its group word.
const CtlCommand kCommands[] = {
    {"preset", "new", "Write a preset file holding the unit's defaults.", PresetNew},
    {"preset", "show", "Print every parameter of a preset file with its raw and human value.", PresetShow},
    {"preset", "diff", "List the parameters in which two preset files differ (exit 1 when they do).", PresetDiff},
    {"preset", "import-json", "Turn the JSON of 'preset show --json' back into a preset file.", PresetImportJson},
    {"unit", "show", "List the sixteen user slots and the header of a whole-unit file.", UnitShow},
    {"unit", "extract", "Write the preset of one user slot (U01..U16) of a whole-unit file as a preset file.", UnitExtract},
    {"unit", "put", "Store a preset file in one user slot of a whole-unit file, for a later restore.", UnitPut},
    {"response", "", "A channel's total equaliser response from a preset file, as CSV or PNG.", Response},
    // On a unit (--port DEVICE, --host HOST[:PORT] or a scan of the system's ports; --password XXXX;
    // --quiet), or on many at once (several --host, or --venue FILE with --room NAME).
    {"unit", "info", "Identity, address, lock, current slot and the user slots of the unit.", UnitInfo},
    {"unit", "backup", "Read the header and every stored user preset into a whole-unit file; with several units "
                       "(several --host, or --venue) OUT.unt is a folder that gets one file per unit, named after "
                       "its room (ROOM.unt) or its host (HOST.unt, HOST_PORT.unt).", UnitBackup},
    {"unit", "restore", "Write a whole-unit file into the unit and restart it; done once the unit answers again "
                        "(--wait seconds). The unit's own header is compared with the file's first: where they "
                        "differ nothing is written unless --force. --verify reads the unit back.", UnitRestore},
    {"preset", "recall", "Recall slot F01-F04 or U01-U16 on the unit.", PresetRecall},
    {"preset", "store", "Store the unit's current settings into U01-U16 under a name (up to 7 ASCII characters); "
                        "a slot that holds a preset is replaced only with --force.", PresetStore},
    {"preset", "pull", "Save the unit's current settings as a preset file; with several units OUT.prs is a "
                       "folder that gets one file per unit (ROOM.prs, HOST.prs).", PresetPull},
    {"preset", "push", "Send a preset file's settings to the unit; --verify reads them back.", PresetPush},
    {"unit", "lock", "Lock the unit's panel with the --password given.", UnitLock},
    {"unit", "unlock", "Unlock the unit's panel with the --password given.", UnitUnlock},
    {"unit", "factory-reset", "Reset the unit to its factory presets (needs --yes).", UnitFactoryReset},
    {"unit", "working-status", "Set the unit's power-on behaviour: memorize, forget or u01.", UnitWorkingStatus},
    {"unit", "levels", "The unit's nine level meters as bar positions and dB ranges; --watch every 300 ms.", UnitLevels},
    {"venue", "check", "For every unit: whether its stored presets and current settings equal those of the "
                       "reference backup REF.unt, and if not which slots and settings differ (exit 1).", VenueCheck},
    {"trace", "show", "Print a frame trace (--trace FILE) as a table: time, direction, command, arguments.", TraceShow},
};

// With an empty group every command is listed; otherwise only that group's commands are. The text
// goes to standard output even when Dispatch follows it with a Fail.
void PrintUsage(const QString &group)
{
    QString text = QStringLiteral("Usage: fx4ctl <group> <command> [options] [arguments]\n\n"
                                  "Tool for the FX4 unit's preset (.prs) and whole-unit (.unt) files, and for the unit itself.\n\n"
                                  "Commands:\n");
    for (const CtlCommand &c : Commands()) {
        if (!group.isEmpty() && group != QLatin1String(c.group))
            continue;
        // Trimming drops the trailing space of a one-word command, so "response" plus "" prints as
        // "response". Each summary goes on its own indented line below the command words.
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QStringLiteral("%1 %2").arg(QLatin1String(c.group), QLatin1String(c.name)).trimmed(),
                         QLatin1String(c.summary));
    }
    text += QStringLiteral("\nRun 'fx4ctl <group> <command> --help' for a command's options.\n"
                           "\nExit codes:\n"
                           "  0 done\n"
                           "  1 differences found (preset diff, unit restore --verify, preset push --verify,\n"
                           "    venue check)\n"
                           "  2 usage or file error; an overwrite without --force (a file, a stored slot,\n"
                           "    a unit header that differs from the file's); a unit with nothing to back up\n"
                           "  3 no unit found, a port that cannot be opened, no answer, the line dropped,\n"
                           "    a step the unit did not confirm (a lock, the restart after a restore)\n"
                           "  4 refused: unit locked, wrong password, unit of another type or version\n"
                           "  128+N interrupted by signal N (the unit is released first)\n"
                           "With several units (several --host, or --venue) the exit code is the worst of theirs.\n");
    Print(text);
}

}  // namespace

// The span covers the static table, so it stays valid for the whole run.
std::span<const CtlCommand> Commands()
{
    return kCommands;
}

// This is a linear search comparing both words with strcmp. A pair that matches no entry gives the
// first entry, "preset new", instead of an error, so the caller always gets a valid reference.
const CtlCommand &CommandNamed(const char *group, const char *name)
{
    for (const CtlCommand &c : kCommands)
        if (std::strcmp(c.group, group) == 0 && std::strcmp(c.name, name) == 0)
            return c;
    return kCommands[0];
}

// Each line of the message is trimmed, and runs of whitespace inside it collapse to one space. A
// line that began with a space is re-indented by two spaces so continuation lines stay apart. Only
// the first line gets the "fx4ctl: " prefix.
int Fail(const QString &message)
{
    QStringList lines;
    for (const QString &l : message.trimmed().split(QLatin1Char('\n')))
        lines << (l.startsWith(QLatin1Char(' ')) ? QStringLiteral("  ") + l.simplified() : l.simplified());
    const QByteArray line = ("fx4ctl: " + lines.join(QLatin1Char('\n')) + "\n").toUtf8();
    // The bytes are written raw to stderr and flushed at once, so the message comes out before
    // anything printed later. Returning kExitError lets callers write "return Fail(...)".
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    return kExitError;
}

// No newline is added; callers end their own text.
void Print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Every path that returns false has set *exitCode, and the caller is expected to return it.
// Options specific to the command can be added to the parser before this call.
bool ParseCommand(QCommandLineParser &parser, const CtlCommand &cmd, const QStringList &args,
                  const QStringList &positional, int *exitCode)
{
    parser.setApplicationDescription(QLatin1String(cmd.summary));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    parser.addOption(help);
    for (const QString &p : positional)
        parser.addPositionalArgument(p, QString());
    // QCommandLineParser takes the program name first; the command words stand in for it.
    QStringList argv = args;
    // The first entry of argv is taken as the program name, for example "fx4ctl unit info", or
    // "fx4ctl response" once the empty name is trimmed away.
    argv.prepend(QStringLiteral("fx4ctl %1 %2").arg(QLatin1String(cmd.group), QLatin1String(cmd.name)).trimmed());
    if (!parser.parse(argv)) {
        *exitCode = Fail(parser.errorText());
        return false;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The first word after "Usage: " in the generated help is replaced with the full command
        // words, so the usage line names the whole command.
        text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: fx4ctl %1 %2").arg(QLatin1String(cmd.group), QLatin1String(cmd.name)).trimmed());
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        Print(text);
        *exitCode = kExitOk;
        return false;
    }
    const QStringList given = parser.positionalArguments();
    // The count of positional arguments must match exactly; too many fail the same way as too few.
    if (given.size() != positional.size()) {
        *exitCode = Fail(QStringLiteral("%1 %2 takes %3 argument(s): %4 (see --help)")
                             .arg(QLatin1String(cmd.group), QLatin1String(cmd.name))
                             .arg(positional.size())
                             .arg(positional.join(QLatin1Char(' '))));
        return false;
    }
    return true;
}

int Dispatch(const QStringList &arguments)
{
    // The first entry of arguments is the program name and is dropped.
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return PrintUsage({}), Fail(QStringLiteral("no command given"));
    const QString group = args[0];
    if (group == QLatin1String("--help") || group == QLatin1String("-h") || group == QLatin1String("help")) {
        PrintUsage({});
        return kExitOk;
    }
    if (group == QLatin1String("--version") || group == QLatin1String("-v")) {
        Print(QStringLiteral("fx4ctl %1\n").arg(QCoreApplication::applicationVersion()));
        return kExitOk;
    }
    // The group is checked before any name, so an unknown group and an unknown command in a known
    // group get different messages.
    bool groupKnown = false;
    for (const CtlCommand &c : Commands())
        groupKnown = groupKnown || group == QLatin1String(c.group);
    if (!groupKnown)
        return Fail(QStringLiteral("unknown command '%1' (see fx4ctl --help)").arg(group));
    // A command of one word takes everything after it.
    for (const CtlCommand &c : Commands())
        if (group == QLatin1String(c.group) && c.name[0] == '\0')
            return c.run(args.mid(1));
    // This check comes after the one-word commands have returned, so "response --help" reaches the
    // Response handler instead. A bare group word prints that group's commands and fails with 2;
    // "GROUP --help" prints them and exits with 0.
    if (args.size() < 2 || args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) {
        PrintUsage(group);
        return args.size() < 2 ? Fail(QStringLiteral("%1: no command given").arg(group)) : kExitOk;
    }
    for (const CtlCommand &c : Commands())
        if (group == QLatin1String(c.group) && args[1] == QLatin1String(c.name))
            return c.run(args.mid(2));
    // The group is known but no entry in it has this name.
    return Fail(QStringLiteral("unknown command '%1 %2' (see fx4ctl %1 --help)").arg(group, args[1]));
}

}  // namespace fx4ctl
