// fx4-sim's command line: options before the first --unit apply to every unit, those after
// --unit K to unit K alone.
#include "simoptions.h"

#include "unitsimulator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Exits with status 2, as main's Fail does.
[[noreturn]] void Fail(const QString &what)
{
    std::fprintf(stderr, "fx4-sim: %s\n", qPrintable(what));
    std::exit(2);
}

const char kDescription[] =
    "Simulated FX4 unit on a pseudo-terminal or a TCP port. Before serving it prints one line per\n"
    "unit: the device to open, or ADDR:PORT with --tcp.\n"
    "\n"
    "A venue: --tcp PORT --units N serves N independent units, each with its own memory, on the\n"
    "ports PORT to PORT+N-1 (with PORT 0 on N free ports, consecutive whenever such a run is free),\n"
    "one line per unit in unit order. Options given before any --unit apply to every unit; options\n"
    "after --unit K apply to unit K alone, up to the next --unit, for example:\n"
    "  fx4-sim --tcp 0 --units 3 --baud 9600 --unit 2 --mute-after 0 --unit 3 --locked 1234\n"
    "A %n in the file of --state or --log stands for the unit's number; with several units either\n"
    "may also name a folder, which then holds unit1.state, unit1.log and so on.";

// The options every unit may have its own value of.
struct UnitOptionSet {
    // A default value here is ignored by ApplyUnitOptions, which reads only options that were set;
    // the UnitOptions defaults apply instead.
    QCommandLineOption address{"address", "Unit address (1-254, default 1).", "N", "1"};
    QCommandLineOption identity{"identity", "Identity text the unit reports.", "TEXT",
                                QString::fromLatin1(fx4::sim::kIdentity)};
    QCommandLineOption locked{"locked", "Start with the panel locked by this password.", "PASSWORD"};
    QCommandLineOption state{"state", "Load the unit's memory from FILE and save it there on every change.",
                                "FILE"};
    QCommandLineOption baud{"baud", "Pace output at this line rate (10 bits a byte); default unpaced.", "N"};
    QCommandLineOption muteAfter{"mute-after", "Stop answering after N received frames.", "N"};
    QCommandLineOption hangupAfter{"hangup-after", "Close the line after N received frames: the simulator exits "
                                   "once every unit has closed its line, a TCP unit no longer accepts "
                                   "connections.", "N"};
    QCommandLineOption noise{"noise", "Probability (0-1) of a garbage byte before a reply.", "P"};
    QCommandLineOption log{"log", "Write one line per frame: '< ' received, '> ' sent, in hex.", "FILE"};
    QCommandLineOption seed{"seed", "Seed of the noise generator (unit K of several starts at N+K-1).", "N"};
    QCommandLineOption resetTime{"reset-time", "After a controller reset stay silent for MS milliseconds "
                                 "(default 1000), as a restarting unit does.", "MS", "1000"};
    QCommandLineOption corruptDownload{"corrupt-download", "Store the N-th download packet received with one "
                                       "byte changed, acknowledging it as usual.", "N"};
    QCommandLineOption paceReceived{"pace-received", "With --baud, answer a frame only once its own bytes "
                                    "would have crossed the line at that rate, as on a real line."};
    QCommandLineOption adapterHold{"adapter-hold", "Hold replies as a USB serial adapter does that was not asked "
                                   "for low latency: bytes wait in the adapter until MS milliseconds (default 16, "
                                   "its latency timer) have passed since the first of them arrived, or until 62 "
                                   "are waiting. MS may be left out.", "MS"};

    // The same set is registered in the global parser and in each parser of one unit, so a unit
    // accepts exactly these options.
    QList<QCommandLineOption> All() const
    {
        return {address, identity, locked, state, baud, muteAfter, hangupAfter,
                noise, log, seed, resetTime, corruptDownload, paceReceived, adapterHold};
    }
};

