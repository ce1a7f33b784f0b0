// Small helpers shared by the simulator tests: hex frames, parsed replies, record read-out.
#pragma once

#include "commands.h"
#include "unitsimulator.h"

#include <gtest/gtest.h>

#include <string_view>

namespace simtest {

// "10 02 00 01 01 10 10 03 11" -> bytes.
inline Bytes Hex(std::string_view text)
{
    Bytes b;
    int nibbles = 0;
    int value = 0;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            continue;
        value = value * 16 + v;
        if (++nibbles == 2) {
            b.push_back(uint8_t(value));
            nibbles = value = 0;
        }
    }
    return b;
}

inline Bytes Text(std::string_view s)
{
    return Bytes(s.begin(), s.end());
}

// The reply to a command, taken apart; fails the test when there is none.
inline LCmd Ask(UnitSimulator &sim, const LCmd &cmd)
{
    const Bytes reply = sim.HandleFrame(BuildFrame(cmd));
    const auto parsed = LCmd::Parse(reply);
    EXPECT_TRUE(parsed) << "no reply to code " << int(cmd.code);
    return parsed ? *parsed : LCmd();
}

// Seven packet requests of a code (39 current settings, 40 selected slot) put back together.
inline Bytes ReadRecord(UnitSimulator &sim, uint8_t requestCode, uint8_t replyCode)
{
    Bytes record;
    for (uint8_t p = 0; p < fx4::sim::kPackets; ++p) {
        const LCmd r = Ask(sim, CM_MCS_CMD(1, requestCode, p));
        EXPECT_EQ(r.code, replyCode);
        EXPECT_FALSE(r.data.empty());
        if (r.data.empty())
            break;
        EXPECT_EQ(r.data[0], p);
        EXPECT_EQ(r.data.size(), p < 6 ? 41u : 21u) << "packet " << int(p);
        record.insert(record.end(), r.data.begin() + 1, r.data.end());
    }
    return record;
}

inline Bytes ToBytes(const fx4::sim::Record &r)
{
    return Bytes(r.begin(), r.end());
}

}  // namespace simtest
