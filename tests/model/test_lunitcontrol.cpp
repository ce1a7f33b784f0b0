// Tests of the unit model: defaults image, setter commands, bypass, the updating flag, records.
#include "lunitcontrol.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fx4;

// The first eighteen bytes of a fresh model's image are compared byte by byte: the preset name
// padded with spaces to seven characters, then the fields stored after it. The whole image must
// also equal kDefaultImage, so any change to a default in the model fails here.
TEST(LUnitControl, DefaultsImageStartsAsTheUnitExpects)
{
    LUnitControl model;
    const auto img = model.WriteImage();
    const std::vector<uint8_t> head = {'V', 'O', 'X', '1', ' ', ' ', ' ', 0, 1, 3, 0, 47, 0, 24, 0, 48, 22, 0};
    EXPECT_EQ(std::vector<uint8_t>(img.begin(), img.begin() + head.size()), head);
    EXPECT_EQ(img, kDefaultImage);
    // Spot checks across the image: two-byte fields high byte first, the odd defaults.
    EXPECT_EQ(model.Band(ChEffect, 1), (LBand{27, 101, 6, 0}));
    EXPECT_EQ(model.Band(ChEffect, 4), (LBand{24, 269, 10, 4}));
    EXPECT_EQ(model.Band(ChSub, 3), (LBand{24, 61, 32, 0}));
    EXPECT_EQ(img[image::kEffectHighCut], 1);
    EXPECT_EQ(img[image::kEffectHighCut + 1], 22);  // 278
    EXPECT_EQ(model.EchoDelay(), 199);
    EXPECT_EQ(model.HighCutFreq(ChSub), 71);
    EXPECT_EQ(model.HighCutType(ChSub), 10);
    EXPECT_EQ(model.LowCutType(ChSub), 10);
    EXPECT_EQ(model.Gain(ChMain), 90);
    EXPECT_EQ(model.Gain(ChEffect), 50);  // the effect level
    EXPECT_EQ(model.Gain(ChAux), 0);
    EXPECT_EQ(model.Limit(ChEffect), 100);
    EXPECT_EQ(model.InputLevel(1), 90);
    EXPECT_EQ(model.PresetName(), "VOX1   ");
    EXPECT_EQ(model.WorkingStatus(), 0);
    // Index 253 is the last byte of the 254-byte image.
    EXPECT_EQ(img[253], 90);
}

// One row of the setter table: a label printed on failure, the setter call, and the command code
// and data bytes that this one call must send.
struct SetterCase {
    const char *what;
    std::function<void(LUnitControl &)> call;
    uint8_t code;
    Bytes data;
};

