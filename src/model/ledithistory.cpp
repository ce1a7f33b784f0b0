// Edit history: gesture grouping, step names, undo and redo through the model's setters.
#include "ledithistory.h"

#include "limagediff.h"
#include "parametertable.h"
#include "parametertext.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <algorithm>
#include <map>

namespace {

namespace c = fx4::code;

// Codes of the commands that set a field of the parameter image.
bool SetsImageField(uint8_t code)
{
    switch (code) {
    case c::InSel: case c::LowPass: case c::HighPass: case c::Peq: case c::Gain: case c::Mute:
    case c::Polarity: case c::Limit: case c::Delay: case c::Echo: case c::Rvb: case c::Agc: case c::Bal:
    case c::AutoMute: case c::Echo2: case c::BalGain: case c::RvbPredly: case c::RvbTime: case c::Effect:
    case c::Fbt: case c::MicEffect: case c::RvbExciter: case c::PreGain: case c::Bbe: case c::MicExciter:
    case c::BbeXover: case c::PresetName:
        return true;
    default:
        return false;
    }
}

bool SameTarget(const LCmd &a, const LCmd &b)
{
    // Commands are compared through their built frames, so two commands count as the same target
    // exactly when fx4::SetsSameParameter says their frames set the same parameter.
    const Bytes fa = BuildFrame(a), fb = BuildFrame(b);
    return fx4::SetsSameParameter(fa, fb);
}

uint8_t Arg(const LCmd &cmd, std::size_t i)
{
    // Missing argument bytes read as 0, so a short command still selects a group and channel.
    return i < cmd.data.size() ? cmd.data[i] : 0;
}

// Sends the parameter `cmd` targets again with the value the model holds now, through the setter
// the editor's control uses (or, for the records the model does not send itself, the command built
// from the model).
void Reissue(LUnitControl &m, const LCmd &cmd, bool noMerge, const LUnitControl::SendFn &send)
{
    const uint8_t g = Arg(cmd, 0), ch = Arg(cmd, 1);
    const int index = fx4::ChannelIndex(g, ch);
    // On group 1 channel 4 the high and low pass commands belong to the effect cuts, which have
    // setters of their own with no group or channel.
    const bool effectPair = g == 1 && ch == 4;
    switch (cmd.code) {
    case c::Gain: m.SetGain(g, ch, m.Gain(index)); break;
    case c::Peq: {
        const LBand b = m.Band(index, Arg(cmd, 2));
        m.SetPeqBand(g, ch, Arg(cmd, 2), b.gain, b.freq, b.q, b.type, m.BandBypassed(index, Arg(cmd, 2)));
        break;
    }
    case c::HighPass:
        if (effectPair)
            m.SetEffectLowCut(m.EffectLowCut());
        else
            m.SetLowCut(g, ch, m.LowCutType(index), m.LowCutFreq(index));
        break;
    case c::LowPass:
        if (effectPair)
            m.SetEffectHighCut(m.EffectHighCut());
        else
            m.SetHighCut(g, ch, m.HighCutType(index), m.HighCutFreq(index));
        break;
    case c::Limit: m.SetLimit(g, ch, m.Limit(index)); break;
    case c::Delay: m.SetDelay(g, ch, m.Delay(index)); break;
    case c::Bal: m.SetBalance(g, ch, m.Balance(index)); break;
    case c::BalGain: m.SetCentreBalance(g, ch, Arg(cmd, 2), m.CentreBalance(Arg(cmd, 2))); break;
    case c::MicEffect: m.SetCarriesEffect(g, ch, m.CarriesEffect(index)); break;
    case c::Mute: m.SetMute(g, ch, m.MuteBit(index)); break;
    case c::Polarity: m.SetPolarity(g, m.Polarity(g)); break;
    case c::PreGain: m.SetInputLevel(g, m.InputLevel(g)); break;
    case c::AutoMute: m.SetAutoMute(g, m.AutoMute(g)); break;
    case c::Fbt: m.SetFbt(m.Fbt()); break;
    case c::Rvb: m.SetReverbLevel(m.ReverbLevel()); break;
    case c::RvbPredly: m.SetReverbPreDelay(m.ReverbPreDelay()); break;
    case c::RvbTime: m.SetReverbTime(m.ReverbTime()); break;
    case c::RvbExciter: m.SetReverbExciter(m.ReverbExciter()); break;
    case c::Effect: m.SetEffectLevel(m.EffectLevel()); break;
    case c::Agc: m.SetAgc(m.Agc()); break;
    case c::InSel: m.SetInputSelect(m.InputSelect()); break;
    case c::Bbe: m.SetEnhancerOn(m.EnhancerOn()); break;
    case c::MicExciter: m.SetMicExciterOn(m.MicExciterOn()); break;
    // These records go out through the given send, not the model's sender; with an empty send
    // nothing is issued.
    case c::Echo:
        if (send)
            send(m.EchoCommand(), noMerge);
        break;
    case c::Echo2:
        if (send)
            send(m.Echo2Command(), noMerge);
        break;
    case c::BbeXover:
        if (send)
            send(m.BbeXoverCommand(Arg(cmd, 4)), noMerge);
        break;
    case c::PresetName:
        if (send)
            send(m.PresetNameCommand(), noMerge);
        break;
    default: break;
    }
}

// The command Reissue sends for a model holding `image` with these bands bypassed.
std::vector<LCmd> ReissuedFor(const LUnitControl::Image &image, const LUnitControl::BypassMask &bypass,
                              uint8_t address, const LCmd &cmd, bool noMerge)
{
    std::vector<LCmd> out;
    // A scratch model holding the image and bypass mask records instead of sending; both its own
    // sender and the explicit send push into out, so every command Reissue produces is captured.
    LUnitControl scratch;
    scratch.SetAddress(address);
    scratch.ReadImage(image);
    scratch.SetBypass(bypass);
    auto record = [&out](const LCmd &c, bool) { out.push_back(c); };
    scratch.SetSender(record);
    Reissue(scratch, cmd, noMerge, record);
    return out;
}

// --- names ------------------------------------------------------------------------------------

// A minus sign in front of a number reads better than a hyphen.
QString WithMinusSigns(QString s)
{
    // Only a hyphen followed by a digit, at the start or after a space, becomes U+2212: "-6 dB"
    // turns into "−6 dB", while "A-3" stays as it is.
    for (int i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == QLatin1Char('-') && s[i + 1].isDigit() && (i == 0 || s[i - 1] == QLatin1Char(' ')))
            s[i] = QChar(0x2212);
    }
    return s;
}

