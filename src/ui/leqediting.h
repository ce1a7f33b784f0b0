// Graphical equaliser editing on the main window's channel pages: plot, band editor, filter sliders and type lists bound to the model.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "responseset.h"

class LUnitControl;
class LMyFFTDraw;
class TMyPEQHpLp;
class LMyTrackBar;
class QComboBox;
class QLineEdit;
class QWidget;
class EqDragController;

// Builds the response plot, band editor and high/low-pass controls of the channels with an equaliser
// (tags 0, 1, 2, 3, 4, 6) into containers the window provides, and binds them: every change is drawn,
// stored in the unit model and sent at once through the model's setters. While the window applies a
// whole parameter image (updatingControls set) the band-editor and slider handlers do nothing and the
// others send nothing.
class LEqEditing : public QObject {
    Q_OBJECT
public:
    LEqEditing(LUnitControl &model, const bool &updatingControls, QObject *parent = nullptr);
    ~LEqEditing() override;

    // Builds the plot, band editor and filter controls of channel `tag` (0, 1, 2, 3, 4, 6) into
    // `container` (gives it a layout) and binds them. Object names as the window knows them
    // (fftInADraw, peqInAPeq, tbInAHpFreq, edInAHpFreq, cbInAHpType, ..., cbOut3LpType), Tag per channel.
    void BuildChannel(int tag, QWidget *container);
    // After a whole parameter image: editors, sliders, lists and all curves from the model.
    void RefreshAll();
    // Captions, accessible names and tooltips of the controls built here, in the installed language.
    void ApplyLanguage();

    // Control names of a channel.
    static QString PlotName(int tag);
    static QString EditorName(int tag);
    static QString SliderName(int tag, bool lowPass);
    static QString EditName(int tag, bool lowPass);
    static QString TypeListName(int tag, bool lowPass);

    // The handlers, one per kind of control; the channel comes from the sender's Tag.
    void fftInADrawMouseDown(LMyFFTDraw *sender, Qt::MouseButton button, int x, int y);
    void fftInADrawMouseMove(LMyFFTDraw *sender, int x, int y);
    void fftInADrawMouseUp(LMyFFTDraw *sender);
    void peqInAPeqChange(TMyPEQHpLp *sender);
    void tbInAHpFreqChange(LMyTrackBar *sender);
    void tbOut3LpFreqChange(LMyTrackBar *sender);
    void cbInAHpTypeChange(QComboBox *sender);
    void cbOut3LpTypeChange(QComboBox *sender);

    // The response set of a channel (nullptr for a tag not built) and its selected marker slot.
    const fx4::ResponseSet *Responses(int tag) const;
    int SelectedSlot(int tag) const;

private:
    struct Channel;
    Channel *ChannelOf(QObject *control) const;
    Channel *ChannelByTag(int tag) const;
    void BandDragged(Channel &ch, int band, double hz, double db);
    void SendBand(Channel &ch, int band);
    void SliderChanged(LMyTrackBar *sender, bool lowPass);
    void TypeListChanged(QComboBox *sender, bool lowPass);
    void ApplyCutFilter(Channel &ch, bool lowPass, int type, int freqIndex);
    void RefreshChannel(Channel &ch);

    LUnitControl &m_model;
    const bool &m_updating;
    bool m_refreshing = false;
    bool m_dragging = false;
    std::array<std::unique_ptr<Channel>, 7> m_channels;
};
