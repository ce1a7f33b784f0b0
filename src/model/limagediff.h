// Differences between two parameter images: the listed parameters that differ, and the commands
// that take a unit from one image to the other in the order of a preset load.
#pragma once

#include "lunitcontrol.h"
#include "parametertable.h"

#include <span>
#include <string>
#include <vector>

namespace fx4 {

// One parameter that differs between image a and image b.
struct LParamDifference {
    const LParam *param = nullptr;
    unsigned rawA = 0;  // 0 for the name
    unsigned rawB = 0;
};

// Every parameter of the table whose value differs, in table order.
std::vector<LParamDifference> ImageDifferences(std::span<const uint8_t> a, std::span<const uint8_t> b);

// The model's image with the all-outputs mute bit as the model holds it (WriteImage clears it).
LUnitControl::Image FullImage(const LUnitControl &model);

// Copies the parameters of the given differences from b's side into image.
void TakeFromB(LUnitControl::Image &image, std::span<const LParamDifference> rows, std::span<const uint8_t> b);

// A command with the noMerge flag it is sent with.
struct LQueuedCmd {
    LCmd cmd;
    bool noMerge = true;
};

// The commands a preset load of `to` sends whose bytes differ from those a load of `from` sends,
// in load order. The name command goes out only when the name differs (it carries the fields
// that follow the name, which have their own commands).
std::vector<LQueuedCmd> LoadDifferences(const LUnitControl::Image &from, const LUnitControl::Image &to,
                                        uint8_t address);

// Sends LoadDifferences(model's image, to) through `send` and stores `to` in the model; the
// bands sent are no longer bypassed.
// Returns the number of commands sent.
std::size_t ApplyImageDifferences(LUnitControl &model, const LUnitControl::Image &to,
                                  const LUnitControl::SendFn &send);

}  // namespace fx4
