// TfmExciter: the microphone exciter window: low and high bands, reference values and on/off.
#pragma once

#include "twobandwindow.h"

#include <cstdint>
#include <functional>

class LUnitControl;
class QAbstractButton;
class QSlider;

class TfmExciter : public TwoBandWindow {
    Q_OBJECT
public:
    // What the main window offers this window: store and send one band (2 low, 3 high), store and
    // send the on/off state.
    struct Operations {
        std::function<void(uint16_t freq, uint8_t gain, uint8_t band, bool noMerge)> storeBand;
        std::function<void(uint8_t state)> setState;
    };

    explicit TfmExciter(QWidget *parent = nullptr);

    void SetOperations(Operations ops) { m_ops = std::move(ops); }
    // Fills the sliders and the on/off buttons from the model; sends nothing.
    void ShowUnitModel(const LUnitControl &model);

    // Handlers.
    void tbExciterLowFreqChange(QSlider *sender);   // the low band's sliders
    void tbExciterHighFreqChange(QSlider *sender);  // the high band's sliders
    void bnMicExpertClick();
    void bnMicCantoraClick();
    void rbExciterOffClick(QAbstractButton *sender);

protected:
    void ShowText(QSlider *slider, int band) override;
    void SendBand(int band, bool noMerge) override;
    void ModeChosen(int tag) override;

private:
    Operations m_ops;
};