// Options that take an optional value: alone (at the end, or followed by another option) they
// get their default, so that the parser, which knows only required values, accepts them.
QStringList WithOptionalValues(QStringList args)
{
    const auto fill = [&](int i, const QString &name, const QString &value) {
        if (args[i] != name)
            return;
        if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1Char('-')))
            args[i] = name + QLatin1Char('=') + value;
    };
    // Index 0 is the program name; only the exact bare form is filled, so "--announce=ADDR" is
    // left alone.
    for (int i = 1; i < args.size(); ++i) {
        fill(i, QStringLiteral("--announce"), QStringLiteral("127.0.0.1"));
        fill(i, QStringLiteral("--adapter-hold"), QString::number(fx4::sim::kDefaultAdapterHoldMs));
    }
    return args;
}

struct Segment {
    QString unit;  // the text after --unit; empty for the options of every unit
    QStringList args;
};

// Cuts the arguments at every --unit K; the first segment holds the program name and the
// options of every unit.
std::vector<Segment> SplitAtUnits(const QStringList &args)
{
    // Every segment starts with the program name, because the parser takes its first argument as
    // the program.
    std::vector<Segment> out(1);
    out[0].args << args.value(0);
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--unit")) {
            if (i + 1 >= args.size())
                Fail(QStringLiteral("--unit needs a unit number"));
            // "--unit 2" consumes the next argument as the unit number, whatever it looks like; it
            // is checked in ParseSimOptions.
            out.push_back({args[++i], {args.value(0)}});
        } else if (a.startsWith(QLatin1String("--unit="))) {
            // mid(7) skips the seven characters of "--unit=".
            out.push_back({a.mid(7), {args.value(0)}});
        } else {
            out.back().args << a;
        }
    }
    return out;
}

// A non-integer or out-of-range value ends the program naming the option and scope, for example
// "bad value for --baud of unit 2 (1 to 10000000)".
long Number(const QCommandLineParser &p, const QCommandLineOption &opt, long lo, long hi, const QString &scope)
{
    bool ok = false;
    const long v = p.value(opt).toLong(&ok);
    if (!ok || v < lo || v > hi)
        Fail(QStringLiteral("bad value for --%1%2 (%3 to %4)").arg(opt.names().first(), scope).arg(lo).arg(hi));
    return v;
}

