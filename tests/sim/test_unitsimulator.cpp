// The simulated unit driven by literal frames: replies, read-out, parameters, presets, lock, state.
#include "simtesthelpers.h"

#include <map>
#include <set>

using namespace simtest;
namespace sim = fx4::sim;

namespace {

TEST(UnitSimulator, AnswersLiteralFrames)
{
    // Requests and replies are whole frames in hex. An empty reply string becomes an empty byte
    // vector, which is what HandleFrame returns when the unit stays silent.
    struct Case {
        const char *what;
        const char *request;
        const char *reply;  // empty: the unit stays silent
    };
    const Case cases[] = {
        {"probe", "10 02 00 01 01 10 10 03 11", "10 02 01 00 01 10 10 03 11"},
        {"probe to another address", "10 02 00 05 01 10 10 03 15", "10 02 01 00 01 10 10 03 11"},
        {"keep-alive", "10 02 00 01 01 12 10 03 13", "10 02 01 00 01 12 10 03 13"},
        {"release", "10 02 00 FF 01 11 10 03 EE", ""},
        {"identity", "10 02 00 01 01 13 10 03 12",
         "10 02 01 00 16 13 34 43 48 20 44 45 44 41 44 4F 56 55 20 56 38 37 30 20 53 49 4D 10 03 28"},
        {"lock status", "10 02 00 01 01 2C 10 03 2D", "10 02 01 00 07 2C 00 00 00 00 00 00 10 03 2B"},
        {"preset list: U01, U02, U05", "10 02 00 01 01 22 10 03 23",
         "10 02 01 00 11 22 FF FF 00 00 FF 00 00 00 00 00 00 00 00 00 00 00 10 03 CC"},
        {"current slot", "10 02 00 01 01 14 10 03 15", "10 02 01 00 02 14 00 10 03 16"},
        {"name of U01", "10 02 00 01 02 29 00 10 03 2B", "10 02 01 00 09 29 00 4C 69 76 65 20 20 20 10 03 36"},
        {"name of index 16", "10 02 00 01 02 29 10 10 03 3B", ""},
        {"mute main output: acknowledged", "10 02 00 01 04 35 01 00 01 10 03 31", "10 02 01 00 02 01 01 10 03 02"},
        {"password without a lock set", "10 02 00 01 06 2D 00 37 35 39 33 10 03 23",
         "10 02 01 00 03 2D 00 00 10 03 2E"},
        {"current packet 7 does not exist", "10 02 00 01 02 27 07 10 03 22", ""},
        {"end markers wrong", "10 02 00 01 01 10 10 04 11", ""},
    };
    for (const auto &c : cases) {
        // A new unit per case keeps state from earlier cases, such as the muted main output, out
        // of later replies.
        UnitSimulator unit;
        EXPECT_EQ(unit.HandleFrame(Hex(c.request)), Hex(c.reply)) << c.what;
    }
}

TEST(UnitSimulator, RepliesCarryItsOwnAddress)
{
    UnitSimulator unit(5);
    // The editor probes address 1; a unit at 5 answers all the same, as sender 5.
    EXPECT_EQ(unit.HandleFrame(Hex("10 02 00 01 01 10 10 03 11")), Hex("10 02 05 00 01 10 10 03 15"));
}

TEST(UnitSimulator, SessionReadOutReassemblesTheWorkingRecord)
{
    // Reads the unit the way an editor session does: lock status, preset list, current slot, every
    // name, then the working record packet by packet.
    UnitSimulator unit;
    const LCmd lock = Ask(unit, CM_MCS_CMD(1, fx4::code::LockStatus));
    ASSERT_GE(lock.data.size(), 6u);
    // Byte 5 of the lock-status reply is nonzero only while the panel lock is on; PanelLock checks
    // it the same way.
    EXPECT_EQ(lock.data[5], 0);

    const LCmd list = Ask(unit, CM_MCS_CMD(1, fx4::code::PresetList));
    // One entry per user preset: 0xFF for a stored one, 0x00 for an empty one, checked against the
    // names below.
    ASSERT_EQ(list.data.size(), 16u);
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::CurrentSlot)).data, Bytes{0});

    // Keys are user indices: 0, 1 and 4 are U01, U02 and U05, the three stored presets. Every
    // other index reads as "Default".
    const std::map<int, std::string> expectedNames = {{0, "Live   "}, {1, "Karaoke"}, {4, "Church "}};
    for (uint8_t n = 0; n < 16; ++n) {
        // The reply echoes the index in byte 0 and carries seven name bytes after it.
        const LCmd name = Ask(unit, CM_MCS_CMD(1, fx4::code::Name, n));
        ASSERT_EQ(name.code, fx4::code::Name);
        ASSERT_EQ(name.data.size(), 8u);
        EXPECT_EQ(name.data[0], n);
        const std::string text(name.data.begin() + 1, name.data.end());
        const auto it = expectedNames.find(n);
        EXPECT_EQ(text, it != expectedNames.end() ? it->second : std::string("Default")) << int(n);
        EXPECT_EQ(list.data[n], it != expectedNames.end() ? 0xFF : 0x00) << int(n);
    }

    // ReadRecord asks for each packet of the current settings and joins them, so this checks that
    // the packets together give exactly WorkingRecord.
    const Bytes record = ReadRecord(unit, fx4::code::CurrentPacket, fx4::code::CurrentPacketReply);
    ASSERT_EQ(record.size(), sim::kRecordSize);
    EXPECT_EQ(record, ToBytes(unit.WorkingRecord()));
    // Out of the box the working record is F01: marker, "VOX1   ", then the default fields.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 19),
              Hex("FF 56 4F 58 31 20 20 20 00 01 03 00 2F 00 18 00 30 16 00"));
}

