// Parameter differences between images and the load-order commands between them.
#include "limagediff.h"

#include <algorithm>

namespace fx4 {

std::vector<LParamDifference> ImageDifferences(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    std::vector<LParamDifference> out;
    // Spans shorter than an image give an empty list, which reads as no difference.
    if (a.size() < LUnitControl::kImageSize || b.size() < LUnitControl::kImageSize)
        return out;
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name) {
            // Names are compared byte by byte and carry raw values 0 and 0.
            if (!std::equal(a.begin() + p.offset, a.begin() + p.offset + p.width, b.begin() + p.offset))
                out.push_back({&p, 0, 0});
            continue;
        }
        const unsigned ra = ReadRaw(p, a), rb = ReadRaw(p, b);
        if (ra != rb)
            out.push_back({&p, ra, rb});
    }
    return out;
}

LUnitControl::Image FullImage(const LUnitControl &model)
{
    LUnitControl::Image image = model.WriteImage();
    // WriteImage clears the all-outputs mute bit, so the mute byte is put back from the model.
    image[image::kMute] = model.MuteByte();
    return image;
}

void TakeFromB(LUnitControl::Image &image, std::span<const LParamDifference> rows, std::span<const uint8_t> b)
{
    for (const LParamDifference &d : rows) {
        // Rows with no parameter, or whose field runs past b, are skipped.
        if (!d.param || d.param->offset + std::size_t(d.param->width) > b.size())
            continue;
        if (d.param->kind == LParamKind::Name)
            std::copy_n(b.begin() + d.param->offset, d.param->width, image.begin() + d.param->offset);
        else
            WriteRaw(*d.param, image, ReadRaw(*d.param, b));
    }
}

namespace {

// The commands a load of `image` sends from a model that holds `start`.
std::vector<LQueuedCmd> LoadCommands(const LUnitControl::Image &start, const LUnitControl::Image &image,
                                     uint8_t address)
{
    std::vector<LQueuedCmd> sent;
    LUnitControl scratch;
    scratch.SetAddress(address);
    scratch.ReadImage(start);
    // The scratch model records what it would send instead of sending it, starting from `start`,
    // so the load yields exactly the commands a real load would.
    scratch.SetSender([&sent](const LCmd &cmd, bool noMerge) { sent.push_back({cmd, noMerge}); });
    scratch.ApplyPresetImage(image);
    return sent;
}

}  // namespace

std::vector<LQueuedCmd> LoadDifferences(const LUnitControl::Image &from, const LUnitControl::Image &to,
                                        uint8_t address)
{
    // Loading `from` onto itself gives the reference sequence; entries at the same position are
    // compared, e.g. when only a delay differs only the delay command is kept.
    const std::vector<LQueuedCmd> a = LoadCommands(from, from, address);
    const std::vector<LQueuedCmd> b = LoadCommands(from, to, address);
    const bool nameDiffers = !std::equal(from.begin() + image::kName, from.begin() + image::kName + image::kNameSize,
                                         to.begin() + image::kName);
    std::vector<LQueuedCmd> out;
    // Both loads send the same sequence of commands; only their values differ.
    for (std::size_t i = 0; i < b.size() && i < a.size(); ++i) {
        // The name command is kept only when the name differs, since it also carries fields that
        // follow the name and have commands of their own.
        if (b[i].cmd.code == code::PresetName) {
            if (nameDiffers)
                out.push_back(b[i]);
            continue;
        }
        if (b[i].cmd.code != a[i].cmd.code || b[i].cmd.data != a[i].cmd.data)
            out.push_back(b[i]);
    }
    return out;
}

std::size_t ApplyImageDifferences(LUnitControl &model, const LUnitControl::Image &to, const LUnitControl::SendFn &send)
{
    // The differences are taken before ReadImage replaces the model's image.
    const std::vector<LQueuedCmd> cmds = LoadDifferences(FullImage(model), to, model.Address());
    model.ReadImage(to);
    // A band that goes out is played with its own values: it is no longer bypassed.
    LUnitControl::BypassMask bypass = model.Bypass();
    for (const LQueuedCmd &c : cmds) {
        // Peq data holds group, channel and band; band 3 clears bit 0x8 of that channel's bypass
        // mask.
        if (c.cmd.code != code::Peq || c.cmd.data.size() < 3)
            continue;
        const int index = ChannelIndex(c.cmd.data[0], c.cmd.data[1]);
        if (index >= 0 && index < int(bypass.size()))
            bypass[std::size_t(index)] = uint16_t(bypass[std::size_t(index)] & ~(1u << c.cmd.data[2]));
    }
    model.SetBypass(bypass);
    // With an empty send the model is still updated and the count is still returned.
    if (send) {
        for (const LQueuedCmd &c : cmds)
            send(c.cmd, c.noMerge);
    }
    return cmds.size();
}

}  // namespace fx4
