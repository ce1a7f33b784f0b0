// Applies the unit's parameter commands to a preset image.
#pragma once

#include "unitsimulator.h"

namespace fx4::sim {

// True for the codes of the parameter commands (each is acknowledged with code 1).
bool IsParameterCode(uint8_t code);

// Decodes one parameter command and writes its value into the image. Commands whose data is
// too short for their layout, and parameters the image has no field for, leave it unchanged.
void ApplyParameter(Image &image, const LCmd &cmd);

}  // namespace fx4::sim
