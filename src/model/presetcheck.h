// Range checks of a preset image and of a whole-unit file before anything of them goes to a unit.
#pragma once

#include "presetfiles.h"

#include <QString>

#include <span>

namespace fx4 {

// Empty when every field of the 254-byte image lies inside its parameter's raw range; otherwise
// a message naming the first field outside it and its value. A short image is refused too.
QString CheckPresetImage(std::span<const uint8_t> image);

// Empty when every block marked as stored (record marker 0xFF) names a user slot (4..19) and
// carries an image whose values are all in range; otherwise a message naming the block.
QString CheckUnitFile(const LUnitFile &unit);

}  // namespace fx4
