// Outcome words: refusals, interruptions and what a cut-short transfer left in the unit.
#include "outcomewords.h"

#include "lmessages.h"
#include "lunitsession.h"

#include <QStringList>

namespace fx4::ui {

QString InterruptionText(Interruption why)
{
    switch (why) {
    case Interruption::UnitSilent:
        //% "the unit stopped answering"
        return qtTrId("30690");
    case Interruption::LineLost:
        //% "the connection to the unit was lost"
        return qtTrId("30691");
    case Interruption::Cancelled:
        //% "it was stopped"
        return qtTrId("30692");
    case Interruption::SessionEnded:
    case Interruption::None: break;
    }
    //% "the session ended"
    return qtTrId("30693");
}

QString OutcomeText(const ChainOutcome &o)
{
    if (o.end == ChainEnd::Done)
        return {};
    if (o.end == ChainEnd::Refused) {
        switch (o.refusal) {
        case Refusal::NotConnected:
            // Recall and store do nothing visible off line.
            if (o.chain == ChainKind::Recall || o.chain == ChainKind::Store)
                return {};
            return MessageText(QString::fromLatin1(kMsgConnectFirst));
        case Refusal::NothingStored: return MessageText(QString::fromLatin1(kMsgNoStoredPreset));
        case Refusal::Busy:
            //% "Another transfer is still running; wait until it has finished."
            return qtTrId("30617");
        case Refusal::BadImage:
            //% "The preset was not loaded: %1."
            return qtTrId("30694").arg(DescribeImageProblem(o.problem));
        case Refusal::BadFile:
            //% "The file was not downloaded: %1."
            return qtTrId("30695").arg(DescribeImageProblem(o.problem));
        case Refusal::BadName:
            //% "The preset name can hold up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation."
            return qtTrId("30696");
        default: return {};
        }
    }
    if (o.end == ChainEnd::Failed)
        return {};  // the lock windows say it themselves
    // Interrupted: say what the unit holds now.
    const QString why = InterruptionText(o.interruption);
    switch (o.chain) {
    case ChainKind::Upload:
        //% "The upload stopped (%1): %2 was not completed. Nothing was saved."
        return qtTrId("30697").arg(why, SlotLabel(o.slot));
    case ChainKind::PresetLoad:
        //% "The preset load stopped (%1) after %2 of %3 commands were acknowledged."
        return qtTrId("30698").arg(why).arg(o.acknowledged).arg(o.total);
    case ChainKind::Download: {
        QStringList parts;
        if (!o.headerWritten && o.written.isEmpty() && o.incomplete < 0) {
            //% "nothing was written; the unit keeps its presets"
            parts << qtTrId("30699");
        } else {
            if (!o.written.isEmpty()) {
                //% "%1 now hold the file's presets"
                parts << qtTrId("30700").arg(UserSlotList(o.written));
            }
            if (o.incomplete >= 0) {
                //% "%1 is incomplete"
                parts << qtTrId("30701").arg(UserSlotList({o.incomplete}));
            }
            if (!o.untouched.isEmpty()) {
                //% "%1 still hold their old presets"
                parts << qtTrId("30702").arg(UserSlotList(o.untouched));
            }
        }
        //% "; "
        const QString separator = qtTrId("30703");
        //% "The download stopped (%1): %2. Download the same file again to complete it."
        return qtTrId("30704").arg(why, parts.join(separator));
    }
    default: return {};
    }
}

}  // namespace fx4::ui
