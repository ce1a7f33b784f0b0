// Test helper: an LUnitControl sender that records every command it is given.
#pragma once

#include "lunitcontrol.h"

#include <vector>

struct SentCmd {
    uint8_t address;
    uint8_t code;
    Bytes data;
    bool noMerge;
};

struct Recorder {
    std::vector<SentCmd> sent;
    void Attach(LUnitControl &model)
    {
        model.SetSender([this](const LCmd &cmd, bool noMerge) {
            sent.push_back({cmd.address, cmd.code, cmd.data, noMerge});
        });
    }
};
