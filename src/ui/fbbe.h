// TfmBbe: the music enhancer window: peak and high-shelf bands, reference values and the mode.
#pragma once

#include "twobandwindow.h"

#include <cstdint>
#include <functional>

class LUnitControl;
class QAbstractButton;
class QSlider;

class TfmBbe : public TwoBandWindow {
    Q_OBJECT
public:
    // What the main window offers this window: store and send one band, store and send the mode,
    // show an information message.
    struct Operations {
        std::function<void(uint8_t gain, uint16_t freq, uint8_t width, uint8_t band, bool noMerge)> storeBand;
        std::function<void(uint8_t mode)> setMode;
        std::function<void(const QString &text)> message;
    };

    explicit TfmBbe(QWidget *parent = nullptr);

    void SetOperations(Operations ops) { m_ops = std::move(ops); }
    // Fills the sliders and the mode buttons from the model; sends nothing.
    void ShowUnitModel(const LUnitControl &model);
    void ApplyLanguage() override;

    // Handlers.
    void tbBbePeakFreqChange(QSlider *sender);     // the peak band's sliders
    void tbBbeHiShelfFreqChange(QSlider *sender);  // the high-shelf band's sliders
    void bnExpertClick();
    void bnCantoraClick();
    void rbBbeOffClick(QAbstractButton *sender);   // the three mode buttons
    void sbBbeAutoClick();

protected:
    void ShowText(QSlider *slider, int band) override;
    void SendBand(int band, bool noMerge) override;
    void ModeChosen(int tag) override;
    void ExtendModeRow(QBoxLayout *row) override;

private:
    Operations m_ops;
};
