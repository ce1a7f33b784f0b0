// Edit history: what one step is, the commands undo and redo send, clearing; A/B compare switching.
#include "codes.h"
#include "commands.h"
#include "labcompare.h"
#include "ledithistory.h"
#include "limagediff.h"
#include "lunitcontrol.h"
#include "parametertable.h"
#include "recorder.h"
#include "unitsimulator.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Found by argument lookup: SentCmd and QString live in the global namespace.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Compares all four fields, so EXPECT_EQ on vectors of recorded commands fails when only the
// address or the noMerge flag differs.
bool operator==(const SentCmd &a, const SentCmd &b)
{
    return a.address == b.address && a.code == b.code && a.data == b.data && a.noMerge == b.noMerge;
}

// Lets gtest print a SentCmd in failure messages as its code, data bytes and noMerge flag; the
// address is not printed, so two commands that differ only in address print alike even though they
// compare unequal.
void PrintTo(const SentCmd &s, std::ostream *os)
{
    *os << "code " << int(s.code) << " [";
    // Each byte is widened to int so it prints as a number rather than as a character.
    for (uint8_t b : s.data)
        *os << int(b) << ' ';
    *os << "] noMerge " << s.noMerge;
}

namespace {

namespace c = fx4::code;

// A model wired like the editor's: every command goes to one place, where the history sees it
// before it is recorded as sent to the unit.
struct Editor {
    // The model under test; the history below takes it in its constructor, so it must be declared
    // first, because members are built in declaration order.
    LUnitControl model;
    // Handed to the model by address through SetUpdatingFlag, so it must live as long as the model
    // does.
    bool updating = false;
    // Commands in the order they were issued since the last Take.
    std::vector<SentCmd> sent;
    // Fake clock in milliseconds that the history reads; only After moves it, so run boundaries
    // depend on the test alone.
    qint64 now = 0;
    LEditHistory history;

