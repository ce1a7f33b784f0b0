// The simulated unit's answers: session, read-out, presets, transfer, lock, levels, parameters.
#include "unitsimulator.h"

#include "codes.h"
#include "factorypresets.h"
#include "lunitcontrol.h"
#include "parameterapplier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace fx4::sim;
namespace code = fx4::code;

namespace {

// Image offset of the mute byte; bit 0 is the all-outputs mute, which the unit keeps as its own
// live state: it shows in the working record but is not stored with a preset.
constexpr std::size_t kMuteByte = fx4::image::kMute;
constexpr uint8_t kAllMuteBit = 0x01;

// Pair (group, index) of the all-outputs mute.
constexpr uint8_t kAllMuteGroup = 1;
constexpr uint8_t kAllMuteIndex = 9;

constexpr uint8_t kPanelLock = 0;  // lock selector of the panel lock
constexpr std::size_t kLockStatusSize = 6;
constexpr std::size_t kLockActiveByte = 5;

// Meter movement: each meter swings in dB around its own centre, relative to the 0 dB
// reference value of the level display, slowly and out of step with the others.
constexpr double kReference = 5924611.0;
struct Meter {
    double centreDb;
    double swingDb;
    double periodMs;
    double phase;
};
constexpr Meter kMeterMotion[kMeters] = {
    {-8.0, 18.0, 3100.0, 0.0}, {-6.0, 16.0, 4700.0, 0.7}, {-6.5, 16.0, 5300.0, 1.9},
    {-4.0, 14.0, 3900.0, 2.6}, {-4.5, 14.0, 4300.0, 3.3}, {-9.0, 17.0, 6100.0, 4.1},
    {-12.0, 18.0, 2300.0, 5.0}, {-10.0, 16.0, 7100.0, 5.6}, {-10.5, 16.0, 6700.0, 0.3},
};

constexpr char kStateMagic[] = "FX4SIMSTATE";  // 11 bytes and a version byte
constexpr uint8_t kStateVersion = 1;

}  // namespace

std::span<const uint8_t> fx4::sim::PacketOf(const Record &record, int packet)
{
    if (packet < 0 || packet >= kPackets)
        return {};
    const std::size_t from = std::size_t(packet) * kPacketSize;
    return std::span<const uint8_t>(record).subspan(from, std::min(kPacketSize, kRecordSize - from));
}

// Resetting the revision after FactoryReset makes a new unit start at revision 0, so SimUnit's
// saved revision matches until the first real change.
UnitSimulator::UnitSimulator(uint8_t address, std::string identity)
    : m_address(address), m_identity(std::move(identity)), m_header(DefaultHeader())
{
    FactoryReset();
    m_revision = 0;
}

// Rebuilds every slot, the stored flags, the working record and both slot indexes; the lock,
// password and header are left as they are. Factory slots and out-of-box user presets carry the
// stored marker, and every other user slot gets the default image under the empty name. The
// working record copies slot 0 with its status byte set to 0, so a later Restart keeps the working
// settings.
void UnitSimulator::FactoryReset()
{
    for (int n = 0; n < kFactorySlots; ++n)
        m_slots[std::size_t(n)] = MakeRecord(FactoryImage(n), kStoredMarker);
    Image empty = DefaultImage();
    SetImageName(empty, kEmptyName);
    for (int u = 0; u < kUserSlots; ++u) {
        m_slots[std::size_t(kFactorySlots + u)] = MakeRecord(empty, 0);
        m_stored[std::size_t(u)] = false;
    }
    for (const UserPreset &p : OutOfBoxUserPresets()) {
        Image image = p.image;
        SetImageName(image, p.name);
        m_slots[std::size_t(kFactorySlots + p.userIndex)] = MakeRecord(image, kStoredMarker);
        m_stored[std::size_t(p.userIndex)] = true;
    }
    m_allMute = false;
    m_working = m_slots[0];
    m_working[kRecordStatus] = 0;
    m_currentSlot = 0;
    m_selectedSlot = 0;
    Changed();
}