QString ValueText(const fx4::LParam &p, unsigned raw, std::span<const uint8_t> image)
{
    // The name is read from the image bytes, trimmed and quoted; the raw value is not used for it.
    if (p.kind == fx4::LParamKind::Name)
        return QLatin1Char('"') + QString::fromLatin1(fx4::ReadName(image)).trimmed() + QLatin1Char('"');
    return WithMinusSigns(fx4::text::ValueText(p, raw, fx4::LWords::Current));
}

// The parameter's name inside its channel ("level", "EQ band 3 gain").
QString InChannel(const fx4::LParam &p)
{
    const QString name = qtTrId(p.nameId);
    // Band parameters carry a placeholder that takes the band number, e.g. band 3 fills "%1" with
    // 3.
    return p.band > 0 ? name.arg(p.band) : name;
}

}  // namespace

LEditHistory::LEditHistory(LUnitControl &model, SendFn send, QObject *parent)
    : QObject(parent), m_model(model), m_send(std::move(send))
{
    m_elapsed.start();
    // The default clock is the elapsed-timer's milliseconds; SetClock can replace it.
    m_clock = [this] { return m_elapsed.elapsed(); };
    // The model as it is at construction is the before of the first step.
    m_baseline = Take();
}

LEditHistory::Snapshot LEditHistory::Take() const
{
    return Snapshot{fx4::FullImage(m_model), m_model.Bypass()};
}

