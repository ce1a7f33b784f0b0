// Level, limit, delay, balance, mute, switch, echo and reverb controls of the main window's pages, bound to the unit model.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class LCmd;
namespace fx4 {
struct LParam;
}
class LMyTrackBar;
class LUnitControl;
class LUpDown;
class QAbstractButton;
class QHBoxLayout;
class QLineEdit;
class QWidget;

// Display texts of the controls, one small pure function per format. P is a slider or up-down
// position, v a device value, samples a delay in samples at 48 kHz.
namespace fx4::text {
QString ShortNumber(double x);        // "12", "-0.5", "0"
QString LevelText(int p);             // level sliders: "  +12dB", "  -0.5dB", "  -31dB"
QString LimitText(int value);         // limit up-downs: "12.0dB", "-29.5dB", "-60.0dB"
QString EffectLimitText(int value);   // "    24"
QString DelayText(int samples);       // "100.000 ms"
QString MeterText(int samples);       // " 34.400 M"
QString BalanceText(int p);           // "   -050", "   +000"
QString PreGainText(int p);           // "  0dB", "  -30dB", "  -60dB"
QString AgcText(int v);               // "- 0.0dB" .. "-60.0dB"
QString EchoDelayText(int v);         // "   250 ms"
QString EchoLevelText(int v);         // "      15"
QString RepeatText(int v);            // "    48%"
QString ReverbLevelText(int v);       // "%6.0f"
QString PreDelayText(int v);          // "   1 ms"
QString ReverbTimeText(int v);        // "0.1ms", "10ms", "1.00s"
QString EffectText(int v);            // "%8.0f"
QString ExciterText(int v);           // "%6.0f"
QString HighCutText(int index);       // " 14.25K", " 406.4"
QString LowCutText(int index);        // "1.00K", " 125.0", " 19.7"
QString MuteStateText(bool muted);    // what a mute panel's state reads as, in the window's language
}  // namespace fx4::text

// Builds the parameter controls of the pages into the panels the window gives it and runs their
// handlers: one handler per kind of control, the channel taken from the sender's "Tag" property and
// the companion controls found by name under the window. Every change goes through the unit
// model's setters; the echo records, which the model does not send itself, go out through `send`.
class LChannelControls : public QObject {
    Q_OBJECT
public:
    using SendFn = std::function<void(const LCmd &cmd, bool noMerge)>;

    LChannelControls(LUnitControl &model, bool &updatingControls, SendFn send, QWidget *window);

    // Page builders: each fills the given panel (which gets a layout).
    void BuildGainPage(QWidget *panel);
    void BuildMicPage(QWidget *panel);
    void BuildMusicPage(QWidget *panel);
    void BuildMainPage(QWidget *panel);
    void BuildCentrePage(QWidget *panel);
    void BuildSubPage(QWidget *panel);
    void BuildEffectPage(QWidget *panel);

    // Copies the model into every control built here; nothing is sent while it runs.
    void ShowUnitModel();
    // Captions of the controls built here in the current language.
    void ApplyLanguage();

    // Typed values and accessibility (channelcontrolsaccess.cpp).
    // The value box under a fader takes a typed value ("-6", "-6dB", "12.5 ms"): the fader moves
    // there and its handler sends once if the value changed; a text that does not read as a value
    // shows the previous text again. True when the text was taken.
    bool TypeValue(QLineEdit *edit);
    // Accessible names ("Mic level"), value texts and tooltips of every control built here, in
    // the current language; the first call also makes the value boxes under the faders typeable.
    void ApplyAccessibility();
    // The position a typed text stands for on a fader, or false when it does not read as a value.
    static bool TypedPosition(const LMyTrackBar *fader, const QString &text, int *position);

    bool KeyHeld() const { return m_keyHeld; }
    bool MouseHeld() const { return m_mouseHeld; }

