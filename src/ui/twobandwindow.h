// TwoBandWindow: the window shared by the music enhancer (BBE) and the microphone exciter: two
// bands of frequency and gain sliders (with hidden extras), two reference buttons that set both
// bands at once, and a row of mode buttons. The two windows differ only in their description,
// their texts and how a band goes into the model and out to the unit.
#pragma once

#include <QDialog>

#include <vector>

class QAbstractButton;
class QSlider;

class TwoBandWindow : public QDialog {
    Q_OBJECT
public:
    bool LoadingValues() const { return loadingValues; }
    // Captions, accessible names and tooltips in the installed language (also on QEvent::LanguageChange).
    virtual void ApplyLanguage();

    // The description of a window.
    // One slider of a band with its text box; hidden sliders are in the window but never shown.
    struct SliderSpec {
        const char *slider = nullptr;
        const char *edit = nullptr;
        int tag = 0;
        int initial = 0;
        bool hidden = false;
        bool sends = true;  // a slider in no command only shows its text
        // A range of its own; otherwise the parameter table's range for the slider's name.
        int min = 0, max = 0;
        bool ownRange = false;
    };
    struct BandSpec {
        const char *box;
        const char *freqLabel;
        const char *gainLabel;
        std::vector<SliderSpec> sliders;
    };
    struct ModeSpec {
        const char *name;
        int tag;
    };
    // A caption of the string table for a control of the window.
    struct Caption {
        const char *name;
        const char *id;
    };
    struct Design {
        const char *objectName;
        const char *titleId;
        BandSpec bands[2];
        const char *expertButton;
        const char *cantoraButton;
        std::vector<ModeSpec> modes;
        int initialMode;
        std::vector<Caption> captions;
    };

protected:

    TwoBandWindow(const Design &design, QWidget *parent);
    // Builds the window; subclasses call it at the end of their constructor (their hooks are
    // ready then).
    void Build();
    // Controls a window adds after its mode buttons.
    virtual void ExtendModeRow(class QBoxLayout *) {}

    // --- hooks ---
    // The text of a slider that moved (band 0 or 1).
    virtual void ShowText(QSlider *slider, int band) = 0;
    // Stores band 0 or 1 in the model and sends it.
    virtual void SendBand(int band, bool noMerge) = 0;
    // A mode button was chosen by the user (its Tag).
    virtual void ModeChosen(int tag) = 0;

    QSlider *Slider(const char *name) const;
    int Position(const char *name) const;
    // A slider moved: its text, then unless values are being loaded (or the slider is in no
    // command) the band goes out.
    void SliderChanged(QSlider *slider, int band, bool sends = true);
    // Sets the sliders without sending, then sends both bands, unmerged.
    void ApplyReference(const std::vector<std::pair<const char *, int>> &positions);
    // Sets the sliders and checks the mode button of this Tag without sending.
    void ShowValues(const std::vector<std::pair<const char *, int>> &positions, int modeTag);
    void changeEvent(QEvent *e) override;

    bool loadingValues = false;

private:
    int BandOf(const QSlider *slider) const;

    Design m_design;
};