qint64 LEditHistory::Now() const
{
    // With an empty clock every time reads 0, so now - lastMs is 0 and any run of the same target
    // counts as under kRunMs.
    return m_clock ? m_clock() : 0;
}

QString LEditHistory::StepName(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    // Named when asked, so the name is in the language the editor is in now.
    const Step &s = m_steps[std::size_t(i)];
    // Grouped steps use their name function; all others are described from their snapshots each
    // time they are asked.
    return s.grouped && s.groupName ? s.groupName() : DescribeStep(s.before, s.after);
}

QString LEditHistory::DescribeStep(const Snapshot &before, const Snapshot &after)
{
    if (before.image == after.image) {
        // Only a bypass changed: the band it belongs to.
        for (std::size_t index = 0; index < before.bypass.size(); ++index) {
            // The first channel whose bypass bits differ names the step; its lowest changed bit is
            // the band, e.g. 0x0004 to 0x0000 gives band 2, shown as band 3.
            const unsigned changed = unsigned(before.bypass[index] ^ after.bypass[index]);
            if (!changed)
                continue;
            int band = 0;
            while (!((changed >> band) & 1u))
                ++band;
            const fx4::LParam *gain = fx4::CarriedBy(fx4::code::Peq, int(index), band, fx4::LField::Gain);
            // With no gain parameter for that band the loop ends and Describe gets two equal
            // images, which reads as no change.
            if (!gain)
                break;
            //% "%1 EQ band %2"
            return qtTrId("30441")
                .arg(fx4::text::ChannelName(gain->channel, fx4::LWords::Current))
                .arg(band + 1);
        }
    }
    return Describe(before.image, after.image);
}

QString LEditHistory::Describe(const LUnitControl::Image &before, const LUnitControl::Image &after)
{
    const std::vector<fx4::LParamDifference> rows = fx4::ImageDifferences(before, after);
    if (rows.empty()) {
        //% "No change"
        return qtTrId("30440");
    }
    const fx4::LParam &first = *rows.front().param;
    const bool oneChannel = std::all_of(rows.begin(), rows.end(),
                                        [&](const fx4::LParamDifference &d) { return d.param->channel == first.channel; });
    const QString channel = fx4::text::ChannelName(first.channel, fx4::LWords::Current);
    // The same-band check comes before the single-row case, so even one EQ band field is named by
    // its band rather than by value.
    if (oneChannel && first.band > 0
        && std::all_of(rows.begin(), rows.end(), [&](const fx4::LParamDifference &d) { return d.param->band == first.band; })) {
        //% "%1 EQ band %2"
        return qtTrId("30441").arg(channel).arg(first.band);
    }
    // One changed parameter is named with both values, e.g. a level going from −6 dB to −3 dB.
    if (rows.size() == 1) {
        const fx4::LParamDifference &d = rows.front();
        //% "%1 %2 → %3"
        return qtTrId("30442").arg(fx4::text::ParamName(first, fx4::LWords::Current), ValueText(first, d.rawA, before),
                                   ValueText(first, d.rawB, after));
    }
    // Two or three changes in one channel are listed by name; more in one channel are counted, and
    // changes across channels are counted without a channel.
    if (oneChannel && rows.size() <= 3) {
        QStringList names;
        for (const fx4::LParamDifference &d : rows)
            names << InChannel(*d.param);
        //% ", "
        const QString separator = qtTrId("30445");
        //% "%1: %2"
        return qtTrId("30443").arg(channel, names.join(separator));
    }
    if (oneChannel) {
        //% "%1: %2 parameters"
        return qtTrId("30444").arg(channel).arg(rows.size());
    }
    //% "%1 parameters"
    return qtTrId("30446").arg(rows.size());
}

LEditHistory::Step *LEditHistory::OpenStep()
{
    // Only the last step can be open, and only while nothing is left to redo.
    if (m_index == 0 || m_index != Count())
        return nullptr;
    Step &s = m_steps[std::size_t(m_index - 1)];
    return s.open ? &s : nullptr;
}

