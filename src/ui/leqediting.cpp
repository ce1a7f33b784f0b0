// The equaliser pages' handlers: pointer drags, band editor, filter sliders and type lists to curves, model and unit.
#include "leqediting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "channelresponse.h"
#include "laccessnames.h"
#include "parametertable.h"
#include "parametertext.h"
#include "lupdown.h"
#include "eqdragcontroller.h"
#include "lmyfftdraw.h"
#include "lmytrackbar.h"
#include "lunitcontrol.h"
#include "mypeqhplp.h"
#include "peqresponse.h"
#include "valuegrids.h"

namespace {

// Dynamic property that holds each control's channel tag; the handlers find their channel from it.
const char *const kTagProperty = "Tag";

// Letter or digit that names a channel's controls: "A"/"B" for the inputs, tag - 1 for the outputs.
QString ChannelPart(int tag, const char *input, const char *output)
{
    // Tags 0 and 1 are the inputs A and B, and tag 4 gives "Out3"; so SliderName(4, true) is
    // "tbOut3LpFreq" and SliderName(0, false) is "tbInAHpFreq".
    if (tag <= 1)
        return QLatin1String(input) + QChar('A' + tag);
    return QLatin1String(output) + QString::number(tag - 1);
}

QWidget *FindNamed(QWidget *root, const QString &name)
{
    // Searches every descendant, ignoring case, and returns the first match; a null root or no
    // match gives nullptr.
    if (!root)
        return nullptr;
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

int TagOf(const QObject *control)
{
    bool ok = false;
    // Gives -1 for a null control, or for a Tag property that is missing or not an integer.
    const int tag = control ? control->property(kTagProperty).toInt(&ok) : -1;
    return ok ? tag : -1;
}

}  // namespace

// Per-channel state: the tag, its group and its index within the group for model commands, which
// cut filters it has, its widgets, and its response set.
struct LEqEditing::Channel {
    int tag = 0;
    uint8_t group = 0;
    uint8_t index = 0;
    int bands = 0;
    bool hasHighPass = false;
    bool hasLowPass = false;
    // The window owns the widgets; a channel whose page is gone is skipped.
    QPointer<QWidget> container;
    QPointer<LMyFFTDraw> plot;
    QPointer<TMyPEQHpLp> editor;
    EqDragController *drag = nullptr;
    QLabel *highPassLabel = nullptr;
    QLabel *lowPassLabel = nullptr;
    // The channel's response curves; bands and cut filters are placed into it, then totalled and
    // drawn on the plot.
    fx4::ResponseSet set;
    // What each band row last sent to the unit (or showed from a whole image); an editor change
    // that leaves a row as it was sends nothing.
    std::array<std::optional<fx4::RawBand>, TMyPEQHpLp::kMaxRows> shown;
};

// Keeps references to the model and to the caller's updating flag, so both must outlive this
// object; the flag is read each time a handler runs.
LEqEditing::LEqEditing(LUnitControl &model, const bool &updatingControls, QObject *parent)
    : QObject(parent), m_model(model), m_updating(updatingControls)
{
}

LEqEditing::~LEqEditing() = default;

QString LEqEditing::PlotName(int tag)
{
    return ChannelPart(tag, "fftIn", "fftOut") + QStringLiteral("Draw");
}

QString LEqEditing::EditorName(int tag)
{
    return ChannelPart(tag, "peqIn", "peqOut") + QStringLiteral("Peq");
}

QString LEqEditing::SliderName(int tag, bool lowPass)
{
    return ChannelPart(tag, "tbIn", "tbOut") + (lowPass ? QStringLiteral("LpFreq") : QStringLiteral("HpFreq"));
}

QString LEqEditing::EditName(int tag, bool lowPass)
{
    return ChannelPart(tag, "edIn", "edOut") + (lowPass ? QStringLiteral("LpFreq") : QStringLiteral("HpFreq"));
}

QString LEqEditing::TypeListName(int tag, bool lowPass)
{
    return ChannelPart(tag, "cbIn", "cbOut") + (lowPass ? QStringLiteral("LpType") : QStringLiteral("HpType"));
}

// Gives nullptr for a tag out of range, for a channel not yet built, or for one whose container,
// plot or editor has been deleted.
LEqEditing::Channel *LEqEditing::ChannelByTag(int tag) const
{
    if (tag < 0 || tag >= int(m_channels.size()))
        return nullptr;
    Channel *ch = m_channels[std::size_t(tag)].get();
    return ch && ch->container && ch->plot && ch->editor ? ch : nullptr;
}

LEqEditing::Channel *LEqEditing::ChannelOf(QObject *control) const
{
    return ChannelByTag(TagOf(control));
}

const fx4::ResponseSet *LEqEditing::Responses(int tag) const
{
    const Channel *ch = ChannelByTag(tag);
    // The pointer stays valid only while the channel exists.
    return ch ? &ch->set : nullptr;
}

void LEqEditing::BuildChannel(int tag, QWidget *container)
{
    const auto &channels = fx4::ResponseChannels();
    const auto info = std::find_if(channels.begin(), channels.end(),
                                   [tag](const fx4::ChannelInfo &c) { return c.tag == tag; });
    // Does nothing for a tag unknown to ResponseChannels, for a null container, or for a channel
    // already built, so a second call has no effect.
    if (info == channels.end() || !container || m_channels[std::size_t(tag)])
        return;

    auto ch = std::make_unique<Channel>();
    ch->tag = tag;
    // Tags 0 and 1 are group 0 with index 0 and 1; tag 2 is group 1 index 0, and tag 5 is group 1
    // index 3.
    ch->group = tag >= 2 ? 1 : 0;
    ch->index = uint8_t(tag >= 2 ? tag - 2 : tag);
    ch->bands = info->bands;
    ch->hasHighPass = info->highPass;
    ch->hasLowPass = info->lowPass;
    ch->container = container;

    auto *plot = new LMyFFTDraw(container);
    plot->setObjectName(PlotName(tag));
    plot->setProperty(kTagProperty, tag);
    SetupResponsePlot(*plot);
    plot->setMinimumSize(360, 140);
    ch->plot = plot;
    // The response set draws its curves on this plot.
    ch->set.SetView(plot);

    auto *editor = new TMyPEQHpLp(container);
    editor->setObjectName(EditorName(tag));
    editor->setProperty(kTagProperty, tag);
    // One editor row per band, each coloured like its marker on the plot.
    editor->SetChannelNumber(ch->bands);
    for (int row = 0; row < ch->bands; ++row)
        editor->SetColor(row, fx4::MarkerColour(row));
    editor->setMinimumSize(editor->minimumSizeHint());
    // The rows keep their height; a taller window goes to the plot and the filter sliders.
    editor->setMaximumHeight(editor->minimumSizeHint().height());
    ch->editor = editor;

    // The controller turns mouse drags on the plot into band and cut-filter moves, and is told
    // which cut filters this channel has.
    ch->drag = new EqDragController(plot, editor, ch->hasHighPass, ch->hasLowPass, this, false);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(plot, 1);
    // One column per filter: caption, vertical frequency slider, frequency text, type list.
    auto addFilter = [&](bool lowPass) {
        auto *column = new QVBoxLayout;
        auto *label = new QLabel(container);
        auto *slider = new LMyTrackBar(container);
        // The name links the slider to the parameter table and to the FindNamed lookups; without a
        // table entry for it, the slider keeps its default range.
        slider->setObjectName(SliderName(tag, lowPass));
        slider->setProperty(kTagProperty, tag);
        slider->SetOrientation(Qt::Vertical);
        // The range is the filter frequency's (parameter table).
        if (const fx4::LParam *p = fx4::ParameterOfControl(slider->objectName().toStdString()))
            slider->setRange(p->PositionMin(), p->PositionMax());
        LMyTrackBar::ApplyWindowLook(slider);
        auto *edit = new QLineEdit(container);
        edit->setObjectName(EditName(tag, lowPass));
        edit->setProperty(kTagProperty, tag);
        // Read-only, because the text follows the slider.
        edit->setReadOnly(true);
        edit->setFixedWidth(84);
        auto *list = new QComboBox(container);
        list->setObjectName(TypeListName(tag, lowPass));
        list->setProperty(kTagProperty, tag);
        // One empty item per cut-filter type, so an item's index is its type code.
        for (unsigned t = 0; t < unsigned(fx4::kCutFilterTypes); ++t)
            list->addItem(QString());  // captions by ApplyLanguage
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        column->addWidget(label, 0, Qt::AlignHCenter);
        column->addWidget(slider, 1, Qt::AlignHCenter);
        column->addWidget(edit, 0, Qt::AlignHCenter);
        column->addWidget(list);
        top->addLayout(column);
        // All channels' sliders and lists share these four handlers, which find the channel
        // through the Tag property.
        if (lowPass) {
            ch->lowPassLabel = label;
            connect(slider, &QSlider::valueChanged, this, [this, slider] { tbOut3LpFreqChange(slider); });
            connect(list, &QComboBox::currentIndexChanged, this, [this, list] { cbOut3LpTypeChange(list); });
        } else {
            ch->highPassLabel = label;
            connect(slider, &QSlider::valueChanged, this, [this, slider] { tbInAHpFreqChange(slider); });
            connect(list, &QComboBox::currentIndexChanged, this, [this, list] { cbInAHpTypeChange(list); });
        }
    };
    // The high-pass column goes left of the low-pass one, and both sit right of the plot.
    if (ch->hasHighPass)
        addFilter(false);
    if (ch->hasLowPass)
        addFilter(true);

    // The plot row takes the spare height, and the editor sits below it at its fixed height.
    auto *layout = new QVBoxLayout(container);
    layout->addLayout(top, 1);
    layout->addWidget(editor);

    // Mouse events reach the drag controller through the handlers below; modifiers are dropped.
    connect(plot, &LMyFFTDraw::OnMouseDown, this,
            [this](LMyFFTDraw *p, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                fftInADrawMouseDown(p, b, x, y);
            });
    connect(plot, &LMyFFTDraw::OnMouseMove, this,
            [this](LMyFFTDraw *p, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                fftInADrawMouseMove(p, x, y);
            });
    connect(plot, &LMyFFTDraw::OnMouseUp, this,
            [this](LMyFFTDraw *p, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { fftInADrawMouseUp(p); });
    connect(editor, &TMyPEQHpLp::OnChange, this, &LEqEditing::peqInAPeqChange);
    // This pointer, taken before the unique_ptr moves into m_channels, stays valid because the
    // object itself does not move; the lambdas below rely on that.
    Channel *raw = ch.get();
    connect(ch->drag, &EqDragController::BandDragged, this,
            [this, raw](int band, double hz, double db) { BandDragged(*raw, band, hz, db); });
    connect(ch->drag, &EqDragController::CutFilterDragged, this, [raw](int slot, int freqIndex) {
        // Any slot other than the low-pass slot is taken as the high-pass filter.
        const bool lowPass = slot == EqDragController::kLowPassSlot;
        if (auto *slider = qobject_cast<LMyTrackBar *>(FindNamed(raw->container, SliderName(raw->tag, lowPass))))
            slider->setValue(freqIndex);  // the slider's change handling does the rest
    });

    // Stored before ApplyLanguage, because it finds channels only through m_channels; it relabels
    // every built channel, and RefreshChannel then loads the model's values.
    m_channels[std::size_t(tag)] = std::move(ch);
    ApplyLanguage();
    RefreshChannel(*raw);
}

void LEqEditing::ApplyLanguage()
{
    using fx4::LWords;
    using fx4::text::ParamName;
    //% "EQ"
    const QString eq = qtTrId("30396");
    // Five column headings: the EQ heading, then frequency, Q, gain and type.
    QStringList headings = {eq};
    const char *headingIds[] = {
        //% "Frequency"
        QT_TRID_NOOP("30397"),
        //% "Q"
        QT_TRID_NOOP("30398"),
        //% "Gain"
        QT_TRID_NOOP("30399"),
        //% "Type"
        QT_TRID_NOOP("30400"),
    };
    for (const char *id : headingIds)
        headings << qtTrId(id);
    // Type names for the band rows and for the cut-filter lists, in type-code order.
    QStringList bandTypes, cutTypes;
    for (unsigned t = 0; t < unsigned(fx4::kBandTypes); ++t)
        bandTypes << fx4::text::BandTypeText(t, LWords::Current);
    for (unsigned t = 0; t < unsigned(fx4::kCutFilterTypes); ++t)
        cutTypes << fx4::text::FilterTypeText(t, LWords::Current);
    //% "ByPass"
    const QString bypass = qtTrId("30401");
    //% "response"
    const QString response = qtTrId("30369");
    //% "EQ band %1 bypass"
    const QString bypassName = qtTrId("30364");
    //% "High Pass"
    const QString highPass = qtTrId("30402");
    //% "Low Pass"
    const QString lowPass = qtTrId("30403");
    //% "value"
    const QString value = qtTrId("30370");
    //% "%1 %2"
    const auto join = [](const QString &a, const QString &b) { return qtTrId("30376").arg(a, b); };
    for (int tag = 0; tag < int(m_channels.size()); ++tag) {
        Channel *ch = ChannelByTag(tag);
        if (!ch)
            continue;
        // A channel without a first-band gain entry in the parameter table is left unlabelled;
        // that entry also gives the channel's name.
        const fx4::LParam *firstBand = fx4::CarriedBy(fx4::code::Peq, tag, 0, fx4::LField::Gain);
        if (!firstBand)
            continue;
        const QString channel = fx4::text::ChannelName(firstBand->channel, LWords::Current);
        ch->editor->SetCaptions(headings, bandTypes, bypass);
        //% "equaliser"
        ch->editor->setAccessibleName(join(channel, qtTrId("30678")));
        ch->plot->setAccessibleName(join(channel, response));
        // Each band's fields are named by the parameter table; the ranges are the fields' own.
        for (int b = 0; b < ch->bands; ++b) {
            // Looks up band b's entry for one field.
            auto field = [&](fx4::LField f) -> const fx4::LParam & {
                return *fx4::CarriedBy(fx4::code::Peq, tag, b, f);
            };
            const fx4::LParam &freq = field(fx4::LField::Freq), &q = field(fx4::LField::Q);
            const fx4::LParam &gain = field(fx4::LField::Gain), &type = field(fx4::LField::Type);
            // Tooltip of the form "name (min to max)", with both ends written as the field's own
            // value texts.
            auto tip = [](const fx4::LParam &p) {
                //% "%1 (%2 to %3)"
                return qtTrId("30375").arg(ParamName(p, LWords::Current),
                                           fx4::text::ValueText(p, p.min, LWords::Current),
                                           fx4::text::ValueText(p, p.max, LWords::Current));
            };
            ch->editor->FreqEdit(b)->setAccessibleName(ParamName(freq, LWords::Current));
            fx4::ui::NameUpDown(ch->editor->FreqUpDown(b), ParamName(freq, LWords::Current));
            ch->editor->QEdit(b)->setAccessibleName(ParamName(q, LWords::Current));
            fx4::ui::NameUpDown(ch->editor->QUpDown(b), ParamName(q, LWords::Current));
            ch->editor->GainEdit(b)->setAccessibleName(ParamName(gain, LWords::Current));
            fx4::ui::NameUpDown(ch->editor->GainUpDown(b), ParamName(gain, LWords::Current));
            ch->editor->TypeBox(b)->setAccessibleName(ParamName(type, LWords::Current));
            // Bypass boxes are numbered from 1, so band 0 reads as band 1.
            ch->editor->BypassBox(b)->setAccessibleName(join(channel, bypassName.arg(b + 1)));
            ch->editor->FreqEdit(b)->setToolTip(tip(freq));
            ch->editor->QEdit(b)->setToolTip(tip(q));
            ch->editor->GainEdit(b)->setToolTip(tip(gain));
            ch->editor->TypeBox(b)->setToolTip(ParamName(type, LWords::Current));
            ch->editor->BypassBox(b)->setToolTip(ch->editor->BypassBox(b)->accessibleName());
        }
        // Goes over the cut-filter columns this channel has; their widgets are found by name.
        for (const bool low : {false, true}) {
            if (low ? !ch->hasLowPass : !ch->hasHighPass)
                continue;
            QLabel *label = low ? ch->lowPassLabel : ch->highPassLabel;
            if (label)
                label->setText(low ? lowPass : highPass);
            auto *slider = FindNamed(ch->container, SliderName(tag, low));
            auto *list = qobject_cast<QComboBox *>(FindNamed(ch->container, TypeListName(tag, low)));
            // A slider or list whose name has no parameter entry keeps its old texts.
            const fx4::LParam *freq = slider ? fx4::ParameterOfControl(slider->objectName().toStdString()) : nullptr;
            const fx4::LParam *type = list ? fx4::ParameterOfControl(list->objectName().toStdString()) : nullptr;
            if (freq) {
                slider->setAccessibleName(ParamName(*freq, LWords::Current));
                slider->setToolTip(fx4::text::RangeTip(*freq, LWords::Current));
                if (auto *edit = FindNamed(ch->container, EditName(tag, low)))
                    edit->setAccessibleName(join(slider->accessibleName(), value));
            }
            if (type) {
                list->setAccessibleName(ParamName(*type, LWords::Current));
                list->setToolTip(list->accessibleName());
                // Signals are held while the items are renamed, so relabelling triggers no
                // handler.
                const QSignalBlocker block(list);
                // Stops at the shorter of the list and the type names.
                for (int i = 0; i < list->count() && i < cutTypes.size(); ++i)
                    list->setItemText(i, cutTypes[i]);
            }
        }
    }
}

// Skips tags whose channel is not built or whose widgets are gone.
void LEqEditing::RefreshAll()
{
    for (int tag = 0; tag < int(m_channels.size()); ++tag)
        if (Channel *ch = ChannelByTag(tag))
            RefreshChannel(*ch);
}

void LEqEditing::RefreshChannel(Channel &ch)
{
    // The controls' own change events are ignored while they take the model's values.
    const bool wasRefreshing = m_refreshing;
    // The previous flag is restored at the end, so a refresh run inside another does not end the
    // outer one early.
    m_refreshing = true;
    for (int b = 0; b < ch.bands; ++b) {
        const LBand band = m_model.Band(ch.tag, b);
        // Values out of range are clamped, and an unknown band type shows as type 0.
        ch.editor->SetFreqValue(b, fx4::FreqIndexToHz(fx4::ClampFreqIndex(band.freq)));
        ch.editor->SetGainValue(b, fx4::GainIndexToDb(std::clamp<int>(band.gain, fx4::kGainIndexMin,
                                                                      fx4::kGainIndexMax)));
        ch.editor->SetQValue(b, std::min<int>(band.q, fx4::kQIndexMax));
        ch.editor->SetTypeValue(b, band.type < fx4::kBandTypes ? band.type : 0);
        // The bands the unit was last sent bypassed (an undo or a redo may put one back).
        ch.editor->SetBypassValue(b, m_model.BandBypassed(ch.tag, b));
        // Records the row as loaded, so an editor event that leaves it unchanged sends nothing.
        ch.shown[std::size_t(b)] = fx4::RawBandFromEditor(*ch.editor, b);
    }
    // Clamps the frequency index and maps unknown types to 0, then sets the slider, text and list
    // (whose handlers return during a refresh) and places the filter on the plot.
    auto showFilter = [&](bool lowPass, int type, int freqIndex) {
        freqIndex = fx4::ClampFreqIndex(freqIndex);
        if (type >= fx4::kCutFilterTypes)
            type = 0;
        const double hz = fx4::FreqIndexToHz(freqIndex);
        if (auto *slider = qobject_cast<LMyTrackBar *>(FindNamed(ch.container, SliderName(ch.tag, lowPass))))
            slider->setValue(freqIndex);
        if (auto *edit = qobject_cast<QLineEdit *>(FindNamed(ch.container, EditName(ch.tag, lowPass))))
            edit->setText(lowPass ? fx4::LowPassFrequencyText(hz) : fx4::HighPassFrequencyText(hz));
        if (auto *list = qobject_cast<QComboBox *>(FindNamed(ch.container, TypeListName(ch.tag, lowPass))))
            list->setCurrentIndex(type);
        ch.set.PlaceCutFilter(lowPass ? fx4::CutFilterKind::LowPass : fx4::CutFilterKind::HighPass, type, hz);
    };
    // The model's "low cut" is the plot's high-pass filter, its "high cut" the low-pass one.
    if (ch.hasHighPass)
        showFilter(false, m_model.LowCutType(ch.tag), m_model.LowCutFreq(ch.tag));
    if (ch.hasLowPass)
        showFilter(true, m_model.HighCutType(ch.tag), m_model.HighCutFreq(ch.tag));
    fx4::RefreshBands(ch.set, *ch.editor);  // places every band, totals and draws
    m_refreshing = wasRefreshing;
}

// Events from a plot with no live channel are dropped.
void LEqEditing::fftInADrawMouseDown(LMyFFTDraw *sender, Qt::MouseButton button, int x, int y)
{
    if (Channel *ch = ChannelOf(sender))
        ch->drag->MouseDown(button, x, y);
}

void LEqEditing::fftInADrawMouseMove(LMyFFTDraw *sender, int x, int y)
{
    if (Channel *ch = ChannelOf(sender))
        ch->drag->MouseMove(x, y);
}

void LEqEditing::fftInADrawMouseUp(LMyFFTDraw *sender)
{
    if (Channel *ch = ChannelOf(sender))
        ch->drag->MouseUp();
}

int LEqEditing::SelectedSlot(int tag) const
{
    const Channel *ch = ChannelByTag(tag);
    // Gives -1 when the tag has no channel.
    return ch ? ch->drag->Selected() : -1;
}

void LEqEditing::SendBand(Channel &ch, int band)
{
    const fx4::RawBand raw = fx4::RawBandFromEditor(*ch.editor, band);
    // Remembered as shown, so a later editor event with this same row sends nothing.
    ch.shown[std::size_t(band)] = raw;
    // The command itself sends a bypassed band as 0 dB "Peak"; the model keeps the real values.
    m_model.SetPeqBand(ch.group, ch.index, uint8_t(band), uint8_t(raw.gainCode), uint16_t(raw.freqIndex),
                       uint8_t(raw.qCode), uint8_t(raw.type), raw.bypass);
}

void LEqEditing::BandDragged(Channel &ch, int band, double hz, double db)
{
    // The editor's own change events are not handled here: the drag places the band itself (a
    // bypassed band keeps its type at 0 dB) and sends one command per move.
    m_dragging = true;
    ch.editor->SetFreqValue(band, hz);
    ch.editor->SetGainValue(band, db);
    m_dragging = false;
    ch.set.PlaceBand(band, fx4::BandFromEditor(*ch.editor, band), fx4::BypassPlacement::ZeroGainOwnType);
    ch.set.TotalAndDraw();
    SendBand(ch, band);
}

void LEqEditing::peqInAPeqChange(TMyPEQHpLp *sender)
{
    Channel *ch = ChannelOf(sender);
    // Ignored for an unknown channel, and also while the caller updates controls, a refresh runs
    // or a drag moves the band.
    if (!ch || m_updating || m_refreshing || m_dragging)
        return;
    // Takes the editor's current row; rows beyond the channel's band count are ignored.
    const int row = sender->GetNowIndex();
    if (row < 0 || row >= ch->bands)
        return;
    // Leaving a cell, pressing Enter or an arrow at its end can raise the event with the row as it
    // was: nothing to draw or send.
    const auto &last = ch->shown[std::size_t(row)];
    const fx4::RawBand now = fx4::RawBandFromEditor(*ch->editor, row);
    // Compares all five fields with what was last shown; a row that was never shown always goes
    // on.
    if (last && last->gainCode == now.gainCode && last->freqIndex == now.freqIndex && last->qCode == now.qCode
        && last->type == now.type && last->bypass == now.bypass)
        return;
    fx4::ApplyEditorRow(ch->set, *ch->editor, row);  // a bypassed band flat; totals and draws
    SendBand(*ch, row);
}

// Places the filter on the plot, writes it to the model and redraws; a low-pass change goes to the
// model's high cut, and a high-pass change to its low cut.
void LEqEditing::ApplyCutFilter(Channel &ch, bool lowPass, int type, int freqIndex)
{
    const double hz = fx4::FreqIndexToHz(freqIndex);
    ch.set.PlaceCutFilter(lowPass ? fx4::CutFilterKind::LowPass : fx4::CutFilterKind::HighPass, type, hz);
    if (lowPass)
        m_model.SetHighCut(ch.group, ch.index, uint8_t(type), uint16_t(freqIndex));
    else
        m_model.SetLowCut(ch.group, ch.index, uint8_t(type), uint16_t(freqIndex));
    ch.set.TotalAndDraw();
}

void LEqEditing::SliderChanged(LMyTrackBar *sender, bool lowPass)
{
    Channel *ch = ChannelOf(sender);
    // Ignored for an unknown channel, while controls are being updated or refreshed, or for a
    // filter the channel does not have.
    if (!ch || m_updating || m_refreshing || (lowPass ? !ch->hasLowPass : !ch->hasHighPass))
        return;
    const int freqIndex = fx4::ClampFreqIndex(sender->value());
    // The slider moves only the frequency; the type comes from the model, and an out-of-range type
    // is sent as 0.
    const int type = lowPass ? m_model.HighCutType(ch->tag) : m_model.LowCutType(ch->tag);
    const double hz = fx4::FreqIndexToHz(freqIndex);
    if (auto *edit = qobject_cast<QLineEdit *>(FindNamed(ch->container, EditName(ch->tag, lowPass))))
        edit->setText(lowPass ? fx4::LowPassFrequencyText(hz) : fx4::HighPassFrequencyText(hz));
    ApplyCutFilter(*ch, lowPass, type < fx4::kCutFilterTypes ? type : 0, freqIndex);
}

void LEqEditing::TypeListChanged(QComboBox *sender, bool lowPass)
{
    Channel *ch = ChannelOf(sender);
    // Ignored during a refresh, when no item is current (index -1), or for a filter the channel
    // does not have; the frequency is the model's, clamped.
    if (!ch || m_refreshing || sender->currentIndex() < 0 || (lowPass ? !ch->hasLowPass : !ch->hasHighPass))
        return;
    const int freqIndex =
        fx4::ClampFreqIndex(lowPass ? m_model.HighCutFreq(ch->tag) : m_model.LowCutFreq(ch->tag));
    ApplyCutFilter(*ch, lowPass, sender->currentIndex(), freqIndex);
}

// These four handlers serve both inputs and outputs; each one fixes only the filter side.
void LEqEditing::tbInAHpFreqChange(LMyTrackBar *sender)
{
    SliderChanged(sender, false);
}

void LEqEditing::tbOut3LpFreqChange(LMyTrackBar *sender)
{
    SliderChanged(sender, true);
}

void LEqEditing::cbInAHpTypeChange(QComboBox *sender)
{
    TypeListChanged(sender, false);
}

void LEqEditing::cbOut3LpTypeChange(QComboBox *sender)
{
    TypeListChanged(sender, true);
}