    // The history's own sender and the model's sender both go through Issue, so the commands undo
    // and redo send are recorded and reported to the history exactly like a user's setter calls.
    Editor() : history(model, [this](const LCmd &cmd, bool noMerge) { Issue(cmd, noMerge); })
    {
        model.SetUpdatingFlag(&updating);
        model.SetSender([this](const LCmd &cmd, bool noMerge) { Issue(cmd, noMerge); });
        // From here on the history's notion of time is `now`, so a gap between edits is whatever
        // the test passes to After.
        history.SetClock([this] { return now; });
        // Called once the sender and clock are in place, so each Editor starts with no steps to
        // undo or redo.
        history.Clear();
    }
    void Issue(const LCmd &cmd, bool noMerge)
    {
        history.CommandIssued(cmd, noMerge);
        sent.push_back({cmd.address, cmd.code, cmd.data, noMerge});
    }
    // Control goes back to the event loop and `ms` pass.
    void After(qint64 ms)
    {
        // The turn is ended at the old time and only then is the clock moved, so the next command
        // is seen `ms` later. In the wheel case, three After(400) calls keep the steps in one run,
        // while the extra After(200) makes a 600 ms gap that splits it.
        history.EndTurn();
        now += ms;
    }
    // Swapping hands over everything recorded and leaves `sent` empty, so each check sees only
    // what one undo, redo or edit sent.
    std::vector<SentCmd> Take()
    {
        std::vector<SentCmd> out;
        out.swap(sent);
        return out;
    }
};

// What a user's control would send for this setter call on a model holding `image`.
std::vector<SentCmd> SetterSends(const LUnitControl::Image &image, const std::function<void(LUnitControl &)> &call)
{
    // A fresh model with no history is used, so running the setter here sends nothing to the
    // Editor under test and records only what that one call sends.
    LUnitControl m;
    m.ReadImage(image);
    Recorder r;
    r.Attach(m);
    call(m);
    return r.sent;
}

// --- what one step is --------------------------------------------------------------------------

struct GestureCase {
    const char *what;
    std::function<void(Editor &)> act;
    // Empty when the gesture must leave no step at all.
    std::vector<QString> steps;  // names, oldest first
};

TEST(EditHistory, OneStepPerGesture)
{
    const GestureCase cases[] = {
        {"slider drag from press to release, however slow",
         [](Editor &e) {
             // While held, every move belongs to one step, even with 700 ms between moves. The
             // name runs from the value before the press to the value at release, 86.
             e.history.SetHeld(true);
             for (uint8_t v : {80, 82, 84, 86}) {
                 e.model.SetGain(0, 0, v);
                 e.After(700);
             }
             e.history.SetHeld(false);
         },
         {QStringLiteral("Mic level −60 dB → −2 dB")}},
        {"two drags of the same slider",
         [](Editor &e) {
             // Each press and release closes its own step, so the second step starts from where
             // the first one ended (80, shown as −5 dB).
             for (uint8_t v : {80, 84}) {
                 e.history.SetHeld(true);
                 e.model.SetGain(0, 0, v);
                 e.After(10);
                 e.history.SetHeld(false);
                 e.After(10);
             }
         },
         {QStringLiteral("Mic level −60 dB → −5 dB"), QStringLiteral("Mic level −5 dB → −3 dB")}},
        {"a run of wheel steps within half a second, then a pause",
         [](Editor &e) {
             // The comma operator puts both calls in the loop body. The three steps fall 400 ms
             // apart, inside the half-second run; the last After(400) plus After(200) is a 600 ms
             // pause, so the step to 70 starts a new history step.
             for (uint8_t v : {67, 68, 69})
                 e.model.SetGain(0, 0, v), e.After(400);
             e.After(200);
             e.model.SetGain(0, 0, 70);
         },
         {QStringLiteral("Mic level −60 dB → −10.5 dB"), QStringLiteral("Mic level −10.5 dB → −10 dB")}},
        {"key steps on two controls are two steps",
         [](Editor &e) {
             // Only 100 ms apart, yet the edits are two steps: a run covers one control only.
             e.model.SetGain(0, 0, 67);
             e.After(100);
             e.model.SetLimit(0, 0, 80);
         },
         {QStringLiteral("Mic level −60 dB → −11.5 dB"), QStringLiteral("Mic limit +12 dB → −5 dB")}},
        {"EQ marker drag: frequency and gain of one band",
         [](Editor &e) {
             // Each move reads the band afresh and raises both gain and frequency, and all the
             // moves form one step named after the band. The index 3 appears as "band 4" in the
             // name.
             e.history.SetHeld(true);
             for (int i = 1; i <= 5; ++i) {
                 const LBand b = e.model.Band(fx4::ChMic, 3);
                 e.model.SetPeqBand(0, 0, 3, uint8_t(b.gain + 1), uint16_t(b.freq + 2), b.q, b.type, false);
                 e.After(30);
             }
             e.history.SetHeld(false);
         },
         {QStringLiteral("Mic EQ band 4")}},
        {"band-table edit of one value",
         [](Editor &e) {
             const LBand b = e.model.Band(fx4::ChMain, 0);
             // Changing only the Q of one band still gives a step named after the whole band.
             e.model.SetPeqBand(1, 0, 0, b.gain, b.freq, uint8_t(b.q + 5), b.type, false);
         },
         {QStringLiteral("L/R EQ band 1")}},
        {"one handler sending two records is one step",
         [](Editor &e) {
             // The setters change the model, and the two records are then issued directly as a
             // handler would. With no After in between they share a turn, and the step name lists
             // both fields that changed.
             e.model.SetEchoMode(0);
             e.model.SetEchoDelay2(123);
             e.Issue(e.model.Echo2Command(), false);
             e.Issue(e.model.EchoCommand(), false);
         },
         {QStringLiteral("Echo: mode, right delay")}},
        {"a preset load is one step with the group's name",
         [](Editor &e) {
             // The group's name replaces the field-by-field name, however many commands the load
             // sends.
             LUnitControl::Image image = fx4::kDefaultImage;
             image[fx4::image::kMicGain] = 40;
             image[fx4::image::kFbt] = 3;
             e.history.BeginGroup(QStringLiteral("Open live.prs"));
             e.model.ApplyPresetImage(image);
             e.history.EndGroup();
         },
         {QStringLiteral("Open live.prs")}},
        {"moved and put back within the run leaves nothing",
         [](Editor &e) {
             // The gain goes up by 2 and back within the run, so the run nets to no change and no
             // step is kept; only the feedback step remains.
             const uint8_t g = e.model.Gain(0);
             e.model.SetGain(0, 0, uint8_t(g + 2));
             e.After(100);
             e.model.SetGain(0, 0, g);
             e.After(600);
             e.model.SetFbt(2);  // closes the run
         },
         {QStringLiteral("Mic feedback suppression Level 1 → Level 2")}},
        {"storing a preset names it: no edit",
         [](Editor &e) {
             // Naming the preset is sent with noMerge set and produces no step.
             e.model.SetPresetName("Stage");
             e.Issue(e.model.PresetNameCommand(), true);
         },
         {}},
        {"a value the model already holds is no edit; a channel outside the image neither",
         [](Editor &e) {
             // Setting the value the model already holds leaves no step; channel 3 of address 1
             // has no field in the image, so setting it leaves none either.
             e.model.SetGain(0, 0, e.model.Gain(0));
             e.After(10);
             e.model.SetGain(1, 3, 50);  // the aux output has no field in the image
         },
         {}},
    };
    for (const GestureCase &gc : cases) {
        SCOPED_TRACE(gc.what);
        Editor e;
        gc.act(e);
        e.history.Undo();  // closes an open step; the count below is of all steps
        e.history.Redo();
        // Step names are read by index from 0 to Count, giving them oldest first to match `steps`.
        std::vector<QString> names;
        for (int i = 0; i < e.history.Count(); ++i)
            names.push_back(e.history.StepName(i));
        EXPECT_EQ(names, gc.steps);
    }
}

// --- the commands undo and redo send ----------------------------------------------------------------

struct UndoCase {
    const char *what;
    std::function<void(LUnitControl &)> edit;  // the user's gesture (setter calls)
    // The setter a user moving the control back (or forth again) calls, on a model holding
    // the image it is applied to.
    std::function<void(LUnitControl &, const LUnitControl &before, const LUnitControl &after)> back, forth;
    // Applied to the model and then cleared away along with its sends, so it becomes part of the
    // starting state rather than a step.
    std::function<void(LUnitControl &)> earlier = {};  // an edit made before the history starts
};

TEST(EditHistory, UndoAndRedoSendWhatMovingTheControlWould)
{
    const UndoCase cases[] = {
        {"mic level", [](LUnitControl &m) { m.SetGain(0, 0, 70), m.SetGain(0, 0, 72); },
         [](LUnitControl &m, const LUnitControl &b, const LUnitControl &) { m.SetGain(0, 0, b.Gain(0)); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &a) { m.SetGain(0, 0, a.Gain(0)); }},
        {"effect limit from the main window's pair (0,6)", [](LUnitControl &m) { m.SetLimit(0, 6, 40); },
         [](LUnitControl &m, const LUnitControl &b, const LUnitControl &) { m.SetLimit(0, 6, b.Limit(6)); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &a) { m.SetLimit(0, 6, a.Limit(6)); }},
        {"mic mute, which a preset load never sends", [](LUnitControl &m) { m.SetMute(0, 0, true); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetMute(0, 0, false); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetMute(0, 0, true); }},
        {"all outputs mute", [](LUnitControl &m) { m.SetMute(1, 9, true); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetMute(1, 9, false); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetMute(1, 9, true); }},
        {"a band bypassed before the edit keeps going out bypassed",
         [](LUnitControl &m) { m.SetPeqBand(0, 1, 2, 30, 150, 20, 0, true); },
         [](LUnitControl &m, const LUnitControl &b, const LUnitControl &) {
             // The band is read from the snapshot taken before the edit; the bypass flag passed is
             // true because the band was bypassed before the edit too.
             const LBand x = b.Band(1, 2);
             m.SetPeqBand(0, 1, 2, x.gain, x.freq, x.q, x.type, true);
         },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetPeqBand(0, 1, 2, 30, 150, 20, 0, true); },
         [](LUnitControl &m) { m.SetPeqBand(0, 1, 2, 24, 148, 22, 0, true); }},
        {"a band edited as its ByPass is ticked goes back unbypassed, as it was",
         [](LUnitControl &m) { m.SetPeqBand(0, 1, 2, 30, 150, 20, 0, true); },
         [](LUnitControl &m, const LUnitControl &b, const LUnitControl &) {
             // With no earlier edit the band starts unbypassed, so moving it back sends the flag
             // false even though the edit sent true.
             const LBand x = b.Band(1, 2);
             m.SetPeqBand(0, 1, 2, x.gain, x.freq, x.q, x.type, false);
         },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetPeqBand(0, 1, 2, 30, 150, 20, 0, true); }},
        {"effect low cut", [](LUnitControl &m) { m.SetEffectLowCut(60); },
         [](LUnitControl &m, const LUnitControl &b, const LUnitControl &) { m.SetEffectLowCut(b.EffectLowCut()); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetEffectLowCut(60); }},
        {"centre mic level", [](LUnitControl &m) { m.SetCentreBalance(1, 1, 1, 33); },
         [](LUnitControl &m, const LUnitControl &b, const LUnitControl &) { m.SetCentreBalance(1, 1, 1, b.CentreBalance(1)); },
         [](LUnitControl &m, const LUnitControl &, const LUnitControl &) { m.SetCentreBalance(1, 1, 1, 33); }},
    };
    for (const UndoCase &uc : cases) {
        SCOPED_TRACE(uc.what);
        Editor e;
        if (uc.earlier) {
            uc.earlier(e.model);
            e.history.Clear();
            e.Take();
        }
        // Full-image snapshots taken around the edit. `back` runs on a model holding `after` and
        // `forth` runs on one holding `before`, which is the state each control would see.
        LUnitControl before;
        before.ReadImage(fx4::FullImage(e.model));
        uc.edit(e.model);
        LUnitControl after;
        after.ReadImage(fx4::FullImage(e.model));
        // The edit's own sends are discarded so that the next Take holds only what Undo sent.
        e.Take();
        ASSERT_TRUE(e.history.Undo());
        EXPECT_EQ(e.Take(), SetterSends(fx4::FullImage(after),
                                        [&](LUnitControl &m) { uc.back(m, before, after); }));
        EXPECT_EQ(fx4::FullImage(e.model), fx4::FullImage(before));
        ASSERT_TRUE(e.history.Redo());
        EXPECT_EQ(e.Take(), SetterSends(fx4::FullImage(before),
                                        [&](LUnitControl &m) { uc.forth(m, before, after); }));
        EXPECT_EQ(fx4::FullImage(e.model), fx4::FullImage(after));
        // After redo of the only step there is nothing left to redo.
        EXPECT_FALSE(e.history.CanRedo());
    }
}