TEST(LUnitControl, SettersSendTheirCommandBytes)
{
    // Two-byte values go out low byte first. A frequency of 0x123 becomes 0x23, 0x01. A low cut of
    // 300 (0x012C) becomes 0x2C, 0x01. A delay of 4800 (0x12C0) becomes 0xC0, 0x12. Effect cut
    // setters take only a frequency and send group 1, channel 4 and a type byte of 0. Values below
    // 256, such as the sub high cut of 90, send 0 as the high byte.
    const std::vector<SetterCase> cases = {
        {"mic gain", [](LUnitControl &m) { m.SetGain(0, 0, 80); }, 52, {0, 0, 80}},
        {"aux gain", [](LUnitControl &m) { m.SetGain(1, 3, 70); }, 52, {1, 3, 70}},
        {"centre peq", [](LUnitControl &m) { m.SetPeqBand(1, 1, 2, 30, 0x123, 22, 1, false); }, 51,
         {1, 1, 2, 30, 0x23, 0x01, 22, 1, 0}},
        {"mic low cut", [](LUnitControl &m) { m.SetLowCut(0, 0, 5, 300); }, 50, {0, 0, 0x2C, 0x01, 5}},
        {"sub high cut", [](LUnitControl &m) { m.SetHighCut(1, 2, 8, 90); }, 49, {1, 2, 90, 0, 8}},
        {"effect low cut", [](LUnitControl &m) { m.SetEffectLowCut(120); }, 50, {1, 4, 120, 0, 0}},
        {"effect high cut", [](LUnitControl &m) { m.SetEffectHighCut(260); }, 49, {1, 4, 4, 1, 0}},
        {"effect limit", [](LUnitControl &m) { m.SetLimit(0, 6, 77); }, 55, {0, 6, 77}},
        {"main right delay", [](LUnitControl &m) { m.SetDelay(0, 8, 4800); }, 56, {0, 8, 0xC0, 0x12}},
        {"sub balance", [](LUnitControl &m) { m.SetBalance(1, 2, 150); }, 63, {1, 2, 150}},
        {"centre mic level", [](LUnitControl &m) { m.SetCentreBalance(1, 1, 1, 60); }, 70, {1, 1, 1, 60}},
        {"sub effect", [](LUnitControl &m) { m.SetCarriesEffect(1, 2, true); }, 100, {1, 2, 1}},
        {"sub polarity", [](LUnitControl &m) { m.SetPolarity(5, true); }, 54, {5, 1}},
        {"all mute", [](LUnitControl &m) { m.SetMute(1, 9, true); }, 53, {1, 9, 1}},
        {"bgm level", [](LUnitControl &m) { m.SetInputLevel(1, 40); }, 104, {1, 40}},
        {"music gate", [](LUnitControl &m) { m.SetAutoMute(1, false); }, 67, {1, 0}},
        {"fbt", [](LUnitControl &m) { m.SetFbt(4); }, 99, {4}},
        {"reverb level", [](LUnitControl &m) { m.SetReverbLevel(33); }, 60, {33}},
        {"pre-delay", [](LUnitControl &m) { m.SetReverbPreDelay(200); }, 96, {200}},
        {"reverb time", [](LUnitControl &m) { m.SetReverbTime(150); }, 97, {150}},
        {"reverb exciter", [](LUnitControl &m) { m.SetReverbExciter(60); }, 102, {60}},
        {"effect level", [](LUnitControl &m) { m.SetEffectLevel(75); }, 98, {75}},
        {"agc", [](LUnitControl &m) { m.SetAgc(100); }, 61, {100}},
        {"input select", [](LUnitControl &m) { m.SetInputSelect(2); }, 43, {2}},
        {"enhancer", [](LUnitControl &m) { m.SetEnhancerOn(1); }, 105, {1}},
        {"mic exciter", [](LUnitControl &m) { m.SetMicExciterOn(0); }, 107, {0}},
    };
    for (const auto &c : cases) {
        // Each row gets a fresh model at address 3 with its own recorder, so any command left over
        // from another row cannot be counted.
        LUnitControl model;
        model.SetAddress(3);
        Recorder rec;
        rec.Attach(model);
        c.call(model);
        ASSERT_EQ(rec.sent.size(), 1u) << c.what;
        EXPECT_EQ(rec.sent[0].address, 3) << c.what;
        EXPECT_EQ(rec.sent[0].code, c.code) << c.what;
        EXPECT_EQ(rec.sent[0].data, c.data) << c.what;
        // Single setter commands leave noMerge false. The preset load marks all of its commands
        // noMerge, as the file tests check.
        EXPECT_FALSE(rec.sent[0].noMerge) << c.what;
    }
}

TEST(LUnitControl, SettersStoreByChannelIndex)
{
    LUnitControl model;
    // A snapshot of the default image, so the aux gain call can be shown to leave every stored
    // byte as it was.
    const auto before = model.WriteImage();
    model.SetGain(1, 3, 70);  // aux: sent, not kept
    EXPECT_EQ(model.WriteImage(), before);

    model.SetGain(1, 2, 55);
    model.SetLimit(1, 4, 12);  // the loader's pair for the effect limit
    // Group 0, index 7 is stored where kMainLeftDelayIndex reads it back. Group 1, index 1 is the
    // centre delay.
    model.SetDelay(0, 7, 1000);
    model.SetDelay(1, 1, 480);
    model.SetLowCut(0, 1, 4, 33);
    model.SetHighCut(1, 2, 8, 90);
    model.SetCentreBalance(1, 1, 0, 44);
    model.SetCarriesEffect(1, 1, false);
    model.SetMute(0, 1, true);
    model.SetPolarity(1, true);
    model.SetPeqBand(1, 4, 4, 30, 250, 11, 2, false);
    EXPECT_EQ(model.Gain(ChSub), 55);
    EXPECT_EQ(model.Limit(ChEffect), 12);
    EXPECT_EQ(model.Delay(kMainLeftDelayIndex), 1000);
    EXPECT_EQ(model.Delay(ChCentre), 480);
    EXPECT_EQ(model.LowCutType(ChMusic), 4);
    EXPECT_EQ(model.LowCutFreq(ChMusic), 33);
    EXPECT_EQ(model.HighCutType(ChSub), 8);
    EXPECT_EQ(model.CentreBalance(0), 44);
    EXPECT_FALSE(model.CarriesEffect(ChCentre));
    EXPECT_TRUE(model.MuteBit(ChMusic));
    // MuteByte packs the mute bits. The music mute set above is bit 2, so with nothing else muted
    // the byte is 4.
    EXPECT_EQ(model.MuteByte(), 1 << 2);
    EXPECT_TRUE(model.Polarity(1));
    EXPECT_EQ(model.Band(ChEffect, 4), (LBand{30, 250, 11, 2}));
    // The image keeps two-byte fields high byte first, the reverse of the command order in the
    // setter table.
    const auto img = model.WriteImage();
    EXPECT_EQ(img[image::kMainLeftDelay], 0x03);  // 1000 = 0x03E8, high byte first
    EXPECT_EQ(img[image::kMainLeftDelay + 1], 0xE8);
}