// Each parameter command and the record bytes it must change (record offset = image offset + 1);
// every other byte of the working record stays as it was.
TEST(UnitSimulator, ParameterCommandsChangeTheWorkingRecord)
{
    using Patch = std::pair<std::size_t, Bytes>;  // image offset, bytes
    // Patches give image offsets, and the loop below adds 1 for the marker byte, so "mic gain" at
    // 12 lands on record byte 13. A case with no patches must still be acknowledged and must leave
    // the record untouched.
    struct Case {
        const char *what;
        LCmd cmd;
        std::vector<Patch> patches;
    };
    // Multi-byte values are expected high byte first: 300 becomes 0x01 0x2C and 4800 becomes 0x12
    // 0xC0. In the bypassed band, the sent gain 30 and type 1 are stored as 24 and 0.
    const Case cases[] = {
        {"mic gain", CM_MCS_GAIN(1, 0, 0, 100), {{12, {100}}}},
        {"main gain", CM_MCS_GAIN(1, 1, 0, 70), {{184, {70}}}},
        {"aux gain has no field", CM_MCS_GAIN(1, 1, 3, 70), {}},
        {"music band 2", CM_MCS_PEQ(1, 0, 1, 2, CM_MCS_PEQ::PackGainFreq(30, 0x123), CM_MCS_PEQ::PackQType(40, 2), 0),
         {{127, {30, 0x01, 0x23, 40, 2}}}},
        {"main band 1 bypassed arrives flat",
         CM_MCS_PEQ(1, 1, 0, 1, CM_MCS_PEQ::PackGainFreq(30, 150), CM_MCS_PEQ::PackQType(22, 1), 1),
         {{164, {24, 0, 150, 22, 0}}}},
        {"mic low cut", CM_MCS_HIGH_PASS(1, 0, 0, 300, 5), {{9, {5, 0x01, 0x2C}}}},
        {"effect high cut", CM_MCS_LOW_PASS(1, 1, 4, 250, 0), {{100, {0x00, 0xFA}}}},
        {"effect low cut", CM_MCS_HIGH_PASS(1, 1, 4, 90, 0), {{102, {0x00, 90}}}},
        {"sub low pass", CM_MCS_LOW_PASS(1, 1, 2, 80, 8), {{240, {8, 0x00, 80}}}},
        {"main right delay", CM_MCS_DELAY(1, 0, 8, 4800), {{187, {0x12, 0xC0}}}},
        {"effect limit", CM_MCS_LIMIT(1, 0, 6, 77), {{84, {77}}}},
        {"effect limit as a loaded preset sends it", CM_MCS_LIMIT(1, 1, 4, 66), {{84, {66}}}},
        {"echo", CM_MCS_ECHO(1, 300, 40, 70, 10), {{86, {0x01, 0x2C, 40}}, {92, {70, 10}}}},
        {"echo 2", CM_MCS_ECHO2(1, 350, 45, 0), {{85, {0}}, {89, {0x01, 0x5E, 45}}}},
        {"centre polarity", CM_MCS_POLARITY(1, 4, 1), {{216, {1}}}},
        {"music mute", CM_MCS_MUTE(1, 0, 1, 1), {{251, {0x04}}}},
        {"centre mic level", CM_MCS_BAL_GAIN(1, 1, 1, 1, 60), {{191, {60}}}},
        {"BGM level", CM_MCS_PRE_GAIN(1, 1, 45), {{253, {45}}}},
        {"exciter high band", CM_MCS_BBE_XOVER(1, 0, 220, 9, 3), {{108, {0x00, 220, 9}}}},
        {"enhancer peak band", CM_MCS_BBE_XOVER(1, 40, 70, 5, 0), {{148, {40, 0x00, 70, 5}}}},
        {"feedback suppression", CM_MCS_FBT(1, 6), {{8, {6}}}},
        {"input select", CM_MCS_IN_SEL(1, 2), {{250, {2}}}},
        {"sub AGC", CM_MCS_AGC(1, 60), {{243, {60}}}},
        {"sub carries effect", CM_MCS_MIC_EFFECT(1, 1, 2, 1), {{246, {1}}}},
        {"mic gate off", CM_MCS_AUTO_MUTE(1, 0, 0), {{112, {0}}}},
        {"reverb time", CM_MCS_RVB_TIME(1, 150), {{96, {150}}}},
        {"reverb tank has no field", CM_MCS_DSP_THOUSAND(1, 0x1234, 99), {}},
        {"phaser has no field", CM_MCS_LONAG_ALLPASS(1, 1, 2, 3, 4, 5, 0), {}},
    };
    for (const auto &c : cases) {
        // Each case starts from a fresh unit, so the expected record is the pristine one plus only
        // that case's patches.
        UnitSimulator unit;
        Bytes expected = ToBytes(unit.WorkingRecord());
        for (const auto &[offset, bytes] : c.patches)
            std::copy(bytes.begin(), bytes.end(), expected.begin() + 1 + std::ptrdiff_t(offset));
        // Every case, including those with no field, gets the same acknowledgement frame.
        EXPECT_EQ(unit.HandleFrame(BuildFrame(c.cmd)), Hex("10 02 01 00 02 01 01 10 03 02")) << c.what;
        EXPECT_EQ(ReadRecord(unit, fx4::code::CurrentPacket, fx4::code::CurrentPacketReply), expected) << c.what;
    }
}