// Sets in o what the parser was given; what it was not given stays as it is.
void ApplyUnitOptions(const QCommandLineParser &p, const UnitOptionSet &s, UnitOptions *o, const QString &scope)
{
    // Copying only what was set lets a unit's parser override just the options after its --unit K,
    // keeping everything else from the every-unit values.
    if (p.isSet(s.address))
        o->address = uint8_t(Number(p, s.address, 1, 254, scope));
    if (p.isSet(s.identity))
        o->identity = p.value(s.identity).toStdString();
    // Locking carries the password; a unit cannot be unlocked from the command line once every
    // unit is locked.
    if (p.isSet(s.locked)) {
        o->locked = true;
        o->password = p.value(s.locked).toStdString();
    }
    if (p.isSet(s.state))
        o->stateFile = p.value(s.state);
    if (p.isSet(s.log))
        o->logFile = p.value(s.log);
    if (p.isSet(s.baud))
        o->baud = int(Number(p, s.baud, 1, 10'000'000, scope));
    if (p.isSet(s.muteAfter))
        o->muteAfter = Number(p, s.muteAfter, 0, LONG_MAX, scope);
    if (p.isSet(s.hangupAfter))
        o->hangupAfter = Number(p, s.hangupAfter, 0, LONG_MAX, scope);
    // Noise is a probability, checked to lie in 0 to 1 inclusive.
    if (p.isSet(s.noise)) {
        bool ok = false;
        o->noise = p.value(s.noise).toDouble(&ok);
        if (!ok || o->noise < 0.0 || o->noise > 1.0)
            Fail(QStringLiteral("bad value for --noise%1 (0 to 1)").arg(scope));
    }
    if (p.isSet(s.seed)) {
        // The flag tells a given seed of 0 apart from no seed at all.
        o->seeded = true;
        o->seed = unsigned(Number(p, s.seed, 0, 0xFFFFFFFFL, scope));
    }
    if (p.isSet(s.resetTime))
        o->resetTimeMs = int(Number(p, s.resetTime, 0, 600'000, scope));
    if (p.isSet(s.corruptDownload))
        o->corruptDownload = Number(p, s.corruptDownload, 1, LONG_MAX, scope);
    // A flag without a value: being set is all that counts.
    if (p.isSet(s.paceReceived))
        o->paceReceived = true;
    if (p.isSet(s.adapterHold))
        o->adapterHoldMs = int(Number(p, s.adapterHold, 0, 1000, scope));
}

// One file per unit out of a %n pattern or, with several units, a folder; one unit keeps the
// file it was given.
QString PerUnitPath(const QString &given, int unit, int count, const char *suffix, const char *option)
{
    // Every %n becomes the unit number, even for one unit: "u%n.log" for unit 3 gives "u3.log".
    const QString number = QString::number(unit);
    if (given.contains(QLatin1String("%n")))
        return QString(given).replace(QLatin1String("%n"), number);
    // One unit without %n keeps the path exactly as given, as a file.
    if (count == 1)
        return given;
    // With several units the path is a folder, created if needed, holding unitK.suffix, for
    // example logs/unit2.log.
    if (!QDir().mkpath(given))
        Fail(QStringLiteral("cannot make the folder for --%1 (give a folder, or a pattern with %n)").arg(option));
    return QDir(given).filePath(QStringLiteral("unit%1.%2").arg(number, QLatin1String(suffix)));
}

}  // namespace

SimOptions ParseSimOptions(const QStringList &arguments)
{
    // Optional values are filled before the split, so a bare --adapter-hold just before --unit
    // still gets its default.
    const std::vector<Segment> segments = SplitAtUnits(WithOptionalValues(arguments));

    const UnitOptionSet unitSet;
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromLatin1(kDescription));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption units("units", "Serve N independent units (1-1000, default 1).", "N", "1");
    const QCommandLineOption unit("unit", "The options after this one apply to unit K alone (1 to the number "
                                          "of units), up to the next --unit.", "K");
    const QCommandLineOption link("link", "Make PATH a symbolic link to the device while running (one unit on a "
                                          "pseudo-terminal only).", "PATH");
    const QCommandLineOption tcp("tcp", "Serve the units on TCP ports from PORT on (0: any free ports), one client "
                                        "at a time each, instead of on pseudo-terminals; each unit's line is "
                                        "ADDR:PORT.", "PORT");
    const QCommandLineOption bind("bind", "Address the TCP service listens on (default 127.0.0.1).", "ADDR",
                                  "127.0.0.1");
    const QCommandLineOption announce("announce", "Send a datagram for every unit to ADDR, UDP port 30303, every "
                                                  "second: \"FX4 unit A\" with the unit's address A, followed by "
                                                  "\" tcp ADDR:PORT\" with --tcp (ADDR defaults to 127.0.0.1; "
                                                  "ADDR:PORT sends to another port).", "ADDR");
    p.addOptions(unitSet.All());
    p.addOptions({units, unit, link, tcp, bind, announce});
    // process handles --help and --version and ends the program on unknown options; it sees only
    // the options before the first --unit.
    p.process(segments[0].args);

    SimOptions o;
    UnitOptions every;
    // Set explicitly, since the option's default is not copied unless the option is given.
    every.identity = fx4::sim::kIdentity;
    ApplyUnitOptions(p, unitSet, &every, QString());
    // --units defaults to "1" and must lie between 1 and kMaxUnits.
    const int count = int(Number(p, units, 1, fx4::sim::kMaxUnits, QString()));

    o.link = p.value(link);
    // Without --tcp, tcpPort keeps its SimOptions value, and main serves on TCP only when it is
    // zero or more.
    if (p.isSet(tcp))
        o.tcpPort = int(Number(p, tcp, 0, 65535, QString()));
    // Port 0 is exempt: ListenAll keeps free ports within range. From 65534, three units would
    // need 65536 and are rejected.
    if (o.tcpPort > 0 && o.tcpPort + count - 1 > 65535)
        Fail(QStringLiteral("%1 units from TCP port %2 go past port 65535").arg(count).arg(o.tcpPort));
    o.bindAddress = p.value(bind).toStdString();
    if (p.isSet(announce)) {
        // ADDR, or ADDR:PORT to send elsewhere than 30303 (tests pick a free port).
        const QString value = p.value(announce);
        // Without a colon indexOf gives -1, and left(-1) returns the whole value as the address,
        // keeping the default port.
        const auto colon = value.indexOf(QLatin1Char(':'));
        o.announceAddress = value.left(colon).toStdString();
        if (colon >= 0) {
            bool ok = false;
            const uint v = value.mid(colon + 1).toUInt(&ok);
            // Port 0 and anything above 65535 are rejected.
            if (!ok || v == 0 || v > 65535)
                Fail(QStringLiteral("bad port for --announce"));
            o.announcePort = uint16_t(v);
        }
    }
    // The symbolic link points at a pseudo-terminal device, so it needs pty mode and a single
    // unit.
    if (o.tcpPort >= 0 && !o.link.isEmpty())
        Fail(QStringLiteral("--link needs the pseudo-terminal; it does not go with --tcp"));
    if (count > 1 && !o.link.isEmpty())
        Fail(QStringLiteral("--link goes with one unit only"));

    // Every unit starts as a copy of the every-unit options; per-unit segments are applied on top
    // afterwards.
    o.units.assign(std::size_t(count), every);
    for (int k = 1; k <= count; ++k) {
        UnitOptions &u = o.units[std::size_t(k - 1)];
        // --seed N gives unit K the seed N+K-1: with 100, unit 3 starts at 102. A --seed after
        // --unit K later replaces it.
        if (every.seeded)
            u.seed = every.seed + unsigned(k - 1);
        // Per-unit paths come from the every-unit value; a --state or --log after --unit K is
        // stored as given, without %n expansion.
        if (!every.stateFile.isEmpty())
            u.stateFile = PerUnitPath(every.stateFile, k, count, "state", "state");
        if (!every.logFile.isEmpty())
            u.logFile = PerUnitPath(every.logFile, k, count, "log", "log");
    }

    // The options of one unit: only those a unit can have, each over what every unit has.
    QStringList globalNames;
    // Both long and short names of the global options, plus help and version, are refused after
    // --unit.
    for (const QCommandLineOption &opt : {units, unit, link, tcp, bind, announce})
        globalNames << opt.names();
    globalNames << QStringLiteral("help") << QStringLiteral("version") << QStringLiteral("h") << QStringLiteral("v");
    // Segments are applied in order, so naming the same unit twice applies both, the later one
    // winning where they overlap.
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const Segment &seg = segments[i];
        bool ok = false;
        const int k = seg.unit.toInt(&ok);
        if (!ok || k < 1 || k > count)
            Fail(QStringLiteral("--unit %1 is out of range: the units are numbered 1 to %2").arg(seg.unit).arg(count));
        // The name is cut at '=' and stripped of its dashes; only arguments starting with '-' are
        // checked, so a value that spells a global option's name passes.
        for (const QString &a : seg.args.mid(1)) {
            QString name = a.section(QLatin1Char('='), 0, 0);
            while (name.startsWith(QLatin1Char('-')))
                name.remove(0, 1);
            if (a.startsWith(QLatin1Char('-')) && globalNames.contains(name))
                Fail(QStringLiteral("--%1 applies to every unit: give it before the first --unit").arg(name));
        }
        // parse rather than process, so an unknown option is reported with its unit number instead
        // of Qt's own message and exit.
        QCommandLineParser up;
        up.addOptions(unitSet.All());
        if (!up.parse(seg.args))
            Fail(QStringLiteral("%1 (after --unit %2)").arg(up.errorText()).arg(k));
        // A stray value, such as a second word after an option that takes one, is rejected.
        if (!up.positionalArguments().isEmpty())
            Fail(QStringLiteral("unexpected argument \"%1\" after --unit %2").arg(up.positionalArguments().first()).arg(k));
        // The scope " of unit K" goes into any range error from Number.
        ApplyUnitOptions(up, unitSet, &o.units[std::size_t(k - 1)], QStringLiteral(" of unit %1").arg(k));
    }
    return o;
}
