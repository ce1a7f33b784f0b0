// fx4ctl response: a channel's total equaliser response from a preset file, as CSV and/or PNG.
#include "channelresponse.h"
#include "channelresponseimage.h"
#include "ctlcommand.h"
#include "ctlwords.h"
#include "lunitcontrol.h"
#include "presetfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace fx4ctl {

// The equaliser of one channel (by tag) as the editor's plot for that channel shows it.
fx4::ChannelEq ChannelEqFromModel(const LUnitControl &model, const fx4::ChannelInfo &info)
{
    // Adds one RawBand per band index from 0 to bands-1, in order, copied from the model's band
    // for this channel tag. The last field is always false here.
    fx4::ChannelEq eq;
    for (int b = 0; b < info.bands; ++b) {
        const LBand band = model.Band(info.tag, b);
        eq.bands.push_back(fx4::RawBand{band.gain, band.freq, band.q, band.type, false});
    }
    // The model's "low cut" is the high-pass filter of the plot, its "high cut" the low-pass one.
    if (info.highPass)
        eq.highPass = fx4::RawCutFilter{model.LowCutType(info.tag), model.LowCutFreq(info.tag)};
    // Cut filters are filled only when the channel info says the channel has them; otherwise eq
    // keeps its default cut filters.
    if (info.lowPass)
        eq.lowPass = fx4::RawCutFilter{model.HighCutType(info.tag), model.HighCutFreq(info.tag)};
    return eq;
}

// Parses the options and the single preset path, resolves the channel, and loads the preset into
// an LUnitControl. It then derives the channel's equaliser and writes CSV, PNG or both. When
// ParseCommand stops early, its exit code is returned unchanged.
int Response(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption channel(QStringLiteral("channel"),
                                     QStringLiteral("mic, music, main, centre, sub or effect."),
                                     QStringLiteral("CHANNEL"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Write the 4096 grid points as CSV (frequency_hz,db); - for standard output."),
                                 QStringLiteral("OUT"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Write the response plot as PNG."),
                                 QStringLiteral("OUT"));
    parser.addOption(channel);
    parser.addOption(csv);
    parser.addOption(png);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("response", ""), args, {QStringLiteral("FILE.prs")}, &code))
        return code;
    // The channel is required because the response is computed for one channel at a time.
    if (!parser.isSet(channel))
        return Fail(QStringLiteral("response needs --channel (mic, music, main, centre, sub or effect)"));
    const fx4::ChannelInfo *info = fx4::FindResponseChannel(parser.value(channel).toStdString());
    if (!info)
        return Fail(QStringLiteral("unknown channel '%1' (mic, music, main, centre, sub or effect)")
                        .arg(parser.value(channel)));

    const QString path = parser.positionalArguments().at(0);
    const fx4::LPresetRead r = fx4::ReadPresetFile(path);
    if (!r.result.ok)
        return Fail(FileWords(path, r.result, FileKind::Preset));
    LUnitControl model;
    // The image goes through the model so that bands and cut filters are read with the model's
    // accessors, the same ones the plot uses.
    model.ReadImage(r.image);
    const fx4::ChannelEq eq = ChannelEqFromModel(model, *info);

    // Without an output option the CSV goes to standard output.
    const bool wantCsv = parser.isSet(csv) || !parser.isSet(png);
    // When --csv and --png are both given, both outputs are written in one run.
    if (wantCsv) {
        const std::string text = fx4::ChannelResponseCsv(eq);
        const QString out = parser.isSet(csv) ? parser.value(csv) : QStringLiteral("-");
        if (out == QLatin1String("-")) {
            Print(QString::fromStdString(text));
        } else {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves an existing file as it was.
            QSaveFile f(out);
            if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size())
                || !f.commit())
                return Fail(QStringLiteral("cannot write %1: %2").arg(out, f.errorString()));
        }
    }
    // For example, "live.prs — mic", built from the file name without its directory.
    const QString title = QStringLiteral("%1 — %2").arg(QFileInfo(path).fileName(), parser.value(channel));
    // The PNG is rendered at 500 by 250. The renderer reports only success or failure, so the
    // message carries no further reason.
    if (parser.isSet(png) && !fx4::RenderChannelResponsePng(eq, parser.value(png), QSize(500, 250), title))
        return Fail(QStringLiteral("cannot write %1").arg(parser.value(png)));
    return kExitOk;
}

}  // namespace fx4ctl