TEST(UnitSimulator, AllOutputsMuteIsLiveStateNotPartOfAPreset)
{
    UnitSimulator unit;
    // Output 9 is the all-outputs mute. Together with bit 3 for the main output, byte 251 reads
    // 0x09, so the all-outputs mute is bit 0 (0x01).
    Ask(unit, CM_MCS_MUTE(1, 1, 9, 1));
    Ask(unit, CM_MCS_MUTE(1, 1, 0, 1));  // main output: bit 3
    EXPECT_TRUE(unit.AllOutputsMuted());
    EXPECT_EQ(unit.WorkingRecord()[1 + 251], 0x09);
    // A parameter change goes through the image without losing the unit's own mute.
    Ask(unit, CM_MCS_GAIN(1, 0, 0, 50));
    EXPECT_EQ(unit.WorkingRecord()[1 + 251], 0x09);
    // Stored without it; recalled presets still show it while it is on.
    Ask(unit, CM_MCS_CMD(1, fx4::code::Store, 8));
    // Slot 8 keeps only 0x08, the main-output bit, without the live 0x01.
    EXPECT_EQ(unit.SlotRecord(8)[1 + 251], 0x08);
    Ask(unit, CM_MCS_CMD(1, fx4::code::Recall, 8));
    // The recall loads 0x08 from the slot, and the live mute adds 0x01 back on top.
    EXPECT_EQ(unit.WorkingRecord()[1 + 251], 0x09);
    Ask(unit, CM_MCS_MUTE(1, 1, 9, 0));
    // Clearing the live mute leaves only the bit that came with the preset.
    EXPECT_EQ(unit.WorkingRecord()[1 + 251], 0x08);
}