int LEditHistory::UndoIndex() const
{
    int i = m_index - 1;
    if (i >= 0 && m_index == Count()) {
        const Step &s = m_steps[std::size_t(i)];
        // An open step that is back where it began is skipped, matching Undo, which closes and
        // drops such a step before it undoes the one before it.
        if (s.open && s.before == s.after)
            --i;
    }
    return i;
}

void LEditHistory::CloseOpenStep()
{
    Step *s = OpenStep();
    if (!s)
        return;
    s->open = false;
    if (s->before == s->after) {
        // Moved and put back: nothing to undo.
        m_steps.pop_back();
        --m_index;
        emit changed();
    }
}

void LEditHistory::AddTarget(Step &s, const LCmd &cmd, bool noMerge)
{
    for (auto &t : s.targets) {
        // A later command for a known target replaces the earlier one in place, so each target
        // keeps its first position and its latest command.
        if (t.first.code == cmd.code && SameTarget(t.first, cmd)) {
            t = {cmd, noMerge};
            return;
        }
    }
    s.targets.emplace_back(cmd, noMerge);
}

void LEditHistory::CommandIssued(const LCmd &cmd, bool noMerge)
{
    // Commands sent by Replay, and commands that set no image field, never enter the history.
    if (m_replaying || !SetsImageField(cmd.code))
        return;
    // The name goes out on its own when a preset is stored on the unit: that names the stored
    // preset, it is no edit. Inside a group (a file load) it is part of the step.
    if (cmd.code == c::PresetName && m_groupDepth == 0) {
        const LUnitControl::Image now = fx4::FullImage(m_model);
        // Copying the name into the baseline keeps the stored name from showing up as a change in
        // the next step's before.
        std::copy_n(now.begin() + fx4::image::kName, fx4::image::kNameSize,
                    m_baseline.image.begin() + fx4::image::kName);
        return;
    }
    if (!m_turnPending) {
        m_turnPending = true;
        // EndTurn is queued once per turn, so it runs when the current handler returns to the
        // event loop and later commands no longer join by turn.
        QMetaObject::invokeMethod(this, &LEditHistory::EndTurn, Qt::QueuedConnection);
    }
    const qint64 now = Now();
    const Snapshot image = Take();
    Step *open = OpenStep();
    bool join = false;
    // Join rules in order: a grouped step joins only inside a group; the same turn joins; the same
    // held gesture joins; otherwise a run joins when under kRunMs and the step has one target
    // equal to this one, e.g. two gain moves 300 ms apart join, 600 ms apart do not.
    if (open) {
        if (open->grouped)
            join = m_groupDepth > 0;
        else if (open->turn == m_turn)
            join = true;
        else if (open->gesture == m_gesture && m_held)
            join = true;
        else if (open->gesture == m_gesture && now - open->lastMs < kRunMs)
            join = open->targets.size() == 1 && open->targets.front().first.code == cmd.code
                   && SameTarget(open->targets.front().first, cmd);
    }
    if (join) {
        AddTarget(*open, cmd, noMerge);
        open->after = image;
        open->lastMs = now;
        // The baseline follows the model so the next new step begins where this one ended.
        m_baseline = image;
        emit changed();
        return;
    }
    // Inside a group a step opens even when nothing changed yet, because EndGroup takes its after
    // later.
    if (image == m_baseline && m_groupDepth == 0)
        return;  // the value the model already held: not an edit
    CloseOpenStep();
    // A new step drops every step that could still be redone.
    m_steps.resize(std::size_t(m_index));
    Step s;
    s.grouped = m_groupDepth > 0;
    s.before = m_baseline;
    s.after = image;
    s.lastMs = now;
    s.turn = m_turn;
    s.gesture = m_gesture;
    // Ungrouped steps get an empty NameFn, which makes StepName describe them from their images.
    s.groupName = s.grouped ? m_groupName : NameFn();
    AddTarget(s, cmd, noMerge);
    m_steps.push_back(std::move(s));
    ++m_index;
    m_baseline = image;
    emit changed();
}

void LEditHistory::SetHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    // Each press and each release starts a new gesture, so changes on either side of a press never
    // join by gesture.
    ++m_gesture;
}

