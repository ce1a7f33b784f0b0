// fx4ctl unit commands: show.
#include "ctlcommand.h"
#include "presetfiles.h"
#include "presetjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fx4ctl {

namespace {

QString Hex(std::span<const uint8_t> bytes)
{
    QStringList parts;
    for (uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

QString StatusName(uint8_t v)
{
    switch (v) {
    case 0: return QStringLiteral("Memorize");
    case 1: return QStringLiteral("Forget");
    case 2: return QStringLiteral("U01");
    default: return QStringLiteral("?");
    }
}

}  // namespace

int UnitShow(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON instead of text."));
    parser.addOption(json);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("unit", "show"), args, {QStringLiteral("FILE.unt")}, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    const fx4::LUnitRead r = fx4::ReadUnitFile(path);
    if (!r.result.ok)
        return Fail(QStringLiteral("%1: %2").arg(path, r.result.message.trimmed()));

    QJsonArray slotList;
    QString text = QStringLiteral("header: %1\n").arg(Hex(r.unit.header));
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const auto &block = r.unit.blocks[i];
        // Block: slot number, marker, 254-byte image (name first), working status, 4 bytes.
        const bool stored = block[1] == LUnitControl::kStoredMarker;
        const QString label = QStringLiteral("U%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        QJsonObject slot;
        slot.insert(QStringLiteral("slot"), label);
        slot.insert(QStringLiteral("stored"), stored);
        if (stored) {
            const QString name = PrintableLatin1(std::span<const uint8_t>(block).subspan(2, 7));
            const uint8_t status = block[2 + LUnitControl::kImageSize];
            slot.insert(QStringLiteral("slotNumber"), block[0]);
            slot.insert(QStringLiteral("name"), name);
            slot.insert(QStringLiteral("workingStatus"), StatusName(status));
            text += QStringLiteral("%1  stored  slot %2  name \"%3\"  status %4\n")
                        .arg(label)
                        .arg(block[0])
                        .arg(name, StatusName(status));
        } else {
            text += QStringLiteral("%1  empty\n").arg(label);
        }
        slotList.append(slot);
    }
    if (parser.isSet(json)) {
        QJsonArray header;
        for (uint8_t b : r.unit.header)
            header.append(b);
        QJsonObject root;
        root.insert(QStringLiteral("header"), header);
        root.insert(QStringLiteral("slots"), slotList);
        Print(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        Print(text);
    }
    return kExitOk;
}

}  // namespace fx4ctl