    // Handlers.
    void tbInAGainChange(LMyTrackBar *sender);          // level sliders and their mirrors
    void udInALimitChangingEx(LUpDown *sender);         // input limits and their mirrors
    void udInAEffectLimitChangingEx(LUpDown *sender);   // effect limit and its mirror
    void tbOut1LDelayChange(LMyTrackBar *sender);       // main L and R delays
    void tbInADelayChange(LMyTrackBar *sender);         // centre and subwoofer delays
    void tbOut1BalChange(LMyTrackBar *sender);
    void tbOut2BalMusicChange(LMyTrackBar *sender);     // centre music and mic levels
    void tbInBDvdGainChange(LMyTrackBar *sender);
    void tbOut3AgcChange(LMyTrackBar *sender);
    void plOut1MuteClick(QAbstractButton *sender);      // output mutes and their mirrors
    void plAllMuteClick();
    void cbMicInvClick(QAbstractButton *sender);
    void cbOut1InvClick(QAbstractButton *sender);
    void cbMicAutoMuteClick(QAbstractButton *sender);
    void cbCntMicBalClick(QAbstractButton *sender);
    void rgInSelectClick(int item);
    void rgMicFbtClick(int item);
    void tbInAEchoDelayChange(LMyTrackBar *sender);
    void tbInAEchoRepeatChange(LMyTrackBar *sender);
    void cbEchoModeClick(bool stereo);
    void tbInARvbGainChange(LMyTrackBar *sender);
    void tbInARvbPreDelayChange(LMyTrackBar *sender);   // pre-delay, time, effect level, exciter
    void tbInARvbHighCutChange(LMyTrackBar *sender);
    void tbInARvbLowCutChange(LMyTrackBar *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using SliderHandler = void (LChannelControls::*)(LMyTrackBar *);
    template <class T = QWidget> T *Find(const QString &name) const { return m_window->findChild<T *>(name); }
    // A slider or up-down with the range of the parameter its name shows (parameter table).
    LMyTrackBar *Slider(QWidget *parent, const QString &name, int tag, int initial, SliderHandler handler);
    LUpDown *UpDown(QWidget *parent, const QString &name, int tag, int initial, bool effect);
    // The parameter a control shows, and its raw value at a position of the control.
    const fx4::LParam *ParamOf(const QObject *control) const;
    unsigned RawAt(const QObject *control, int position) const;
    // Remembers the panel's controls that show a parameter, in the order they were built.
    void RegisterControls(QWidget *panel);
    void DragSend(LMyTrackBar *slider);
    // Delay slider (sent on release) with its label, ms and metre boxes, for output `n` ("Out" + n).
    QWidget *DelayColumn(QWidget *panel, const QString &n, int tag, const QString &label, const QString &caption,
                         SliderHandler handler);
    // An output page's bottom row: optional "Effect" box, "Inv" box and the mute panel of `tag`.
    QHBoxLayout *OutputFooter(QWidget *panel, int tag, const QString &effectBox, int effectTag);
    void SetMuteLook(const QString &name, bool muted);
    void SetUpDownQuiet(LUpDown *ud, int position);
    // True when a limit click is to be ignored (see the handlers); otherwise remembers where it started.
    bool DropLimitClick(LUpDown *sender, int value);
    void ApplyEchoLayout(bool stereo);
    void ApplyEchoCaptions(bool stereo);
    void RefreshSubMicCaption(const char *label);
    void RestoreText(LMyTrackBar *fader);
    void MakeValueBoxesTypeable();

    LUnitControl &m_model;
    bool &m_updating;
    SendFn m_send;
    QWidget *m_window;
    bool m_keyHeld = false;
    bool m_mouseHeld = false;
    QHash<QObject *, int> m_lastHandled;         // per limit up-down: where its last handled click started
    QHash<QObject *, SliderHandler> m_dragSend;  // drag-send sliders and the handler a release calls
    QHash<QObject *, LMyTrackBar *> m_typeable;  // value boxes that take typed values, and their faders
    bool m_typeableReady = false;
    QHash<QObject *, const fx4::LParam *> m_controls;  // controls showing a parameter, mirrors included
    QList<QWidget *> m_controlOrder;
};