TEST(UnitSimulator, StoreRecallAndReadBackRoundTrip)
{
    UnitSimulator unit;
    Ask(unit, CM_MCS_GAIN(1, 1, 0, 66));
    Ask(unit, CM_MCS_ECHO(1, 321, 33, 44, 5));
    // Name "Live" for U03 (slot 6): 7 name bytes, then 7 bytes the unit ignores.
    const uint8_t nameBuffer[14] = {'L', 'i', 'v', 'e', ' ', ' ', ' ', 0, 1, 0, 0, 3, 0, 0};
    // The name is sent ahead of the store, which then takes it into the slot.
    EXPECT_EQ(unit.HandleFrame(BuildFrame(CM_MCS_PRESETNAME(1, nameBuffer))), Hex("10 02 01 00 02 01 01 10 03 02"));
    // The store goes as a literal frame. After it, the checks below find U03 (user index 2)
    // marked, named and current.
    EXPECT_EQ(unit.HandleFrame(Hex("10 02 00 01 02 21 06 10 03 25")), Hex("10 02 01 00 02 01 01 10 03 02"));
    const Bytes stored = ToBytes(unit.WorkingRecord());

    // Slot 6 is user index 2, because user slots start at 4: U01 is slot 4 and U03 is slot 6. The
    // download and reset tests rely on the same mapping.
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::PresetList)).data[2], 0xFF);
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::Name, 2)).data, Bytes({2, 'L', 'i', 'v', 'e', ' ', ' ', ' '}));
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::CurrentSlot)).data, Bytes{6});

    // Something else, then recall: the stored settings come back, the name with them.
    Ask(unit, CM_MCS_CMD(1, fx4::code::Recall, 1));
    // Recalling factory slot 1 replaces the working record and makes 1 current.
    EXPECT_NE(ToBytes(unit.WorkingRecord()), stored);
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::CurrentSlot)).data, Bytes{1});
    Ask(unit, CM_MCS_CMD(1, fx4::code::Recall, 6));
    const Bytes readBack = ReadRecord(unit, fx4::code::CurrentPacket, fx4::code::CurrentPacketReply);
    EXPECT_EQ(readBack, stored);
    // Main gain sits at image offset 184, hence record index 185; 66 is the value set before
    // storing.
    EXPECT_EQ(readBack[1 + 184], 66);
    // Record bytes 1 to 7 hold the name, so the stored name comes back with the settings.
    EXPECT_EQ(Bytes(readBack.begin() + 1, readBack.begin() + 8), Text("Live   "));

    // Recalling a factory slot gives its preset; factory slots cannot be stored into.
    Ask(unit, CM_MCS_CMD(1, fx4::code::Recall, 2));
    EXPECT_EQ(Bytes(unit.WorkingRecord().begin() + 1, unit.WorkingRecord().begin() + 8), Text("VOX3   "));
    // Slot 3 is a factory slot, so the store gets no reply at all.
    EXPECT_TRUE(unit.HandleFrame(BuildFrame(CM_MCS_CMD(1, fx4::code::Store, 3))).empty());
    // 20 is past the last slot, and this recall is silent too.
    EXPECT_TRUE(unit.HandleFrame(BuildFrame(CM_MCS_CMD(1, fx4::code::Recall, 20))).empty());
}