TEST(LUnitControl, BypassedBandSendsFlatButKeepsValues)
{
    LUnitControl model;
    Recorder rec;
    rec.Attach(model);
    // Bypass sends a flat band. The gain goes out as 24, the type as 0 and the last byte as 1,
    // while frequency 200 (200, 0) and Q 50 go out as given. The model still holds gain 40 and
    // type 2.
    model.SetPeqBand(0, 0, 3, 40, 200, 50, 2, true);
    ASSERT_EQ(rec.sent.size(), 1u);
    EXPECT_EQ(rec.sent[0].data, (Bytes{0, 0, 3, 24, 200, 0, 50, 0, 1}));
    EXPECT_EQ(model.Band(ChMic, 3), (LBand{40, 200, 50, 2}));
}

TEST(LUnitControl, UpdatingFlagStoresWithoutSending)
{
    LUnitControl model;
    Recorder rec;
    rec.Attach(model);
    bool updating = true;
    // The model reads the flag through the pointer on every call. Changing the bool later changes
    // the behaviour without another SetUpdatingFlag call, and the bool must outlive its use by the
    // model.
    model.SetUpdatingFlag(&updating);
    model.SetGain(0, 1, 12);
    model.SetMute(1, 0, true);
    model.SetPeqBand(0, 1, 0, 30, 100, 20, 1, false);
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_EQ(model.Gain(ChMusic), 12);
    EXPECT_TRUE(model.MuteBit(ChMain));
    updating = false;
    model.SetGain(0, 1, 13);
    EXPECT_EQ(rec.sent.size(), 1u);

    LUnitControl silent;  // no sender at all: stores, sends nothing, does not crash
    silent.SetFbt(3);
    EXPECT_EQ(silent.Fbt(), 3);
}

TEST(LUnitControl, ImageNeverCarriesAllOutputsMute)
{
    LUnitControl model;
    model.SetMute(1, 9, true);
    model.SetMute(1, 2, true);
    EXPECT_TRUE(model.MuteBit(kAllOutputsIndex));
    // Only the all-outputs bit is dropped from the image copy. The sub mute bit, 1 << 5, survives
    // as the whole byte.
    EXPECT_EQ(model.WriteImage()[image::kMute], 1 << 5);
    EXPECT_TRUE(model.MuteBit(kAllOutputsIndex));  // the model stays muted
}

TEST(LUnitControl, CommandHelpersBuildFromTheModel)
{
    LUnitControl model;
    model.SetEchoDelay(300);
    model.SetEchoRepeat(10);
    model.SetEchoLevel(20);
    model.SetEchoDouble(30);
    model.SetEchoDelay2(258);
    model.SetEchoRepeat2(40);
    model.SetEchoMode(0);
    // Echo delay 300 (0x012C) goes out as 0x2C, 0x01, followed by repeat, level and double. The
    // second echo command carries delay 258 as 0x02, 0x01, then repeat 40 and mode 0.
    EXPECT_EQ(model.EchoCommand().data, (Bytes{0x2C, 0x01, 10, 20, 30}));
    EXPECT_EQ(model.Echo2Command().data, (Bytes{0x02, 0x01, 40, 0}));

    model.SetEnhancerBand(1, 30, 280, 7);
    model.SetExciterBand(0, 90, 15);
    // The argument of BbeXoverCommand is also its last data byte. Enhancer band 1 sends its first
    // value, then frequency 280 as 0x18, 0x01, then its gain. The exciter bands send 0 in the
    // first place. Exciter band 1 is never set here, so it shows its defaults, 209 and 6.
    EXPECT_EQ(model.BbeXoverCommand(1).data, (Bytes{30, 0x18, 0x01, 7, 1}));
    EXPECT_EQ(model.BbeXoverCommand(2).data, (Bytes{0, 90, 0, 15, 2}));
    EXPECT_EQ(model.BbeXoverCommand(3).data, (Bytes{0, 209, 0, 6, 3}));

    model.SetPresetName("Live");
    model.SetPolarity(0, true);
    model.SetFbt(5);
    model.SetLowCut(0, 0, 7, 100);
    EXPECT_EQ(model.PresetName(), "Live   ");
    // After the seven padded name bytes the command carries stored fields: polarity 1 at byte 7,
    // FBT 5 at byte 8 and mic low-cut type 7 at byte 11. The low-cut frequency of 100 is not among
    // them.
    EXPECT_EQ(model.PresetNameCommand().data, (Bytes{'L', 'i', 'v', 'e', ' ', ' ', ' ', 1, 5, 0, 0, 7, 0, 0}));
    model.SetPresetName("TooLongName");
    // Names longer than seven characters are cut to their first seven.
    EXPECT_EQ(model.PresetName(), "TooLong");
}