TEST(EditHistory, UndoOfEchoAndLoadSendsOnlyWhatDiffers)
{
    Editor e;
    const LUnitControl::Image start = fx4::FullImage(e.model);
    // The setter changes the model, and EchoCommand is then issued as the handler does.
    // After(1000) closes the step before anything else happens.
    e.model.SetEchoDelay(250);
    e.Issue(e.model.EchoCommand(), false);
    e.After(1000);
    const LUnitControl::Image echoed = fx4::FullImage(e.model);
    e.Take();

    // Undo of the echo record: the record built from the restored model, as the handler sends it.
    ASSERT_TRUE(e.history.Undo());
    LUnitControl restored;
    restored.ReadImage(start);
    // A single Echo record to address 1, built from a model holding `start`, rather than a record
    // holding the single changed field.
    EXPECT_EQ(e.Take(), (std::vector<SentCmd>{{1, c::Echo, restored.EchoCommand().data, false}}));
    ASSERT_TRUE(e.history.Redo());
    e.Take();

    // A load that changes two fields: its undo sends those two through the setters, not 88 commands.
    LUnitControl::Image image = echoed;
    image[fx4::image::kMicGain] = 44;
    // Changes one byte inside the sub delay field; undoing it sends a Delay command.
    image[fx4::image::kSubDelay + 1] = 9;
    e.history.BeginGroup(QStringLiteral("Open x.prs"));
    e.model.ApplyPresetImage(image);
    e.history.EndGroup();
    // The load itself sends its full 88 commands whether or not a value changed.
    EXPECT_EQ(e.Take().size(), 88u);
    ASSERT_TRUE(e.history.Undo());
    const std::vector<SentCmd> undo = e.Take();
    ASSERT_EQ(undo.size(), 2u);
    // Gain goes first, then delay, each carrying the value from before the load and noMerge false.
    EXPECT_EQ(undo[0], (SentCmd{1, c::Gain, {0, 0, echoed[fx4::image::kMicGain]}, false}));
    EXPECT_EQ(undo[1].code, c::Delay);
    EXPECT_EQ(fx4::FullImage(e.model), echoed);
    // With the load undone, the echo step is next in line, and its name still runs from the 199 ms
    // start to 250 ms.
    EXPECT_EQ(e.history.UndoName(), QStringLiteral("Echo left delay 199 ms → 250 ms"));
}