TEST(UnitSimulator, FactoryPresetsDifferAndFactoryDefaultRestores)
{
    UnitSimulator unit;
    // A second, untouched unit is the reference for what factory default must bring back.
    const UnitSimulator pristine;
    std::set<Bytes> images;
    for (int s = 0; s < 4; ++s) {
        const auto &r = unit.SlotRecord(s);
        // Slots 0 to 3 are the factory presets, named VOX1 to VOX4.
        EXPECT_EQ(std::string(r.begin() + 1, r.begin() + 8), "VOX" + std::to_string(s + 1) + "   ");
        // Bytes 8 to 254 skip the marker and the name, so the set compares the settings alone.
        images.insert(Bytes(r.begin() + 8, r.begin() + 255));
    }
    EXPECT_EQ(images.size(), 4u) << "the four factory presets hold different settings";

    Ask(unit, CM_MCS_GAIN(1, 0, 0, 12));
    // Storing into 19, the last user slot, and setting working status 2 give factory default both
    // a slot and unit state to undo.
    Ask(unit, CM_MCS_CMD(1, fx4::code::Store, 19));
    Ask(unit, CM_MCS_CMD(1, fx4::code::WorkingStatus, 2));
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::FactoryDefault)).code, fx4::code::Ack);
    for (int s = 0; s < sim::kSlots; ++s)
        EXPECT_EQ(unit.SlotRecord(s), pristine.SlotRecord(s)) << s;
    // The working record also matches the reference, so the working status of 2 set above is reset
    // along with the presets.
    EXPECT_EQ(unit.WorkingRecord(), pristine.WorkingRecord());
    EXPECT_EQ(unit.CurrentSlot(), 0);
    // Only U01, U02 and U05 are stored again, as out of the box.
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::PresetList)).data,
              Hex("FF FF 00 00 FF 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST(UnitSimulator, PanelLock)
{
    UnitSimulator unit;
    // Asks for a fresh lock-status reply on every call, so each check sees the state left by the
    // previous command.
    const auto lockActive = [&] { return Ask(unit, CM_MCS_CMD(1, fx4::code::LockStatus)).data.at(5) != 0; };
    EXPECT_FALSE(lockActive());
    // The lock frame sets the password that the tries below accept, and it is acknowledged like a
    // parameter change.
    EXPECT_EQ(unit.HandleFrame(Hex("10 02 00 01 05 2F 37 35 39 33 10 03 22")), Hex("10 02 01 00 02 01 01 10 03 02"));
    EXPECT_TRUE(lockActive());

    struct Try {
        const char *password;
        uint8_t selector;
        Bytes result;
        bool lockedAfter;
    };
    // The result is two bytes: the selector echoed back, then 1 only when the password matches
    // under selector 0. The right password under selector 1 gets 0 and leaves the lock on.
    const Try tries[] = {
        {"1234", 0, {0, 0}, true},
        {"759", 0, {0, 0}, true},   // sent padded: "759 "
        {"7593", 1, {1, 0}, true},  // not the panel lock
        {"7593", 0, {0, 1}, false},
        {"7593", 0, {0, 1}, false},  // again once open: still the right password
    };
    for (const auto &t : tries) {
        const LCmd r = Ask(unit, CM_MCS_PASS_SUBMIT(1, t.selector, t.password));
        EXPECT_EQ(r.code, fx4::code::PassSubmit);
        EXPECT_EQ(r.data, t.result) << t.password;
        EXPECT_EQ(lockActive(), t.lockedAfter) << t.password;
    }
    // The literal unlock frame after a fresh lock.
    unit.Lock("7593");
    // The second data byte of the reply is 1, the same success the loop saw for the right
    // password.
    EXPECT_EQ(unit.HandleFrame(Hex("10 02 00 01 06 2D 00 37 35 39 33 10 03 23")), Hex("10 02 01 00 03 2D 00 01 10 03 2F"));
    EXPECT_FALSE(unit.IsLocked());
}

TEST(UnitSimulator, DownloadedRecordReadsBackThroughSlotPackets)
{
    UnitSimulator unit;
    sim::Record record{};
    // i * 7 + 3 makes bytes that vary from index to index, so a packet put in the wrong place
    // would show in the comparison.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = uint8_t(i * 7 + 3);
    // Only a record whose first byte is 0xFF counts as stored.
    record[0] = 0xFF;
    // The record goes to user index 9, one packet per command, and each reply echoes the packet
    // number.
    for (int p = 0; p < sim::kPackets; ++p) {
        const auto packet = sim::PacketOf(record, p);
        const Bytes reply = unit.HandleFrame(BuildFrame(CM_MCS_DOWNLOAD(1, uint8_t(p), 9, packet.data(), packet.size())));
        EXPECT_EQ(LCmd::Parse(reply)->data, Bytes{uint8_t(p)});
        // True only for p == 6, the last of the seven packets.
        EXPECT_EQ(unit.IsStored(9), p == 6) << "stored only once the last packet is in";
    }
    // Slot 13 is user index 9, since user slots start at 4; selecting it lets SlotPacket read that
    // slot back.
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::SelectSlot, 13)).code, fx4::code::Ack);
    EXPECT_EQ(ReadRecord(unit, fx4::code::SlotPacket, fx4::code::SlotPacket), ToBytes(record));
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::PresetList)).data[9], 0xFF);

    // A record whose marker is not FF leaves the slot empty; the literal last packet of 20 bytes.
    record[0] = 0x64;
    // Only packet 0, carrying the 0x64 marker, and the literal last packet are sent. The slot is
    // decided once that last packet arrives.
    const auto first = sim::PacketOf(record, 0);
    Ask(unit, CM_MCS_DOWNLOAD(1, 0, 9, first.data(), first.size()));
    EXPECT_EQ(unit.HandleFrame(Hex("10 02 00 01 17 25 06 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                   "10 03 3D")),
              Hex("10 02 01 00 02 25 06 10 03 21"));
    // With a marker other than 0xFF, the completed record leaves user index 9 empty, and its
    // preset-list entry drops to 0x00.
    EXPECT_FALSE(unit.IsStored(9));
    EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::PresetList)).data[9], 0x00);
}