// The password is cut to kPasswordSize bytes or padded with spaces, the same form PassSubmit
// compares against.
void UnitSimulator::Lock(std::string_view password)
{
    m_password.fill(' ');
    std::copy_n(password.begin(), std::min(password.size(), kPasswordSize), m_password.begin());
    m_hasPassword = true;
    m_locked = true;
    Changed();
}

// The status byte of the working record chooses what a restart does: with 1 the working record
// returns to the current slot, and with 2 it takes user preset 1 when that is stored. The status
// byte itself survives because SetWorkingFromSlot carries it over.
void UnitSimulator::Restart()
{
    switch (m_working[kRecordStatus]) {
    case 1:  // Forget: the edits since the last recall or store are lost
        SetWorkingFromSlot(m_currentSlot);
        break;
    case 2: {  // U01: power on with the first user preset, when there is one
        constexpr int u01 = kFactorySlots;
        if (m_stored[0]) {
            SetWorkingFromSlot(u01);
            m_currentSlot = u01;
        } else {
            SetWorkingFromSlot(m_currentSlot);
        }
        break;
    }
    default:  // Memorize: the working settings are kept as they were
        break;
    }
    m_selectedSlot = 0;
    Changed();
}

// Each meter follows a sine in dB over the unit's time, converted to a linear value against
// kReference. At time 0 meter 0 gives -8 + 18·sin(0) = -8 dB, about 0.398 of the reference.
std::array<uint32_t, kMeters> UnitSimulator::Levels() const
{
    std::array<uint32_t, kMeters> v{};
    const double t = double(m_timeMs);
    for (int i = 0; i < kMeters; ++i) {
        const Meter &m = kMeterMotion[i];
        const double db = m.centreDb + m.swingDb * std::sin(2.0 * std::numbers::pi * t / m.periodMs + m.phase);
        v[std::size_t(i)] = uint32_t(std::lround(kReference * std::pow(10.0, db / 20.0)));
    }
    return v;
}

// Every reply carries this unit's address.
Bytes UnitSimulator::Reply(uint8_t replyCode, std::span<const uint8_t> data) const
{
    return BuildReplyFrame(m_address, 0x00, replyCode, data);
}

Bytes UnitSimulator::Ack() const
{
    const uint8_t one = 1;
    return Reply(code::Ack, std::span<const uint8_t>(&one, 1));
}

// Forces bit 0 of the mute byte to follow m_allMute, whatever the image held before.
void UnitSimulator::ApplyAllMuteBit()
{
    uint8_t &mute = m_working[kRecordImage + kMuteByte];
    mute = m_allMute ? uint8_t(mute | kAllMuteBit) : uint8_t(mute & ~kAllMuteBit);
}

// Stored presets never hold the all-mute bit, so it is reapplied after the copy to keep the live
// mute.
void UnitSimulator::SetWorkingFromSlot(int slot)
{
    const uint8_t status = m_working[kRecordStatus];
    m_working = m_slots[std::size_t(slot)];
    // The working record is always a complete preset; the power-on behaviour belongs to the
    // unit, not to the preset recalled.
    m_working[0] = kStoredMarker;
    m_working[kRecordStatus] = status;
    ApplyAllMuteBit();
}

Bytes UnitSimulator::HandleFrame(std::span<const uint8_t> frame)
{
    const auto cmd = LCmd::Parse(frame);
    if (!cmd)
        return {};
    return Handle(*cmd);
}