void LEditHistory::EndTurn()
{
    m_turnPending = false;
    ++m_turn;
}

void LEditHistory::BeginGroup(const QString &name)
{
    BeginGroup(NameFn([name] { return name; }));
}

void LEditHistory::BeginGroup(NameFn name)
{
    // Only the outermost BeginGroup closes the open step and takes the name; the names of nested
    // groups are ignored.
    if (m_groupDepth++ == 0) {
        CloseOpenStep();
        m_groupName = name;
    }
}

void LEditHistory::EndGroup()
{
    // An EndGroup without a BeginGroup is ignored, and only the outermost one finishes the step.
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    Step *s = OpenStep();
    if (s && s->grouped) {
        // Changes the group made without a command of their own still belong to it.
        s->after = Take();
        m_baseline = s->after;
    }
    CloseOpenStep();
}

void LEditHistory::Clear()
{
    m_steps.clear();
    m_index = 0;
    m_baseline = Take();
    emit changed();
}

void LEditHistory::Replay(const Step &s, const Snapshot &stepFrom, const Snapshot &stepTo)
{
    // Only the bits the step changed are put back; whatever changed outside the history since
    // (a preset's name given by a store) stays as it is.
    const Snapshot from = Take();
    Snapshot to = from;
    for (std::size_t i = 0; i < to.image.size(); ++i) {
        const uint8_t mask = stepFrom.image[i] ^ stepTo.image[i];
        // Only the bits the step changed come from its target side, e.g. step 0x10→0x30 gives mask
        // 0x20, so a current 0x15 becomes 0x35.
        to.image[i] = uint8_t((from.image[i] & ~mask) | (stepTo.image[i] & mask));
    }
    for (std::size_t i = 0; i < to.bypass.size(); ++i) {
        const auto mask = uint16_t(stepFrom.bypass[i] ^ stepTo.bypass[i]);
        to.bypass[i] = uint16_t((from.bypass[i] & ~mask) | (stepTo.bypass[i] & mask));
    }
    // The flag keeps the commands the setters send below out of CommandIssued.
    m_replaying = true;
    // The model takes the merged state first, so Reissue reads the values being restored.
    m_model.ReadImage(to.image);
    m_model.SetBypass(to.bypass);
    const uint8_t address = m_model.Address();
    for (const auto &[cmd, noMerge] : s.targets) {
        // Only what differs goes out: a step may have touched a target and put it back.
        bool differs;
        if (cmd.code == c::PresetName) {
            differs = !std::equal(from.image.begin(), from.image.begin() + fx4::image::kNameSize, to.image.begin());
        } else {
            // The commands the target yields from the old and the new state are built on scratch
            // models and compared; when they match, nothing goes out for it.
            const auto a = ReissuedFor(from.image, from.bypass, address, cmd, noMerge);
            const auto b = ReissuedFor(to.image, to.bypass, address, cmd, noMerge);
            differs = a.size() != b.size()
                      || !std::equal(a.begin(), a.end(), b.begin(),
                                     [](const LCmd &x, const LCmd &y) { return x.code == y.code && x.data == y.data; });
        }
        if (differs)
            Reissue(m_model, cmd, noMerge, m_send);
    }
    m_replaying = false;
    // The baseline is taken from the model after replay, so the next edit starts from the restored
    // state.
    m_baseline = Take();
}

bool LEditHistory::Undo()
{
    // An open step is sealed, or dropped if unchanged, before undoing, so a step in progress is
    // undone whole.
    CloseOpenStep();
    if (!CanUndo())
        return false;
    const Step &s = m_steps[std::size_t(m_index - 1)];
    // Undo replays from after to before and only then steps m_index back; Redo replays the other
    // way and steps it forward.
    Replay(s, s.after, s.before);
    --m_index;
    emit changed();
    return true;
}

bool LEditHistory::Redo()
{
    CloseOpenStep();
    if (!CanRedo())
        return false;
    const Step &s = m_steps[std::size_t(m_index)];
    Replay(s, s.before, s.after);
    ++m_index;
    emit changed();
    return true;
}
