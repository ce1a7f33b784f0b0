// What the simulated unit holds out of the box: factory presets, user slots, memory header.
#pragma once

#include "unitsimulator.h"

#include <vector>

namespace fx4::sim {

// The model's default parameters: factory preset F01 "VOX1".
Image DefaultImage();
// Factory preset n (0-3): "VOX1".."VOX4".
Image FactoryImage(int n);

// One user slot that holds a preset out of the box.
struct UserPreset {
    int userIndex;     // 0-15
    const char *name;  // 7 characters
    Image image;
};
std::vector<UserPreset> OutOfBoxUserPresets();

// The name an empty user slot reports.
inline constexpr char kEmptyName[] = "Default";

// The 18 bytes at memory address 0.
Header DefaultHeader();

// A record around an image: marker, image, working status, the 4 further bytes.
Record MakeRecord(const Image &image, uint8_t marker, uint8_t workingStatus = 0);
// The 7 name bytes of an image, and a name written into one (padded with spaces).
void SetImageName(Image &image, std::string_view name);

}  // namespace fx4::sim