Bytes UnitSimulator::Handle(const LCmd &cmd)
{
    const Bytes &d = cmd.data;
    // Missing data bytes read as -1, so each range check below also rejects a command that is too
    // short.
    const auto arg = [&](std::size_t i) -> int { return i < d.size() ? d[i] : -1; };

    switch (cmd.code) {
    case code::Probe:
        return Reply(code::Probe);
    case code::Release:
        return {};
    case code::KeepAlive:
        return Reply(code::KeepAlive);
    case code::Identity: {
        const auto *text = reinterpret_cast<const uint8_t *>(m_identity.data());
        return Reply(code::Identity, std::span<const uint8_t>(text, m_identity.size()));
    }
    case code::LockStatus: {
        std::array<uint8_t, kLockStatusSize> status{};
        status[kLockActiveByte] = m_locked ? 1 : 0;
        return Reply(code::LockStatus, status);
    }
    // The password bytes follow the selector byte and are padded with spaces. A match needs the
    // full password length and a password that was set. A wrong password leaves the lock as it is,
    // and the reply echoes the selector with 1 or 0.
    case code::PassSubmit: {
        const int selector = std::max(arg(0), 0);
        std::array<uint8_t, kPasswordSize> given;
        given.fill(' ');
        for (std::size_t i = 0; i < kPasswordSize && i + 1 < d.size(); ++i)
            given[i] = d[i + 1];
        const bool match = selector == kPanelLock && d.size() >= 1 + kPasswordSize && m_hasPassword
            && given == m_password;
        if (match && m_locked) {
            m_locked = false;
            Changed();
        }
        const uint8_t result[2] = {uint8_t(selector), uint8_t(match ? 1 : 0)};
        return Reply(code::PassSubmit, result);
    }
    // Short or empty data still locks the unit, with the missing characters taken as spaces.
    case code::SetLock: {
        std::string password(kPasswordSize, ' ');
        for (std::size_t i = 0; i < kPasswordSize && i < d.size(); ++i)
            password[i] = char(d[i]);
        Lock(password);
        return Ack();
    }
    case code::PresetList: {
        std::array<uint8_t, kUserSlots> list{};
        for (int u = 0; u < kUserSlots; ++u)
            list[std::size_t(u)] = m_stored[std::size_t(u)] ? kStoredMarker : 0;
        return Reply(code::PresetList, list);
    }
    case code::CurrentSlot: {
        const uint8_t slot = uint8_t(m_currentSlot);
        return Reply(code::CurrentSlot, std::span<const uint8_t>(&slot, 1));
    }
    // The reply is the user index followed by the stored slot's name bytes. The index counts user
    // presets only, not factory slots.
    case code::Name: {
        const int n = arg(0);
        if (n < 0 || n >= kUserSlots)
            return {};
        Bytes data{uint8_t(n)};
        const Record &r = m_slots[std::size_t(kFactorySlots + n)];
        const auto name = r.begin() + std::ptrdiff_t(kRecordImage + fx4::image::kName);
        data.insert(data.end(), name, name + kNameSize);
        return Reply(code::Name, data);
    }
    // CurrentPacket reads the working record and SlotPacket reads the slot last chosen with
    // SelectSlot. The two answer with different reply codes and put the packet number first.
    case code::CurrentPacket:
    case code::SlotPacket: {
        const int p = arg(0);
        if (p < 0 || p >= kPackets)
            return {};
        const Record &r = cmd.code == code::CurrentPacket ? m_working : m_slots[std::size_t(m_selectedSlot)];
        Bytes data{uint8_t(p)};
        const auto bytes = PacketOf(r, p);
        data.insert(data.end(), bytes.begin(), bytes.end());
        return Reply(cmd.code == code::CurrentPacket ? code::CurrentPacketReply : code::SlotPacket, data);
    }
    case code::SelectSlot: {
        const int slot = arg(0);
        if (slot < 0 || slot >= kSlots)
            return {};
        m_selectedSlot = slot;
        return Ack();
    }
    // Any slot may be recalled, factory ones included, and it becomes the current slot.
    case code::Recall: {
        const int slot = arg(0);
        if (slot < 0 || slot >= kSlots)
            return {};
        SetWorkingFromSlot(slot);
        m_currentSlot = slot;
        Changed();
        return Ack();
    }
    // Only user slots can be written. The live all-mute bit is cleared from the copy, so recalling
    // the preset later does not mute by itself.
    case code::Store: {
        const int slot = arg(0);
        if (slot < kFactorySlots || slot >= kSlots)
            return {};
        Record r = m_working;
        r[0] = kStoredMarker;
        r[kRecordImage + kMuteByte] &= uint8_t(~kAllMuteBit);
        m_slots[std::size_t(slot)] = r;
        m_stored[std::size_t(slot - kFactorySlots)] = true;
        m_currentSlot = slot;
        Changed();
        return Ack();
    }
    // Only the working record's name changes; no slot is touched.
    case code::PresetName: {
        // 14 bytes: the 7 name characters, then 7 bytes the unit does not take from this
        // command. A shorter name is padded with spaces.
        for (std::size_t i = 0; i < kNameSize; ++i)
            m_working[kRecordImage + fx4::image::kName + i] = i < d.size() ? d[i] : uint8_t(' ');
        Changed();
        return Ack();
    }
    case code::FactoryDefault:
        FactoryReset();
        return Ack();
    // The address is little-endian: d[0]=0x10, d[1]=0x01 gives 272. Reads past the header end are
    // cut short, and a start beyond it gets a reply with no data rather than silence.
    case code::ReadEeprom: {
        if (d.size() < 3)
            return {};
        const std::size_t from = std::size_t(d[0]) | std::size_t(d[1]) << 8;
        const std::size_t count = d[2];
        Bytes data;
        if (from < kHeaderBytes)
            data.assign(m_header.begin() + std::ptrdiff_t(from),
                        m_header.begin() + std::ptrdiff_t(std::min(kHeaderBytes, from + count)));
        return Reply(code::ReadEeprom, data);
    }
    // The count is capped by the bytes actually sent, and bytes that would fall past the header
    // are dropped. The reply is still an Ack.
    case code::WriteEeprom: {
        if (d.size() < 3)
            return {};
        const std::size_t from = std::size_t(d[0]) | std::size_t(d[1]) << 8;
        const std::size_t count = std::min<std::size_t>(d[2], d.size() - 3);
        for (std::size_t i = 0; i < count && from + i < kHeaderBytes; ++i)
            m_header[from + i] = d[3 + i];
        Changed();
        return Ack();
    }
    // The payload starts at d[2] and is limited by both the packet's room and the bytes sent.
    // m_downloadPackets counts every download packet handled: with m_corruptDownload set to 3, the
    // third packet gets bit 0 of its last byte flipped. The final packet sets the slot's stored
    // flag from byte 0 of the record, so a record sent without the stored marker shows as empty in
    // PresetList.
    case code::Download: {
        const int p = arg(0);
        const int u = arg(1);
        if (p < 0 || p >= kPackets || u < 0 || u >= kUserSlots)
            return {};
        Record &r = m_slots[std::size_t(kFactorySlots + u)];
        const std::size_t from = std::size_t(p) * kPacketSize;
        const std::size_t room = std::min(kPacketSize, kRecordSize - from);
        const std::size_t n = std::min(room, d.size() - 2);
        std::copy_n(d.begin() + 2, n, r.begin() + std::ptrdiff_t(from));
        ++m_downloadPackets;
        if (m_corruptDownload > 0 && m_downloadPackets == m_corruptDownload && n > 0)
            r[from + n - 1] ^= 0x01;  // the last byte of the packet, as a bad write would leave it
        if (p == kPackets - 1)
            m_stored[std::size_t(u)] = r[0] == kStoredMarker;
        Changed();
        const uint8_t packet = uint8_t(p);
        return Reply(code::Download, std::span<const uint8_t>(&packet, 1));
    }
    // m_restartRequested is picked up by SimUnit through TakeRestartRequest, which then ignores
    // the line for the reset time.
    case code::McuReset:
        // Acknowledged first, so that whatever the editor queued behind it still goes out; then
        // the controller restarts.
        Restart();
        m_restartRequested = true;
        return Ack();
    // Only 0, 1 and 2 are accepted; Restart reads this byte.
    case code::WorkingStatus: {
        const int v = arg(0);
        if (v < 0 || v > 2)
            return {};
        m_working[kRecordStatus] = uint8_t(v);
        Changed();
        return Ack();
    }
    case code::Levels: {
        // Each meter's value goes out as four bytes, least significant first.
        std::array<uint8_t, kMeters * 4> data{};
        const auto levels = Levels();
        for (int i = 0; i < kMeters; ++i)
            for (int b = 0; b < 4; ++b)
                data[std::size_t(i * 4 + b)] = uint8_t(levels[std::size_t(i)] >> (8 * b));
        return Reply(code::Levels, data);
    }
    default:
        break;
    }
    if (IsParameterCode(cmd.code))
        return HandleParameter(cmd);
    return {};
}

