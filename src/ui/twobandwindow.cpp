// TwoBandWindow: layout of the two bands, the reference buttons and the mode row, the slider
// handling around loadingValues, and filling from values without sending.
#include "twobandwindow.h"

#include "effectwidgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace fx4::effect;

// Only copies the design and sets the object name and modality; no widget exists until Build runs.
// Build cannot run here, because virtual calls made from this base constructor would not reach a
// subclass's ShowText, SendBand or ExtendModeRow.
TwoBandWindow::TwoBandWindow(const Design &design, QWidget *parent) : QDialog(parent), m_design(design)
{
    setObjectName(QString::fromLatin1(design.objectName));
    setModal(true);
}

void TwoBandWindow::Build()
{
    auto *top = new QVBoxLayout(this);
    // Each band becomes a group box with a grid: the slider goes in column 1 and its text box in
    // column 2, one row per SliderSpec. The frequency and gain labels fill column 0 of rows 0 and
    // 1, so they face the band's first two sliders.
    for (int b = 0; b < 2; ++b) {
        const BandSpec &band = m_design.bands[b];
        auto *g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(band.box));
        auto *grid = new QGridLayout(g);
        grid->setColumnMinimumWidth(0, 120);  // both bands' sliders line up in either language
        grid->addWidget(MakeLabel(g, QString::fromLatin1(band.freqLabel), QString()), 0, 0);
        grid->addWidget(MakeLabel(g, QString::fromLatin1(band.gainLabel), QString()), 1, 0);
        int row = 0;
        for (const SliderSpec &s : band.sliders) {
            const QString name = QString::fromLatin1(s.slider);
            QSlider *slider = s.ownRange ? MakeSlider(g, name, s.tag, s.min, s.max, s.initial)
                                         : MakeParamSlider(g, name, s.tag, s.initial);
            QLineEdit *edit = MakeText(g, QString::fromLatin1(s.edit));
            grid->addWidget(slider, row, 1);
            grid->addWidget(edit, row, 2);
            // A hidden slider still takes its row and keeps its connection, so setting it by name
            // through ApplyReference or ShowValues updates its text like any other slider.
            if (s.hidden) {
                slider->hide();
                edit->hide();
            }
            ++row;
            // The lambda captures the band index and the spec's sends flag by value, so
            // SliderChanged never has to look the slider up. valueChanged also fires for setValue
            // calls made in code, which is why loadingValues guards sending.
            connect(slider, &QSlider::valueChanged, this,
                    [this, slider, b, sends = s.sends] { SliderChanged(slider, b, sends); });
        }
        top->addWidget(g);
    }

    auto *row = new QHBoxLayout;
    for (const char *name : {m_design.expertButton, m_design.cantoraButton}) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
    }
    row->addSpacing(16);
    // The group makes the mode buttons exclusive and maps each one to its tag as its id, which is
    // how the initial button is found below.
    auto *group = new QButtonGroup(this);
    for (const ModeSpec &m : m_design.modes) {
        auto *rb = new QRadioButton(this);
        rb->setObjectName(QString::fromLatin1(m.name));
        rb->setProperty("Tag", m.tag);
        group->addButton(rb, m.tag);
        // toggled fires on the button turning off as well as on the one turning on; reacting only
        // to the on side gives one ModeChosen per click and none while values are loaded.
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            if (on && !loadingValues)
                ModeChosen(TagOf(rb));
        });
        row->addWidget(rb);
    }
    // The subclass's controls land after the mode buttons and before the trailing stretch.
    ExtendModeRow(row);
    row->addStretch();
    top->addLayout(row);

    // Initial texts and mode without sending.
    loadingValues = true;
    // Texts are filled explicitly because each slider got its initial value before its
    // valueChanged connection existed, so no SliderChanged ever ran for it.
    for (int b = 0; b < 2; ++b) {
        for (const SliderSpec &s : m_design.bands[b].sliders)
            ShowText(Slider(s.slider), b);
    }
    // button() returns null when no mode has initialMode as its tag, and then no button starts
    // checked. Checking under loadingValues keeps ModeChosen from firing.
    if (QAbstractButton *initial = group->button(m_design.initialMode))
        initial->setChecked(true);
    loadingValues = false;
    // Runs after every child exists, because ApplyLanguage finds the captioned controls by object
    // name.
    ApplyLanguage();
    // With a fixed size constraint the dialog takes its layout's size hint, and the user cannot
    // resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// findChild searches all descendants by object name and returns null when none matches.
QSlider *TwoBandWindow::Slider(const char *name) const
{
    return findChild<QSlider *>(QString::fromLatin1(name));
}

// A missing slider reads as 0, so a caller cannot tell it apart from a slider standing at 0.
int TwoBandWindow::Position(const char *name) const
{
    const QSlider *s = Slider(name);
    return s ? s->value() : 0;
}

void TwoBandWindow::SliderChanged(QSlider *slider, int band, bool sends)
{
    // The text is updated even while loading, so values set by ShowValues or ApplyReference appear
    // in the text boxes; only the send is held back.
    ShowText(slider, band);
    if (!loadingValues && sends)
        SendBand(band, false);
}

void TwoBandWindow::ApplyReference(const std::vector<std::pair<const char *, int>> &positions)
{
    // Each setValue fires SliderChanged, which would otherwise send a band per slider. Holding the
    // flag lets each band go out once afterwards, band 0 then band 1, both with noMerge true.
    // Names that match no slider are skipped silently.
    loadingValues = true;
    for (const auto &[name, value] : positions) {
        if (QSlider *s = Slider(name))
            s->setValue(value);
    }
    loadingValues = false;
    SendBand(0, true);
    SendBand(1, true);
}

void TwoBandWindow::ShowValues(const std::vector<std::pair<const char *, int>> &positions, int modeTag)
{
    // The flag covers both the sliders and the radio check, so neither SliderChanged nor the
    // toggled handler reaches SendBand or ModeChosen.
    loadingValues = true;
    for (const auto &[name, value] : positions) {
        if (QSlider *s = Slider(name))
            s->setValue(value);
    }
    // The buttons are disabled while one is checked, as the unit's own software does.
    QList<QRadioButton *> radios;
    for (const ModeSpec &m : m_design.modes) {
        if (auto *rb = findChild<QRadioButton *>(QString::fromLatin1(m.name)))
            radios << rb;
    }
    for (QRadioButton *rb : std::as_const(radios))
        rb->setEnabled(false);
    // If no button has modeTag, the previous check stays. If several share it, the exclusive group
    // leaves the last one checked.
    for (QRadioButton *rb : std::as_const(radios)) {
        if (TagOf(rb) == modeTag)
            rb->setChecked(true);
    }
    for (QRadioButton *rb : std::as_const(radios))
        rb->setEnabled(true);
    loadingValues = false;
}

void TwoBandWindow::changeEvent(QEvent *e)
{
    // LanguageChange arrives when a translator is installed or removed. The captions are re-read
    // before the base class handles the event.
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TwoBandWindow::ApplyLanguage()
{
    setWindowTitle(qtTrId(m_design.titleId));
    setAccessibleName(windowTitle());
    // Each caption is tried as a button first, then as a label of the same name; a caption that
    // names neither is skipped.
    for (const Caption &c : m_design.captions) {
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(c.name)))
            b->setText(qtTrId(c.id));
        else if (auto *l = findChild<QLabel *>(QString::fromLatin1(c.name)))
            l->setText(qtTrId(c.id));
    }
    NameParameterSliders(this);
}