TEST(EditHistory, ClearDropsStepsAndANewEditDropsRedo)
{
    Editor e;
    // Different channels with a 1000 ms gap between them give two steps.
    e.model.SetGain(0, 0, 70);
    e.After(1000);
    e.model.SetGain(0, 1, 70);
    e.After(1000);
    ASSERT_EQ(e.history.Count(), 2);
    ASSERT_TRUE(e.history.Undo());
    EXPECT_TRUE(e.history.CanRedo());
    // A new edit after Undo drops the undone step. Count stays 2: the first gain step plus this
    // feedback step.
    e.model.SetFbt(4);
    EXPECT_FALSE(e.history.CanRedo());
    EXPECT_EQ(e.history.Count(), 2);

    // A control moved and put back in one run: the step before it is the one to undo.
    e.After(1000);
    // Music gain starts at 0, and 5 then 0 within the run nets to nothing, so the step to undo is
    // still the feedback one.
    ASSERT_EQ(e.model.Gain(fx4::ChMusic), 0);
    e.model.SetGain(0, 1, 5);
    e.After(100);
    e.model.SetGain(0, 1, 0);
    EXPECT_EQ(e.history.UndoName(), QStringLiteral("Mic feedback suppression Level 1 → Level 4"));

    // A store names the settings on the unit: the name stays through undo and redo of a step.
    e.After(1000);
    e.model.SetGain(1, 0, 33);
    e.After(1000);
    e.model.SetPresetName("Stage");
    e.Issue(e.model.PresetNameCommand(), true);
    e.After(1000);
    ASSERT_TRUE(e.history.Undo());
    // The stored name survives undo of an unrelated step; the model holds it padded as "Stage  ".
    EXPECT_EQ(e.model.PresetName(), "Stage  ");
    EXPECT_NE(e.model.Gain(fx4::ChMain), 33);
    ASSERT_TRUE(e.history.Redo());
    EXPECT_EQ(e.model.Gain(fx4::ChMain), 33);
    // A new step is added after the redo, from Level 4.
    e.model.SetFbt(6);
    EXPECT_EQ(e.history.UndoName(), QStringLiteral("Mic feedback suppression Level 4 → Level 6"));

    // A read-out stores a whole image without commands, then clears: the next step starts there.
    LUnitControl::Image unit = fx4::kDefaultImage;
    unit[fx4::image::kMicGain] = 10;
    // ReadImage replaces the model's values without sending commands; after Clear nothing can be
    // undone, and the next step's name starts at the value read, 10 (−50 dB).
    e.model.ReadImage(unit);
    e.history.Clear();
    EXPECT_FALSE(e.history.CanUndo());
    EXPECT_FALSE(e.history.Undo());
    e.After(1000);
    e.model.SetGain(0, 0, 12);
    ASSERT_EQ(e.history.Count(), 1);
    EXPECT_EQ(e.history.StepName(0), QStringLiteral("Mic level −50 dB → −48 dB"));
}