TEST(UnitSimulator, MemoryHeaderReadAndWrite)
{
    UnitSimulator unit;
    // The memory header is 18 bytes, and a fresh unit's header is not all zero.
    const LCmd header = Ask(unit, CM_MCS_READ_EEPROM(1, 0, 18));
    ASSERT_EQ(header.data.size(), 18u);
    EXPECT_NE(header.data, Bytes(18, 0));

    struct Read {
        uint16_t from;
        uint8_t count;
        std::size_t got;
    };
    // Reads are clipped to the 18-byte header. A read of 18 from 16 returns 2, and 30 from 0
    // returns 18. A start at 18 or beyond returns nothing, and 3 from 5 lies inside and returns
    // all 3.
    for (const Read r : {Read{16, 18, 2}, Read{0, 30, 18}, Read{18, 4, 0}, Read{0x0100, 4, 0}, Read{5, 3, 3}})
        EXPECT_EQ(Ask(unit, CM_MCS_READ_EEPROM(1, r.from, r.count)).data.size(), r.got) << r.from << "+" << int(r.count);

    const Bytes written = Hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12");
    EXPECT_EQ(Ask(unit, CM_MCS_WRITE_EEPROM(1, 0, 18, written.data())).code, fx4::code::Ack);
    EXPECT_EQ(Ask(unit, CM_MCS_READ_EEPROM(1, 0, 18)).data, written);
    // A write that runs past the header keeps what fits.
    const Bytes tail = Hex("AA BB CC");
    // Three bytes at 16 run one past the end, so only AA and BB land, at 16 and 17.
    Ask(unit, CM_MCS_WRITE_EEPROM(1, 16, 3, tail.data()));
    EXPECT_EQ(Ask(unit, CM_MCS_READ_EEPROM(1, 16, 2)).data, Hex("AA BB"));
}

TEST(UnitSimulator, ShortOrOutOfRangeRequestsAreNotAnswered)
{
    UnitSimulator unit;
    // The reference unit shows that none of the silent requests changed memory.
    const UnitSimulator pristine;
    // Each of these gets no reply. The reasons are a missing argument, a slot, packet or user
    // index past its range, a working status above 2, or an unknown code.
    const LCmd silent[] = {
        CM_MCS_CMD(1, fx4::code::Name),            // no index
        CM_MCS_CMD(1, fx4::code::CurrentPacket),   // no packet number
        CM_MCS_CMD(1, fx4::code::SlotPacket, 7),
        CM_MCS_CMD(1, fx4::code::SelectSlot, 20),
        CM_MCS_CMD(1, fx4::code::WorkingStatus, 3),
        CM_MCS_CMD(1, fx4::code::Download, 0),     // no user index
        CM_MCS_DOWNLOAD(1, 0, 16, nullptr, 0),
        CM_MCS_DOWNLOAD(1, 7, 0, nullptr, 0),
        CM_MCS_CMD(1, fx4::code::ReadEeprom, 0),
        LCmd(1, 0x7F),                             // unknown code
    };
    for (const LCmd &c : silent)
        EXPECT_TRUE(unit.HandleFrame(BuildFrame(c)).empty()) << int(c.code);
    // Silent requests leave the working record and every slot untouched.
    EXPECT_EQ(unit.WorkingRecord(), pristine.WorkingRecord());
    for (int s = 0; s < sim::kSlots; ++s)
        EXPECT_EQ(unit.SlotRecord(s), pristine.SlotRecord(s));

    // A parameter command too short for its layout is acknowledged and changes nothing.
    LCmd shortGain(1, fx4::code::Gain);
    // Two data bytes are fewer than the gain layout needs.
    shortGain.data = {1, 0};
    EXPECT_EQ(Ask(unit, shortGain).code, fx4::code::Ack);
    EXPECT_EQ(unit.WorkingRecord(), pristine.WorkingRecord());
}

TEST(UnitSimulator, WorkingStatusTravelsInTheRecord)
{
    UnitSimulator unit;
    // The order 1, 2, 0 checks each value in turn, and record index 255 carries the status.
    for (uint8_t v : {1, 2, 0}) {
        EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::WorkingStatus, v)).code, fx4::code::Ack);
        EXPECT_EQ(ReadRecord(unit, fx4::code::CurrentPacket, fx4::code::CurrentPacketReply).at(255), v);
    }
    // It belongs to the unit: a recall keeps it.
    Ask(unit, CM_MCS_CMD(1, fx4::code::WorkingStatus, 1));
    Ask(unit, CM_MCS_CMD(1, fx4::code::Recall, 5));
    // After recalling slot 5 the status is still 1, so it is not taken from the recalled preset.
    EXPECT_EQ(unit.WorkingStatus(), 1);
}

