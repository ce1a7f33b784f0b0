// fx4ctl trace commands: show.
#include "commandnames.h"
#include "ctlcommand.h"
#include "lframetrace.h"

#include <algorithm>

namespace fx4ctl {

// Reads the whole trace, then prints one aligned row per entry: time, optional unit, direction,
// command and arguments. A failed read returns Fail with the reader's message.
int TraceShow(const QStringList &args)
{
    QCommandLineParser parser;
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("trace", "show"), args, {QStringLiteral("FILE")}, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    std::vector<LTraceEntry> entries;
    QString error;
    if (!ReadTrace(path, entries, &error))
        return Fail(error);
    // A trace of several units names each line's unit in a column of its own.
    int unitWidth = 0;
    // The width is the longest unit name. It stays zero when no entry has a unit, and then the
    // unit column disappears from both the header and the rows.
    for (const LTraceEntry &e : entries)
        unitWidth = std::max(unitWidth, int(e.unit.size()));
    const auto unitColumn = [unitWidth](const QString &unit) {
        return unitWidth == 0 ? QString() : unit.leftJustified(unitWidth) + QStringLiteral("  ");
    };
    QString out = QStringLiteral("%1  %2%3  %4  %5\n")
                      .arg(QStringLiteral("time ms"), 10)
                      .arg(unitColumn(unitWidth ? QStringLiteral("unit") : QString()))
                      .arg(QStringLiteral("dir"), -6)
                      .arg(QStringLiteral("command"), -24)
                      .arg(QStringLiteral("arguments"));
    for (const LTraceEntry &e : entries) {
        QString dir, name, arguments;
        // Only "out" and "in" entries carry frames: "->" goes to the unit and "<-" comes from it.
        if (e.dir == QLatin1String("out") || e.dir == QLatin1String("in")) {
            const bool fromUnit = e.dir == QLatin1String("in");
            dir = fromUnit ? QStringLiteral("<-") : QStringLiteral("->");
            const auto *b = reinterpret_cast<const uint8_t *>(e.bytes.constData());
            // 10 02 sender addressee L code data... 10 03 xor
            if (e.bytes.size() >= 9) {
                // The data sits between the six leading bytes and the three trailing ones (10 03
                // xor), so its length is the size minus 9. The guard keeps that from going
                // negative; a 12-byte frame, for example, has 3 data bytes at offsets 6 to 8.
                const std::span<const uint8_t> data(b + 6, std::size_t(e.bytes.size()) - 9);
                name = QString::fromStdString(fx4::CommandName(b[5], fromUnit));
                // Byte 2 is the sender and byte 3 the addressee, so a frame from the unit names
                // its sender and a frame to it names its addressee.
                arguments = fromUnit ? QStringLiteral("from %1").arg(b[2]) : QStringLiteral("to %1").arg(b[3]);
                const QString decoded = QString::fromStdString(fx4::DecodeArguments(b[5], fromUnit, data));
                if (!decoded.isEmpty())
                    arguments += QLatin1Char(' ') + decoded;
            } else {
                name = QStringLiteral("short frame");
                // A frame too short for header and trailer is shown as space-separated hex.
                arguments = QString::fromLatin1(e.bytes.toHex(' '));
            }
        } else if (e.dir == QLatin1String("status")) {
            dir = QStringLiteral("!!");
            name = QStringLiteral("link status %1").arg(e.code);
            arguments = e.name;
        } else {
            // Any other direction is a timing entry, marked by whether the answer was overdue or
            // repeated.
            dir = QStringLiteral("..");
            name = e.overdue ? QStringLiteral("answer overdue") : QStringLiteral("answering again");
        }
        // The time is right-aligned in 10 columns with three decimals.
        QString line = QStringLiteral("%1  ").arg(e.t, 10, 'f', 3) + unitColumn(e.unit)
                       + QStringLiteral("%1  %2  %3")
                           .arg(dir, -6)
                           .arg(name, -24)
                           .arg(arguments);
        // Removes the spaces left when the arguments are empty and padded fields end the line.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    Print(out);
    return kExitOk;
}

}  // namespace fx4ctl
