// The fixed messages of the session, the panel lock and the files, by their caption ids.
#include "lmessages.h"

#include "lpanellock.h"
#include "lunitsession.h"
#include "presetfiles.h"

namespace fx4::ui {

namespace {
struct Message {
    const char *english;
    const char *id;
};
constexpr Message kMessages[] = {
    //% "COM Port Error!!"
    {kMsgComPortError, QT_TRID_NOOP("30620")},
    //% "The Control Unit's Type is UnMatched!!"
    {kMsgTypeMismatch, QT_TRID_NOOP("30621")},
    //% "The Control Unit's Version is UnMatched!!"
    {kMsgVersionMismatch, QT_TRID_NOOP("30622")},
    //% "You Must Connect First !!"
    {kMsgConnectFirst, QT_TRID_NOOP("30623")},
    //% "No Saving Preset Exist!!"
    {kMsgNoStoredPreset, QT_TRID_NOOP("30624")},
    //% "Are you Sure to Reset Unit to Factory Default?"
    {kMsgFactoryConfirm, QT_TRID_NOOP("30625")},
    //% "Uploading presets now, please wait..."
    {kMsgUploadBusy, QT_TRID_NOOP("30626")},
    //% "Downloading presets now, please wait..."
    {kMsgDownloadBusy, QT_TRID_NOOP("30627")},
    //% "Password Error!!"
    {kMsgPasswordError, QT_TRID_NOOP("30628")},
    //% "Check Time Out!"
    {kMsgCheckTimeOut, QT_TRID_NOOP("30629")},
    //% " The unit type is unmatched!! "
    {kMsgUnitTypeUnmatched, QT_TRID_NOOP("30630")},
    //% " The file can not be loaded all presets !! "
    {kMsgNotAllPresets, QT_TRID_NOOP("30631")},
    //% " The file not match the machine !! "
    {kMsgMachineMismatch, QT_TRID_NOOP("30632")},
};
}  // namespace

QString MessageText(const QString &message)
{
    // A fixed message may open a longer text ("COM Port Error!!" and then why): line by line.
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        for (const Message &m : kMessages) {
            if (line == QLatin1String(m.english)) {
                line = qtTrId(m.id);
                break;
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace fx4::ui