TEST(UnitSimulator, LevelsMoveThroughTheMeterRange)
{
    // Thresholds of the level display: a value above entry k lights k + 1 segments.
    const uint32_t thresholds[] = {333165, 592461, 1053561, 1873526, 3331652, 5924611, 9389877, 14881952};
    // Counts the thresholds below v. Anything up to 333165 gives 0, and anything above 14881952
    // gives 8.
    const auto position = [&](uint32_t v) {
        int p = 0;
        while (p < 8 && thresholds[p] < v)
            ++p;
        return p;
    };
    UnitSimulator unit;
    std::array<std::set<int>, sim::kMeters> seen;
    std::set<Bytes> replies;
    // 200 requests, at 100 ms steps of the unit's clock over 20 seconds.
    for (int64_t t = 0; t < 20000; t += 100) {
        unit.SetTimeMs(t);
        const LCmd r = Ask(unit, CM_MCS_CMD(1, fx4::code::Levels));
        // 36 bytes, four per meter.
        ASSERT_EQ(r.data.size(), 36u);
        replies.insert(r.data);
        for (int i = 0; i < sim::kMeters; ++i) {
            const auto *b = &r.data[std::size_t(i) * 4];
            // Each meter is read as a 32-bit little-endian value.
            seen[std::size_t(i)].insert(position(uint32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24)));
        }
    }
    // More than 150 distinct replies out of 200 means the levels follow the clock rather than
    // changing only now and then.
    EXPECT_GT(replies.size(), 150u);
    for (int i = 0; i < sim::kMeters; ++i)
        EXPECT_GE(seen[std::size_t(i)].size(), 6u) << "meter " << i << " hardly moves";
}

TEST(UnitSimulator, StateRoundTrip)
{
    UnitSimulator unit;
    Ask(unit, CM_MCS_GAIN(1, 1, 1, 44));
    // Slot 15 is user index 11, which the restored unit must report as stored.
    Ask(unit, CM_MCS_CMD(1, fx4::code::Store, 15));
    Ask(unit, CM_MCS_MUTE(1, 1, 9, 1));
    unit.Lock("ABCD");
    // The saved state must carry everything checked below: the working record, the slots, the
    // current slot, the lock with its password and the live mute.
    const Bytes saved = unit.SaveState();

    UnitSimulator restored;
    ASSERT_TRUE(restored.LoadState(saved));
    // Saving the restored unit gives the same bytes, so a load followed by a save loses nothing.
    EXPECT_EQ(restored.SaveState(), saved);
    EXPECT_EQ(restored.WorkingRecord(), unit.WorkingRecord());
    EXPECT_EQ(restored.SlotRecord(15), unit.SlotRecord(15));
    EXPECT_TRUE(restored.IsStored(11));
    EXPECT_EQ(restored.CurrentSlot(), 15);
    EXPECT_TRUE(restored.IsLocked());
    EXPECT_TRUE(restored.AllOutputsMuted());
    // The restored lock opens with the saved password.
    EXPECT_EQ(Ask(restored, CM_MCS_PASS_SUBMIT(1, 0, "ABCD")).data, Bytes({0, 1}));

    // Anything else is refused and changes nothing.
    UnitSimulator other;
    // Refused loads must not change the unit, which is checked by comparing its saved state before
    // and after.
    const Bytes before = other.SaveState();
    Bytes truncated(saved.begin(), saved.end() - 1);
    Bytes badSlot = saved;
    // The index follows the state layout this test assumes. 20 is past the last slot, just as
    // Recall 20 and SelectSlot 20 are refused.
    badSlot[12 + 20 * 260 + 16 + 260] = 20;  // current slot out of range
    // A state one byte short, a bad slot, a lone text and empty input must all be refused.
    for (const Bytes &bad : {truncated, badSlot, Text("FX4SIMSTATE"), Bytes{}})
        EXPECT_FALSE(other.LoadState(bad));
    EXPECT_EQ(other.SaveState(), before);
}

TEST(UnitSimulator, RevisionMovesOnlyOnChanges)
{
    UnitSimulator unit;
    // A probe, a levels request, a packet read and a name read only read, so none of them may move
    // the revision.
    const uint64_t start = unit.Revision();
    for (const LCmd &c : {LCmd(CM_MCS_CMD(1, fx4::code::Probe)), LCmd(CM_MCS_CMD(1, fx4::code::Levels)),
                          LCmd(CM_MCS_CMD(1, fx4::code::CurrentPacket, 0)), LCmd(CM_MCS_CMD(1, fx4::code::Name, 3))})
        Ask(unit, c);
    EXPECT_EQ(unit.Revision(), start);
    // A reverb change edits the settings and moves the revision forward.
    Ask(unit, CM_MCS_RVB(1, 55));
    EXPECT_GT(unit.Revision(), start);
}

}  // namespace

