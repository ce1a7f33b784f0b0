// Preset image <-> JSON and text listings, driven by the parameter table.
#pragma once

#include "lunitcontrol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

namespace fx4ctl {

// {"format": "fx4-preset", "version": 1, "channels": {channel: {name: {"raw": n, "value": "text"}}}}
QByteArray PresetToJson(const LUnitControl::Image &image);

// Parses the JSON of PresetToJson into an image. Every parameter must be present exactly once
// and in range; an unknown key is refused. An entry's "raw" is the stored value and wins; a
// "value" given beside it must be its reading, else the entry is refused. An entry with only
// "value" takes the raw value whose reading that is (so a hand-edited file may drop "raw").
// On failure returns false with a message naming the key.
bool PresetFromJson(const QByteArray &json, LUnitControl::Image &image, QString &error);

// Text listing, grouped by channel: key, raw value, human value.
QString PresetToText(const LUnitControl::Image &image);

// Latin-1 bytes for a terminal: control characters and backslashes as \xNN.
QString PrintableLatin1(std::span<const uint8_t> bytes);

// "key: raw (human) -> raw (human)" for every parameter that differs, but those whose key
// ("mic.mute") is in `ignored`.
QStringList PresetDifferences(const LUnitControl::Image &a, const LUnitControl::Image &b,
                              const QStringList &ignored = {});

}  // namespace fx4ctl