// --- differences and A/B --------------------------------------------------------------------------

LUnitControl::Image RandomEdits(LUnitControl::Image image, int count, std::mt19937 &rng)
{
    const auto &table = fx4::PresetParameters();
    // Index 0 of the table is never picked.
    std::uniform_int_distribution<std::size_t> pick(1, table.size() - 1);
    for (int n = 0; n < count;) {
        const fx4::LParam &p = table[pick(rng)];
        // The name has no command of its own, and a load leaves the input mutes alone.
        if (p.max == p.min || p.kind == fx4::LParamKind::Name || p.offset == fx4::image::kMute)
            continue;
        const unsigned old = fx4::ReadRaw(p, image);
        // Moves the parameter to its next value and wraps from max to min. For min 0 and max 3,
        // old 1 becomes 2 and old 3 becomes 0. The same parameter can be picked twice, and a
        // two-value parameter picked twice returns to its old value, so at most `count` parameters
        // end up differing.
        const unsigned v = p.min + (old - p.min + 1) % (p.max - p.min + 1);
        fx4::WriteRaw(p, image, v);
        ++n;
    }
    return image;
}

TEST(AbCompare, SwitchSendsExactlyTheDifferingParameters)
{
    struct Case {
        const char *what;
        std::function<void(LUnitControl::Image &)> change;
        std::vector<uint8_t> codes;  // the commands a switch sends, in load order
    } cases[] = {
        {"nothing", [](LUnitControl::Image &) {}, {}},
        {"name only: the name command", [](LUnitControl::Image &i) { i[0] = 'X'; }, {c::PresetName}},
        {"feedback level: its own command, not the name's", [](LUnitControl::Image &i) { i[fx4::image::kFbt] = 5; },
         {c::Fbt}},
        {"all outputs muted", [](LUnitControl::Image &i) { i[fx4::image::kMute] |= 1; }, {c::Mute}},
        {"one band, an echo field and the music level",
         [](LUnitControl::Image &i) {
             // Edited in the order band, echo, music level, yet the expected commands follow load
             // order: Echo, Peq, PreGain.
             i[fx4::image::kMusicPeq + 5 + 3] = 7;
             i[fx4::image::kEchoLevel] = 3;
             i[fx4::image::kDvdLevel] = 60;
         },
         {c::Echo, c::Peq, c::PreGain}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        LUnitControl model;
        Recorder r;
        r.Attach(model);
        LAbCompare ab;
        const LUnitControl::SendFn send = [&r](const LCmd &cmd, bool noMerge) {
            r.sent.push_back({cmd.address, cmd.code, cmd.data, noMerge});
        };
        // This first switch makes B the live slot.
        EXPECT_EQ(ab.Switch(model, send), 0u);  // B starts as a copy of A
        LUnitControl::Image b = fx4::FullImage(model);
        k.change(b);
        // ReadImage changes the model without sending, standing in for edits made while B was
        // live.
        model.ReadImage(b);  // edits on B
        // Switching back to A returns the number of commands sent, one for each differing
        // parameter.
        EXPECT_EQ(ab.Switch(model, send), k.codes.size());
        std::vector<uint8_t> codes;
        for (const SentCmd &s : r.sent)
            codes.push_back(s.code);
        EXPECT_EQ(codes, k.codes);
        // Every command a switch sends has noMerge set.
        for (const SentCmd &s : r.sent)
            EXPECT_TRUE(s.noMerge);
        EXPECT_EQ(fx4::FullImage(model), ab.Stored(LAbCompare::A));
        EXPECT_EQ(ab.Active(), LAbCompare::A);
    }
}

TEST(AbCompare, SwitchingTakesTheUnitToTheOtherSetting)
{
    // Against the simulated unit: after each switch the unit holds what the live slot holds, and
    // every command sent sets a parameter that differs.
    std::mt19937 rng(12);
    for (int count : {1, 5, 40}) {
        SCOPED_TRACE(count);
        UnitSimulator unit;
        LUnitControl model;
        model.ReadImage(fx4::kDefaultImage);
        std::size_t sent = 0;
        const LUnitControl::SendFn send = [&](const LCmd &cmd, bool) {
            unit.Handle(cmd);
            ++sent;
        };
        model.SetSender(send);
        LUnitControl::Image a{};
        // The image is taken from the simulated unit's working record, starting after its first
        // byte.
        std::copy_n(unit.WorkingRecord().begin() + 1, a.size(), a.begin());
        model.ReadImage(a);
        LAbCompare ab;
        // B starts as a copy of A and becomes live; this switch sends nothing.
        ab.Switch(model, send);
        const LUnitControl::Image b = RandomEdits(a, count, rng);
        model.ApplyPresetImage(b);  // the user's edits on B reach the unit
        // Commands from the load of B are not counted; only the switch's own commands are.
        sent = 0;
        // `n` must equal the commands that actually reached the unit, and can be no more than the
        // parameters RandomEdits changed.
        const std::size_t n = ab.Switch(model, send);
        EXPECT_EQ(n, sent);
        EXPECT_LE(n, std::size_t(count));
        EXPECT_GT(n, 0u);
        LUnitControl::Image onUnit{};
        std::copy_n(unit.WorkingRecord().begin() + 1, onUnit.size(), onUnit.begin());
        const auto left = fx4::ImageDifferences(onUnit, a);
        for (const auto &d : left)
            ADD_FAILURE() << "unit differs from A in " << d.param->Key();
        // Switching back must take the unit to B just as fully.
        ab.Switch(model, send);
        std::copy_n(unit.WorkingRecord().begin() + 1, onUnit.size(), onUnit.begin());
        for (const auto &d : fx4::ImageDifferences(onUnit, b))
            ADD_FAILURE() << "unit differs from B in " << d.param->Key();
    }
}

TEST(AbCompare, CopiesIntoTheLiveSlotSendTheDifferences)
{
    LUnitControl model;
    Recorder r;
    r.Attach(model);
    const LUnitControl::SendFn send = [&r](const LCmd &cmd, bool noMerge) {
        r.sent.push_back({cmd.address, cmd.code, cmd.data, noMerge});
    };
    LAbCompare ab;
    const LUnitControl::Image a = fx4::FullImage(model);
    model.SetGain(0, 0, 50);  // A live, edited
    r.sent.clear();
    // A is live here, so copying into B only changes the stored B and sends nothing.
    EXPECT_EQ(ab.Copy(LAbCompare::A, LAbCompare::B, model, send), 0u);  // into the kept slot: nothing sent
    EXPECT_EQ(ab.Stored(LAbCompare::B), fx4::FullImage(model));
    // The stored B equals the model, so the switch sends nothing and B becomes live.
    EXPECT_EQ(ab.Switch(model, send), 0u);  // B equals A now
    model.SetGain(0, 0, 60);
    r.sent.clear();
    // B is live now, so copying A's stored gain of 50 into it sends one Gain command to bring the
    // model back to 50.
    EXPECT_EQ(ab.Copy(LAbCompare::A, LAbCompare::B, model, send), 1u);  // into the live slot B
    EXPECT_EQ(model.Gain(0), 50);
    ASSERT_EQ(r.sent.size(), 1u);
    EXPECT_EQ(r.sent[0].data, (Bytes{0, 0, 50}));
    // The gain of 50 set earlier stays, so the model still differs from the image it started with.
    EXPECT_NE(a, fx4::FullImage(model));
}

}  // namespace