TEST(UnitSimulator, ControllerResetFollowsTheWorkingStatus)
{
    constexpr std::size_t kMicGainOffset = 12;  // image offset of the microphone gain
    // Each case: working status, then what the working settings and current slot are after the
    // restart. Before it U01 holds gain 20, U05 is current with an unsaved gain change to 70.
    struct Case {
        uint8_t status;
        uint8_t micGainAfter;
        int currentAfter;
    };
    // Status 1 reloads the 40 stored in slot 8 (U05), while status 2 recalls slot 4 (U01) with its
    // 20 and makes it current.
    const Case cases[] = {
        {0, 70, 8},  // Memorize: nothing is lost
        {1, 40, 8},  // Forget: back to what U05 holds
        {2, 20, 4},  // U01: starts with U01
    };
    for (const Case &c : cases) {
        UnitSimulator unit;
        Ask(unit, CM_MCS_GAIN(1, 0, 0, 20));
        // Slot 4 is U01. Slot 8 below is U05, which that store also makes current.
        Ask(unit, CM_MCS_CMD(1, fx4::code::Store, 4));
        Ask(unit, CM_MCS_GAIN(1, 0, 0, 40));
        Ask(unit, CM_MCS_CMD(1, fx4::code::Store, 8));
        Ask(unit, CM_MCS_GAIN(1, 0, 0, 70));
        Ask(unit, CM_MCS_CMD(1, fx4::code::WorkingStatus, c.status));
        // Locks the panel so the test can check that the restart keeps the lock.
        Ask(unit, CM_MCS_CMD(1, fx4::code::SetLock, 0));  // any password: the lock must survive
        // The header and U05 are captured before the reset, to show that it leaves both untouched.
        const sim::Header header = unit.MemoryHeader();
        const Bytes u05 = ToBytes(unit.SlotRecord(8));

        // The restart request is a one-shot flag: false before the reset, true once after it, and
        // cleared by the read.
        EXPECT_FALSE(unit.TakeRestartRequest());
        EXPECT_EQ(Ask(unit, CM_MCS_CMD(1, fx4::code::McuReset)).code, fx4::code::Ack) << int(c.status);
        EXPECT_TRUE(unit.TakeRestartRequest());
        EXPECT_FALSE(unit.TakeRestartRequest()) << "reported once";

        const Bytes working = ReadRecord(unit, fx4::code::CurrentPacket, fx4::code::CurrentPacketReply);
        EXPECT_EQ(working[1 + kMicGainOffset], c.micGainAfter) << int(c.status);
        // kRecordStatus is the record index of the working status.
        EXPECT_EQ(working[sim::kRecordStatus], c.status) << "the working status itself is kept";
        EXPECT_EQ(unit.CurrentSlot(), c.currentAfter) << int(c.status);
        EXPECT_EQ(ToBytes(unit.SlotRecord(8)), u05);
        EXPECT_EQ(unit.MemoryHeader(), header);
        EXPECT_TRUE(unit.IsLocked());
    }
}

TEST(UnitSimulator, CorruptDownloadChangesOneByteOfTheChosenPacketOnly)
{
    sim::Record record{};
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = uint8_t(i * 5 + 1);
    record[0] = 0xFF;
    // Two records of 7 packets; the 9th packet received is packet 1 of the second (U03).
    UnitSimulator unit;
    // Packets are counted across downloads. User 0 takes packets 1 to 7, so the 9th is packet 1 of
    // user 2.
    unit.SetCorruptDownload(9);
    for (uint8_t u : {uint8_t(0), uint8_t(2)})
        for (int p = 0; p < sim::kPackets; ++p) {
            const auto packet = sim::PacketOf(record, p);
            // Replies echo the packet number even for the corrupted packet.
            const LCmd r = Ask(unit, CM_MCS_DOWNLOAD(1, uint8_t(p), u, packet.data(), packet.size()));
            EXPECT_EQ(r.code, fx4::code::Download);
            EXPECT_EQ(r.data, Bytes{uint8_t(p)}) << "acknowledged as usual";
        }
    // User 0 lands in slot 4 unchanged.
    EXPECT_EQ(ToBytes(unit.SlotRecord(4)), ToBytes(record));
    const Bytes u03 = ToBytes(unit.SlotRecord(6));
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < u03.size(); ++i)
        if (u03[i] != record[i])
            differing.push_back(i);
    // Exactly one byte of U03 differs, and the check expects it within record indices 40 to 79,
    // the span taken as packet 1.
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_GE(differing[0], 40u);
    EXPECT_LT(differing[0], 80u);
    // The corruption spares the 0xFF marker, so U03 still counts as stored.
    EXPECT_TRUE(unit.IsStored(2));
}