TEST(LUnitControl, RecordReadStoresImageAndStatusSilently)
{
    LUnitControl source;
    source.SetGain(0, 0, 77);
    source.SetPeqBand(1, 2, 1, 10, 290, 99, 3, false);
    // Byte 0 is set to 0xFF, the 254-byte image sits at bytes 1 to 254, and byte 255 carries the
    // working status. The 0xAB filler in the rest of the kRecordSize bytes must not reach the
    // image.
    std::vector<uint8_t> record(LUnitControl::kRecordSize, 0xAB);
    record[0] = 0xFF;
    const auto img = source.WriteImage();
    std::copy(img.begin(), img.end(), record.begin() + 1);
    record[255] = 2;

    LUnitControl model;
    Recorder rec;
    rec.Attach(model);
    // The image and status are replaced without a command being sent, even though a recorder is
    // attached.
    model.ReadImageFromRecord(record);
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_EQ(model.WriteImage(), img);
    EXPECT_EQ(model.WorkingStatus(), 2);

    const auto before = model.WriteImage();
    model.ReadImageFromRecord(std::span(record).first(259));  // short: ignored
    EXPECT_EQ(model.WriteImage(), before);
}

TEST(LUnitControl, BookkeepingChecksItsBounds)
{
    LUnitControl model;
    std::vector<uint8_t> packet(40);
    // Seven 40-byte packets fill the 280-byte receive buffer. Packet n is filled with n + 1, so
    // each buffer byte shows which packet it came from; for example, byte 279 is 7.
    for (int n = 0; n < 7; ++n) {
        std::fill(packet.begin(), packet.end(), uint8_t(n + 1));
        EXPECT_TRUE(model.StorePacket(n, packet));
    }
    // Packet numbers outside 0 to 6 are refused, and so is a 41-byte packet.
    EXPECT_FALSE(model.StorePacket(7, packet));
    EXPECT_FALSE(model.StorePacket(-1, packet));
    EXPECT_FALSE(model.StorePacket(0, std::vector<uint8_t>(41, 9)));
    EXPECT_EQ(model.ReceiveBuffer()[0], 1);
    EXPECT_EQ(model.ReceiveBuffer()[279], 7);

    // The second argument lands at byte 0 of the slot's block and the buffer follows from byte 1,
    // so block byte k + 1 is buffer byte k.
    model.SetPresetBlockFromReceive(2, 6);
    EXPECT_EQ(model.PresetBlock(2)[0], 6);
    EXPECT_EQ(model.PresetBlock(2)[1], 1);
    EXPECT_EQ(model.PresetBlock(2)[260], 7);  // record byte 259 = buffer byte 259 (packet 6)
    model.SetPresetBlockFromReceive(16, 6);   // out of range: ignored

    // Slots run from 0 to 15. Setting slot 16 is ignored, and reading 16 or -1 gives false.
    model.SetSlotStored(4, true);
    model.SetSlotStored(16, true);
    EXPECT_TRUE(model.SlotStored(4));
    EXPECT_FALSE(model.SlotStored(16));
    EXPECT_FALSE(model.SlotStored(-1));

    // A 30-byte vector still fills index 17, the last byte of the 18-byte header the unit file
    // lays out.
    model.SetUnitHeader(std::vector<uint8_t>(30, 5));
    EXPECT_EQ(model.UnitHeader()[17], 5);
}