// The all-outputs mute pair only sets the unit's own flag. Every other parameter is applied to a
// copy of the image and then written back. ApplyAllMuteBit runs after both paths, so a parameter
// that rewrites the mute byte cannot clear the live all-mute bit.
Bytes UnitSimulator::HandleParameter(const LCmd &cmd)
{
    const Bytes &d = cmd.data;
    if (cmd.code == code::Mute && d.size() >= 3 && d[0] == kAllMuteGroup && d[1] == kAllMuteIndex) {
        m_allMute = d[2] != 0;
    } else {
        Image image;
        std::copy_n(m_working.begin() + kRecordImage, kImageSize, image.begin());
        ApplyParameter(image, cmd);
        std::copy(image.begin(), image.end(), m_working.begin() + kRecordImage);
    }
    ApplyAllMuteBit();
    Changed();
    return Ack();
}

// State bytes: magic and version, the 20 slot records, the 16 stored flags, the working record,
// current and selected slot, all-outputs mute, lock flag, password flag and password, header.
Bytes UnitSimulator::SaveState() const
{
    // The magic is written without its terminating zero, the same length LoadState compares.
    Bytes s(kStateMagic, kStateMagic + sizeof kStateMagic - 1);
    s.push_back(kStateVersion);
    for (const Record &r : m_slots)
        s.insert(s.end(), r.begin(), r.end());
    for (bool b : m_stored)
        s.push_back(b ? 1 : 0);
    s.insert(s.end(), m_working.begin(), m_working.end());
    s.push_back(uint8_t(m_currentSlot));
    s.push_back(uint8_t(m_selectedSlot));
    s.push_back(m_allMute ? 1 : 0);
    s.push_back(m_locked ? 1 : 0);
    s.push_back(m_hasPassword ? 1 : 0);
    s.insert(s.end(), m_password.begin(), m_password.end());
    s.insert(s.end(), m_header.begin(), m_header.end());
    return s;
}

