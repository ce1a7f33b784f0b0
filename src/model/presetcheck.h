// Range checks of a preset image and of a whole-unit file before anything of them goes to a unit.
#pragma once

#include "presetfiles.h"

#include <QString>

#include <optional>
#include <span>

namespace fx4 {

// A preset image or a whole-unit block the unit cannot take.
struct ImageProblem {
    int block = -1;            // block 0..15 of a whole-unit file; -1 for a preset image
    int slot = -1;             // slot number the block names
    bool notUserSlot = false;  // the block names a slot outside 4..19
    int length = -1;           // an image of this many bytes instead of 254 (-1: the length is right)
    QString key;               // the parameter outside its range
    unsigned value = 0, min = 0, max = 0;
};

// Nothing when every field of the 254-byte image lies inside its parameter's raw range; otherwise
// the first field outside it and its value. A short image is refused too.
std::optional<ImageProblem> CheckPresetImage(std::span<const uint8_t> image);

// Nothing when every block marked as stored (record marker 0xFF) names a user slot (4..19) and
// carries an image whose values are all in range; otherwise the first block that does not.
std::optional<ImageProblem> CheckUnitFile(const LUnitFile &unit);

// The problem in plain English: "block 3 (U03): main.gain has the value 255, outside its range
// 0 to 90".
QString DescribeImageProblem(const ImageProblem &problem);

}  // namespace fx4
