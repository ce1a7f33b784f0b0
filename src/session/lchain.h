// A multi-step operation on the unit (a chain of requests and replies) and the one typed outcome
// every run of it ends with. The session runs one chain at a time through a narrow context.
#pragma once

#include "lunitcontrol.h"
#include "presetcheck.h"

#include <QMetaType>
#include <QString>
#include <QVector>

#include <optional>

class LCmd;

namespace fx4 {

enum class ChainKind {
    Recall,          // recall a slot, then read the settings back
    Store,           // name and store the working settings into a user slot
    FactoryDefault,  // reset the unit, then read it out again
    PresetLoad,      // send a whole preset image, command by command
    Upload,          // read the header and every stored user preset
    Download,        // write a whole-unit file into the unit, then restart it
    Lock,            // set the panel-lock password (the session ends with it)
    Unlock,          // give the panel-lock password of a locked unit
};

enum class ChainEnd {
    Done,         // every step happened and the unit confirmed it
    Refused,      // nothing was sent (or only read): see refusal
    Failed,       // a step did not succeed while the line was fine: see failure
    Interrupted,  // cut short from outside: see interruption
};

enum class Refusal {
    None,
    NotConnected,   // no unit on line
    Busy,           // another chain is still running
    NothingStored,  // an upload of a unit without any stored user preset
    BadImage,       // a preset image with a value outside its range (problem)
    BadFile,        // a whole-unit file with a block the unit cannot take (problem)
    HeaderDiffers,  // the file's unit header is not the unit's own (unitHeader, fileHeader)
    BadName,        // a preset name with characters the unit cannot store
    BadPassword,    // not four printable ASCII characters
    BadSlot,        // no such slot
};

enum class Failure {
    None,
    NoAnswer,       // the unit did not confirm this step in time
    WrongPassword,  // the unit refused the password
    Unexpected,     // the unit gave an answer of no known meaning
};

enum class Interruption {
    None,
    LineLost,      // the port or the connection failed
    UnitSilent,    // the unit stopped answering (the link gave up after its resends)
    Cancelled,     // the user or a signal stopped it
    SessionEnded,  // the session ended for another reason (a new connection, the window closing)
};

struct ChainOutcome {
    ChainKind chain = ChainKind::Recall;
    ChainEnd end = ChainEnd::Done;
    Refusal refusal = Refusal::None;
    Failure failure = Failure::None;
    Interruption interruption = Interruption::None;

    // The slot the chain worked on, or was working on when it ended (0..19, -1 none), and the
    // packet of that slot (0..6, -1 none or not yet).
    int slot = -1;
    int packet = -1;
    // Preset load: commands the unit acknowledged, of those sent.
    int acknowledged = 0;
    int total = 0;
    // Refusals of a file or image.
    ImageProblem problem;
    LUnitControl::Header unitHeader{};
    LUnitControl::Header fileHeader{};

    // What a download left in the unit (user indexes 0..15). written: every packet confirmed;
    // incomplete: some packets sent, not all confirmed; untouched: stored in the file but not
    // yet begun, so they still hold what the unit held before. User slots empty in the file are
    // never written. headerWritten: the unit confirmed the header.
    QVector<int> written;
    int incomplete = -1;
    QVector<int> untouched;
    bool headerWritten = false;

    bool Done() const { return end == ChainEnd::Done; }
    static ChainOutcome Refuse(ChainKind kind, Refusal why)
    {
        ChainOutcome o;
        o.chain = kind;
        o.end = ChainEnd::Refused;
        o.refusal = why;
        return o;
    }
};

// "F01".."F04" for slots 0..3, "U01".."U16" for 4..19.
QString SlotLabel(int slot);
// A run of user indexes as labels: "U01-U03, U07".
QString UserSlotList(const QVector<int> &userIndexes);
// Up to 7 printable ASCII characters (0x20..0x7E): what a preset name on the unit can hold.
bool IsStorableName(const QString &name);

}  // namespace fx4

Q_DECLARE_METATYPE(fx4::ChainOutcome)

// What a chain may ask of the session that runs it.
class LChainContext {
public:
    virtual ~LChainContext() = default;
    // On line with an identified unit.
    virtual bool Connected() const = 0;
    // Frames a command for the unit and queues it on the link (dropped without one).
    virtual void Send(const LCmd &cmd, bool noMerge = true) = 0;
    virtual uint8_t UnitAddress() const = 0;
    virtual void SetReplyTimeout(int ms) = 0;
    virtual LUnitControl &Model() = 0;
    // Commands handed to the link so far (a preset load counts what the model sent).
    virtual quint64 FramesSent() const = 0;
    // The unit's current slot as the editor shows it, and a user preset now stored under a name.
    virtual void SetCurrentSlot(int slot) = 0;
    virtual void MarkStored(int userIndex, const QString &paddedName) = 0;
    // Ends the session (release, off line); the running chain has already finished.
    virtual void EndSession() = 0;
    virtual void Progress(fx4::ChainKind kind, int position, int maximum) = 0;
    // The running chain ended with this outcome; the session forgets it and reports the outcome.
    virtual void Finish(const fx4::ChainOutcome &outcome) = 0;
};

// One kind of chain. The session owns one object of each kind and runs at most one at a time.
// Each kind has its own Start, which sends the first step and returns nothing while the chain
// runs, or the outcome when it ended at once (refused, or nothing to wait for). Then the session
// hands it the replies until the chain calls Finish or the session aborts it.
class LChain {
public:
    explicit LChain(LChainContext &context) : m_ctx(context) {}
    virtual ~LChain() = default;
    LChain(const LChain &) = delete;
    LChain &operator=(const LChain &) = delete;

    virtual fx4::ChainKind Kind() const = 0;
    // A transfer (preset load, upload, download) holds the line for seconds: level polls pause.
    virtual bool IsTransfer() const { return false; }
    // A plain acknowledgement (reply code 1) while the chain runs.
    virtual void OnAck() {}
    // Any other reply while the chain runs, after the session has handled it.
    virtual void OnReply(const LCmd &) {}
    // The session ends or the user gives up: the chain stops and says how far it got.
    virtual fx4::ChainOutcome Abort(fx4::Interruption why) = 0;

protected:
    LChainContext &m_ctx;
};