// The length must match exactly, and the fields are read in the order SaveState wrote them.
// Everything goes into local copies first and is committed only after the slot indexes pass their
// check, so a rejected file leaves the unit unchanged.
bool UnitSimulator::LoadState(std::span<const uint8_t> bytes)
{
    const std::size_t magic = sizeof kStateMagic - 1;
    // The five single bytes are current slot, selected slot, all-mute, locked and has-password.
    const std::size_t size = magic + 1 + kSlots * kRecordSize + kUserSlots + kRecordSize + 5
        + kPasswordSize + kHeaderBytes;
    if (bytes.size() != size || std::memcmp(bytes.data(), kStateMagic, magic) != 0
        || bytes[magic] != kStateVersion)
        return false;
    std::size_t at = magic + 1;
    // Copies as many bytes as the destination holds and moves the read position past them.
    const auto take = [&](auto &dest) {
        std::copy_n(bytes.begin() + std::ptrdiff_t(at), dest.size(), dest.begin());
        at += dest.size();
    };
    auto slots = m_slots;
    for (Record &r : slots)
        take(r);
    std::array<uint8_t, kUserSlots> stored{};
    take(stored);
    Record working{};
    take(working);
    const int current = bytes[at++];
    const int selected = bytes[at++];
    const bool allMute = bytes[at++] != 0;
    const bool locked = bytes[at++] != 0;
    const bool hasPassword = bytes[at++] != 0;
    std::array<uint8_t, kPasswordSize> password{};
    take(password);
    Header header{};
    take(header);
    // Both indexes come from single bytes, so only the upper bound needs checking.
    if (current >= kSlots || selected >= kSlots)
        return false;

    m_slots = slots;
    for (int u = 0; u < kUserSlots; ++u)
        m_stored[std::size_t(u)] = stored[std::size_t(u)] != 0;
    m_working = working;
    m_currentSlot = current;
    m_selectedSlot = selected;
    m_allMute = allMute;
    m_locked = locked;
    m_hasPassword = hasPassword;
    m_password = password;
    m_header = header;
    Changed();
    return true;
}
