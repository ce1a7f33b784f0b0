// Equaliser pages through LEqEditing: control names, drags with the real plots, editor, sliders and type lists to model and commands.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "codes.h"
#include "leqediting.h"
#include "lmyfftdraw.h"
#include "lmytrackbar.h"
#include "lunitcontrol.h"
#include "lupdown.h"
#include "mypeqhplp.h"
#include "valuegrids.h"

namespace {

struct Sent {
    uint8_t code;
    Bytes data;
    bool noMerge;
};

// A host window with the six channel pages side by side in one widget, the model and a command recorder.
class EqEditing : public ::testing::Test {
protected:
    static constexpr int kTags[] = {0, 1, 2, 3, 4, 6};

    void SetUp() override
    {
        model.SetUpdatingFlag(&updating);
        model.SetSender([this](const LCmd &cmd, bool noMerge) { sent.push_back({cmd.code, cmd.data, noMerge}); });
        for (int tag : kTags) {
            auto *page = new QWidget(&host);
            page->setObjectName(QStringLiteral("page%1").arg(tag));
            eq.BuildChannel(tag, page);
            page->resize(760, 520);
        }
        host.resize(800, 600);
        host.show();
        for (int tag : kTags)
            host.findChild<QWidget *>(QStringLiteral("page%1").arg(tag))->resize(760, 520);
        sent.clear();
    }

    template <class T> T *Get(const QString &name) const
    {
        T *w = host.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    LMyFFTDraw *Plot(int tag) const { return Get<LMyFFTDraw>(LEqEditing::PlotName(tag)); }
    TMyPEQHpLp *Editor(int tag) const { return Get<TMyPEQHpLp>(LEqEditing::EditorName(tag)); }

    // Control coordinates of a marker.
    static QPoint At(const LMyFFTDraw *plot, int slot)
    {
        return QPoint(plot->PlotLeft(), plot->PlotTop()) + plot->GetBlockPos(slot);
    }
    // The frequency index a pointer at control x stands for, from the plot's axis (15 Hz .. 24 kHz
    // over grid points 1100..4096 on a log10 scale up to 24 kHz) and the 30-per-octave index rule.
    static int IndexAtPixel(const LMyFFTDraw *plot, int x)
    {
        const double gridX = 1100.0 + double(x - plot->PlotLeft()) / plot->GetPlotWidth() * (4096.0 - 1100.0);
        const double hz = std::pow(10.0, std::log10(24000.0) * gridX / 4096.0);
        const double exact = 170.0 + 30.0 * std::log2(hz / 1000.0);
        const double whole = std::floor(exact);
        return int(whole) + (exact - whole > 0.5 ? 1 : 0);
    }
    // A pixel column whose pointer frequency snaps to the index.
    static int PixelForIndex(const LMyFFTDraw *plot, int index)
    {
        for (int x = plot->PlotLeft(); x < plot->PlotLeft() + plot->GetPlotWidth(); ++x)
            if (IndexAtPixel(plot, x) == index)
                return x;
        ADD_FAILURE() << "no pixel for index " << index;
        return 0;
    }
    const Sent *Last(uint8_t code) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }
    int Count(uint8_t code) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [code](const Sent &s) { return s.code == code; }));
    }
    static bool Flat(const fx4::ResponseCurve &c)
    {
        for (double v : c.Magnitude())
            if (std::fabs(v) > 1e-9)
                return false;
        return true;
    }

    bool updating = false;
    LUnitControl model;
    std::vector<Sent> sent;
    QWidget host;
    LEqEditing eq{model, updating};
};

}  // namespace

TEST_F(EqEditing, BuildsEveryChannelsControlsByName)
{
    struct Case {
        int tag;
        const char *plot, *editor, *hpSlider, *hpEdit, *hpType, *lpSlider;
        int bands;
    };
    const Case cases[] = {
        {0, "fftInADraw", "peqInAPeq", "tbInAHpFreq", "edInAHpFreq", "cbInAHpType", nullptr, 9},
        {1, "fftInBDraw", "peqInBPeq", "tbInBHpFreq", "edInBHpFreq", "cbInBHpType", nullptr, 6},
        {2, "fftOut1Draw", "peqOut1Peq", nullptr, nullptr, nullptr, nullptr, 5},
        {3, "fftOut2Draw", "peqOut2Peq", nullptr, nullptr, nullptr, nullptr, 4},
        {4, "fftOut3Draw", "peqOut3Peq", "tbOut3HpFreq", "edOut3HpFreq", "cbOut3HpType", "tbOut3LpFreq", 4},
        {6, "fftOut5Draw", "peqOut5Peq", nullptr, nullptr, nullptr, nullptr, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        auto *page = host.findChild<QWidget *>(QStringLiteral("page%1").arg(c.tag));
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->layout(), nullptr);
        auto *plot = page->findChild<LMyFFTDraw *>(QLatin1String(c.plot));
        auto *editor = page->findChild<TMyPEQHpLp *>(QLatin1String(c.editor));
        ASSERT_TRUE(plot && editor);
        EXPECT_EQ(plot->property("Tag").toInt(), c.tag);
        EXPECT_EQ(editor->property("Tag").toInt(), c.tag);
        EXPECT_EQ(editor->GetChannelNumber(), c.bands);
        EXPECT_EQ(plot->XMin(), 1100);
        EXPECT_EQ(plot->YMax(), 18);
        EXPECT_EQ(page->findChildren<LMyTrackBar *>().size(), (c.hpSlider ? 1 : 0) + (c.lpSlider ? 1 : 0));
        if (c.hpSlider) {
            auto *slider = page->findChild<LMyTrackBar *>(QLatin1String(c.hpSlider));
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->orientation(), Qt::Vertical);
            EXPECT_EQ(slider->minimum(), 0);
            EXPECT_EQ(slider->maximum(), 300);
            EXPECT_EQ(slider->property("Tag").toInt(), c.tag);
            EXPECT_NE(page->findChild<QLineEdit *>(QLatin1String(c.hpEdit)), nullptr);
            auto *list = page->findChild<QComboBox *>(QLatin1String(c.hpType));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 11);
            // The filter types in the window's language.
            EXPECT_EQ(list->itemText(0).trimmed(), QStringLiteral("旁通"));
            EXPECT_EQ(list->itemText(10).trimmed(), QStringLiteral("林奎茨-瑞利 -24dB"));
        }
        if (c.lpSlider) {
            EXPECT_NE(page->findChild<LMyTrackBar *>(QLatin1String(c.lpSlider)), nullptr);
            EXPECT_NE(page->findChild<QLineEdit *>(QStringLiteral("edOut3LpFreq")), nullptr);
            EXPECT_NE(page->findChild<QComboBox *>(QStringLiteral("cbOut3LpType")), nullptr);
        }
    }
    // The controls show the model's defaults: mic high-pass "Butterworth -12dB" at index 47.
    EXPECT_EQ(Get<LMyTrackBar>(QStringLiteral("tbInAHpFreq"))->value(), 47);
    EXPECT_EQ(Get<QComboBox>(QStringLiteral("cbInAHpType"))->currentIndex(), 3);
    EXPECT_EQ(Get<QComboBox>(QStringLiteral("cbOut3LpType"))->currentIndex(), model.HighCutType(fx4::ChSub));
    EXPECT_TRUE(sent.empty());
}

TEST_F(EqEditing, DraggingABandSendsItsCodesWithinTheLimits)
{
    LMyFFTDraw *plot = Plot(0);
    TMyPEQHpLp *editor = Editor(0);
    const QPoint start = At(plot, 3);
    QTest::mousePress(plot, Qt::LeftButton, {}, start);
    ASSERT_EQ(eq.SelectedSlot(0), 3);

    // To 1 kHz near +6 dB: exactly the pointer's index, whole dB.
    const int x = PixelForIndex(plot, 170);
    const int y = plot->PlotTop() + int(std::ceil(plot->GetPlotHeight() * 12.0 / 36.0));  // 12 dB below the top
    QTest::mouseMove(plot, QPoint(x, y));
    const Sent *peq = Last(fx4::code::Peq);
    ASSERT_NE(peq, nullptr);
    EXPECT_FALSE(peq->noMerge);
    // group, index, band, gain code, frequency (low, high), Q code, type, bypass
    EXPECT_EQ(peq->data, (Bytes{0, 0, 3, 24 + 2 * 6, 170, 0, 22, 0, 0}));
    EXPECT_EQ(model.Band(fx4::ChMic, 3), (LBand{36, 170, 22, 0}));
    EXPECT_DOUBLE_EQ(editor->GetGainValue(3), 6.0);
    EXPECT_NEAR(eq.Responses(0)->Total()[std::size_t(std::lround(4096 * 3 / std::log10(24000.0)))], 6.0, 0.1);

    // To the top left corner: +12 dB (not +18) at the 19.7 Hz floor (index 0).
    QTest::mouseMove(plot, QPoint(plot->PlotLeft() - 20, plot->PlotTop() + 1));
    peq = Last(fx4::code::Peq);
    EXPECT_EQ(peq->data, (Bytes{0, 0, 3, 48, 0, 0, 22, 0, 0}));
    EXPECT_NEAR(editor->GetFreqValue(3), 19.7, 0.05);
    EXPECT_DOUBLE_EQ(eq.Responses(0)->Marker(3).y, 12.0);

    // To the far right: 20160 Hz is index 300 (two bytes, low first).
    QTest::mouseMove(plot, QPoint(plot->PlotLeft() + plot->GetPlotWidth() + 20, plot->PlotTop() + plot->GetPlotHeight()));
    EXPECT_EQ(Last(fx4::code::Peq)->data, (Bytes{0, 0, 3, 0, 44, 1, 22, 0, 0}));  // -12 dB, 300 = 0x12C

    const int moves = Count(fx4::code::Peq);
    EXPECT_EQ(moves, 3);  // one command per move, nothing else
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(eq.SelectedSlot(0), -1);
    QTest::mouseMove(plot, QPoint(x, y));
    EXPECT_EQ(Count(fx4::code::Peq), moves);  // hover after release sends nothing
}

TEST_F(EqEditing, RightButtonNeverSelectsAndClearsASelection)
{
    LMyFFTDraw *plot = Plot(2);
    const QPoint band = At(plot, 1);
    QTest::mousePress(plot, Qt::RightButton, {}, band);
    EXPECT_EQ(eq.SelectedSlot(2), -1);
    QTest::mouseMove(plot, band + QPoint(30, -30));
    QTest::mousePress(plot, Qt::LeftButton, {}, band);
    EXPECT_EQ(eq.SelectedSlot(2), 1);
    QTest::mousePress(plot, Qt::RightButton, {}, band);
    EXPECT_EQ(eq.SelectedSlot(2), -1);
    QTest::mouseMove(plot, band + QPoint(30, -30));
    EXPECT_TRUE(sent.empty());
}

TEST_F(EqEditing, FilterMarkersMoveOnlyInFrequency)
{
    LMyFFTDraw *plot = Plot(4);
    const LBand bandsBefore[] = {model.Band(fx4::ChSub, 0), model.Band(fx4::ChSub, 1)};
    const int lpType = model.HighCutType(fx4::ChSub);
    const int hpType = model.LowCutType(fx4::ChSub);

    // Low-pass circle, pressed far above its marker, dragged to about 5 kHz and down: Hz with one decimal.
    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(At(plot, 20).x(), plot->PlotTop() + 3));
    ASSERT_EQ(eq.SelectedSlot(4), 20);
    QTest::mouseMove(plot, QPoint(PixelForIndex(plot, 240), plot->PlotTop() + plot->GetPlotHeight() - 2));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(0, 0));
    const Sent *lp = Last(fx4::code::LowPass);
    ASSERT_NE(lp, nullptr);
    EXPECT_EQ(lp->data, (Bytes{1, 2, 240, 0, uint8_t(lpType)}));
    EXPECT_EQ(model.HighCutFreq(fx4::ChSub), 240);
    EXPECT_EQ(Get<LMyTrackBar>(QStringLiteral("tbOut3LpFreq"))->value(), 240);
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("edOut3LpFreq"))->text(), QStringLiteral(" 5039.7Hz"));
    EXPECT_DOUBLE_EQ(eq.Responses(4)->Marker(20).y, 0.0);

    // High-pass circle dragged past 1 kHz: the edit switches to kHz.
    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(At(plot, 14).x(), plot->PlotTop() + plot->GetPlotHeight() - 3));
    ASSERT_EQ(eq.SelectedSlot(4), 14);
    QTest::mouseMove(plot, QPoint(PixelForIndex(plot, 170), plot->PlotTop() + 2));
    const Sent *hp = Last(fx4::code::HighPass);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->data, (Bytes{1, 2, 170, 0, uint8_t(hpType)}));
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("edOut3HpFreq"))->text(), QStringLiteral("1.00KHz"));
    QTest::mouseMove(plot, QPoint(PixelForIndex(plot, 100), plot->PlotTop() + 2));
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("edOut3HpFreq"))->text(), QStringLiteral(" 198.4Hz"));
    EXPECT_EQ(model.LowCutFreq(fx4::ChSub), 100);

    EXPECT_EQ(Count(fx4::code::Peq), 0);  // the bands stay as they were
    EXPECT_EQ(model.Band(fx4::ChSub, 0), bandsBefore[0]);
    EXPECT_EQ(model.Band(fx4::ChSub, 1), bandsBefore[1]);
}

TEST_F(EqEditing, SlidersAndTypeListsStoreAndSend)
{
    // tbInBHpFreq: music high-pass (0, 1); the type comes from the model.
    auto *slider = Get<LMyTrackBar>(QStringLiteral("tbInBHpFreq"));
    slider->setValue(95);
    ASSERT_NE(Last(fx4::code::HighPass), nullptr);
    EXPECT_EQ(Last(fx4::code::HighPass)->data, (Bytes{0, 1, 95, 0, model.LowCutType(fx4::ChMusic)}));
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("edInBHpFreq"))->text(), QStringLiteral(" 176.8Hz"));

    // The type list places the filter at the model's frequency: Linkwitz-Riley -24 dB is -6.02 dB at its corner.
    Get<QComboBox>(QStringLiteral("cbInBHpType"))->setCurrentIndex(10);
    EXPECT_EQ(Last(fx4::code::HighPass)->data, (Bytes{0, 1, 95, 0, 10}));
    EXPECT_EQ(model.LowCutType(fx4::ChMusic), 10);
    const double cornerGrid = 4096.0 * std::log10(fx4::FreqIndexToHz(95)) / std::log10(24000.0);
    EXPECT_NEAR(eq.Responses(1)->Total()[std::size_t(std::lround(cornerGrid))], -6.02, 0.1);

    Get<QComboBox>(QStringLiteral("cbOut3LpType"))->setCurrentIndex(0);  // BYPASS
    EXPECT_EQ(Last(fx4::code::LowPass)->data,
              (Bytes{1, 2, uint8_t(model.HighCutFreq(fx4::ChSub)), 0, 0}));
    EXPECT_TRUE(Flat(eq.Responses(4)->Curve(fx4::ResponseSet::kLowPassBase)));
}

TEST_F(EqEditing, EditorChangeSendsAndBypassedLowCutIsFlatUntilRefresh)
{
    // Effect return band 0 defaults to a "Low Cut" at index 44.
    TMyPEQHpLp *editor = Editor(6);
    ASSERT_EQ(editor->GetTypeValue(0), 3);
    const auto &cut = eq.Responses(6)->Curve(0);
    EXPECT_LT(cut.Magnitude()[1200], -3.0);

    editor->SetGainValue(1, -4.5);
    ASSERT_NE(Last(fx4::code::Peq), nullptr);
    EXPECT_EQ(Last(fx4::code::Peq)->data, (Bytes{1, 4, 1, 24 - 9, 101, 0, 6, 0, 0}));
    EXPECT_EQ(model.Band(fx4::ChEffect, 1).gain, 15);

    editor->SetBypassValue(0, true);
    // Sent as a flat "Peak" with the bypass flag; the model keeps the real type.
    EXPECT_EQ(Last(fx4::code::Peq)->data, (Bytes{1, 4, 0, 24, 44, 0, 10, 0, 1}));
    EXPECT_EQ(model.Band(fx4::ChEffect, 0).type, 3);
    EXPECT_TRUE(Flat(eq.Responses(6)->Curve(0)));

    const std::size_t before = sent.size();
    eq.RefreshAll();
    EXPECT_LT(eq.Responses(6)->Curve(0).Magnitude()[1200], -3.0);  // the bypassed cut shows again
    EXPECT_EQ(sent.size(), before);  // a refresh sends nothing
    // The unit still plays the band flat: the box stays ticked through a refresh.
    EXPECT_TRUE(editor->BypassBox(0)->isChecked());
    // A read-out brings the unit's own settings, which carry no bypass: no box stays ticked.
    std::vector<uint8_t> record(LUnitControl::kRecordSize, 0);
    record[0] = LUnitControl::kStoredMarker;
    const LUnitControl::Image image = model.WriteImage();
    std::copy(image.begin(), image.end(), record.begin() + 1);
    model.ReadImageFromRecord(record);
    eq.RefreshAll();
    EXPECT_FALSE(editor->GetBypassValue(0));
    EXPECT_FALSE(editor->BypassBox(0)->isChecked());
    EXPECT_EQ(sent.size(), before);
}

TEST_F(EqEditing, BandCellsSendOnlyWhatChanged)
{
    TMyPEQHpLp *editor = Editor(0);
    QLineEdit *freq = editor->FreqEdit(2);
    QLineEdit *gain = editor->GainEdit(2);
    freq->setFocus();
    QApplication::processEvents();
    // Enter and leaving the cell with its text untouched, or with a text naming the same grid
    // value, or with a refused text: nothing goes to the unit.
    const QString shown = freq->text();
    QTest::keyClick(freq, Qt::Key_Return);
    freq->setText(QString::number(editor->GetFreqValue(2), 'f', 1));  // the same grid value, typed
    QTest::keyClick(freq, Qt::Key_Enter);
    EXPECT_EQ(freq->text(), shown);
    freq->setText(QStringLiteral("1..2"));
    gain->setFocus();  // focus out of the frequency cell
    QApplication::processEvents();
    EXPECT_EQ(freq->text(), shown);
    QTest::keyClick(gain, Qt::Key_Return);
    EXPECT_EQ(Count(fx4::code::Peq), 0);
    // An arrow that moves sends; pressed again at the end of its range it does not.
    editor->GainUpDown(2)->SetPosition(TMyPEQHpLp::kGainPosMax - 1);
    editor->GainUpDown(2)->StepUp();
    editor->GainUpDown(2)->StepUp();
    EXPECT_EQ(Count(fx4::code::Peq), 1);
    sent.clear();
    // A changed value sends once, on Enter; leaving the cell afterwards sends nothing more.
    gain->setText(QStringLiteral("-6dB"));
    QTest::keyClick(gain, Qt::Key_Return);
    freq->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(Count(fx4::code::Peq), 1);
    EXPECT_EQ(Last(fx4::code::Peq)->data[3], 24 - 12);
    EXPECT_EQ(model.Band(fx4::ChMic, 2).gain, 12);
}

TEST_F(EqEditing, NothingIsSentWhileTheWindowAppliesAnImage)
{
    updating = true;
    TMyPEQHpLp *editor = Editor(3);
    const LBand band = model.Band(fx4::ChCentre, 2);
    editor->SetGainValue(2, 7.0);  // the editor handler does nothing at all
    EXPECT_EQ(model.Band(fx4::ChCentre, 2), band);
    EXPECT_TRUE(Flat(eq.Responses(3)->Curve(2)));

    Get<LMyTrackBar>(QStringLiteral("tbOut3HpFreq"))->setValue(120);  // nor the slider handler
    EXPECT_NE(model.LowCutFreq(fx4::ChSub), 120);

    Get<QComboBox>(QStringLiteral("cbOut3HpType"))->setCurrentIndex(5);  // the model follows, no command
    EXPECT_EQ(model.LowCutType(fx4::ChSub), 5);

    LMyFFTDraw *plot = Plot(3);
    QTest::mousePress(plot, Qt::LeftButton, {}, At(plot, 0));
    QTest::mouseMove(plot, At(plot, 0) + QPoint(15, -20));
    EXPECT_TRUE(sent.empty());
    updating = false;
}

TEST_F(EqEditing, RefreshShowsAWholeImage)
{
    LUnitControl::Image image = model.WriteImage();
    const std::size_t sub = fx4::BandOffset(fx4::ChSub);
    image[sub + 5] = 40;                       // band 1: +8 dB
    image[sub + 6] = 0, image[sub + 7] = 130;  // at index 130
    image[sub + 9] = 1;                        // "Low Shelf"
    image[fx4::image::kSubLowPassType] = 8;
    image[fx4::image::kSubLowPassFreq] = 0, image[fx4::image::kSubLowPassFreq + 1] = 200;
    updating = true;
    model.ReadImage(image);
    eq.RefreshAll();
    updating = false;

    TMyPEQHpLp *editor = Editor(4);
    EXPECT_DOUBLE_EQ(editor->GetGainValue(1), 8.0);
    EXPECT_NEAR(editor->GetFreqValue(1), 1000.0 * std::pow(2.0, (130 - 170) / 30.0), 0.01);
    EXPECT_EQ(editor->GetTypeValue(1), 1);
    EXPECT_EQ(Get<LMyTrackBar>(QStringLiteral("tbOut3LpFreq"))->value(), 200);
    EXPECT_EQ(Get<QComboBox>(QStringLiteral("cbOut3LpType"))->currentIndex(), 8);
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("edOut3LpFreq"))->text(), QStringLiteral(" 2000.0Hz"));
    EXPECT_DOUBLE_EQ(eq.Responses(4)->Marker(1).y, 8.0);
    // Butterworth -24 dB low-pass: -3.01 dB at its corner (2 kHz).
    const double cornerGrid = 4096.0 * std::log10(2000.0) / std::log10(24000.0);
    double lowPass = 0;
    for (int s = fx4::ResponseSet::kLowPassBase; s <= fx4::ResponseSet::kLowPassMarker; ++s)
        lowPass += eq.Responses(4)->Curve(s).Magnitude()[std::size_t(std::lround(cornerGrid))];
    EXPECT_NEAR(lowPass, -3.01, 0.1);
    EXPECT_TRUE(sent.empty());

    // A page the window has deleted is skipped from then on.
    delete host.findChild<QWidget *>(QStringLiteral("page2"));
    eq.RefreshAll();
    eq.ApplyLanguage();
    EXPECT_EQ(eq.Responses(2), nullptr);
    EXPECT_NE(eq.Responses(4), nullptr);
}

// The Mic and Woofer pages after a few bands and filters were moved through the model: every moved
// marker is drawn in its colour where its frequency and gain put it, and the total curve passes
// through its values. With FX4_SCREENSHOT_DIR set the two pages are also saved there as PNG.
TEST_F(EqEditing, PagesDrawMarkersAndCurvesWhereTheValuesSay)
{
    struct Band {
        int tag, band, gainCode, freqIndex, type;
    };
    const Band bands[] = {{0, 0, 24 + 16, 110, 0}, {0, 4, 24 - 12, 200, 0}, {0, 7, 24 + 10, 250, 2},
                          {4, 1, 24 + 20, 40, 0}, {4, 3, 24 - 8, 90, 0}};
    LUnitControl::Image image = model.WriteImage();
    for (const Band &b : bands) {
        const std::size_t off = fx4::BandOffset(b.tag) + std::size_t(b.band) * 5;
        image[off] = uint8_t(b.gainCode);
        image[off + 1] = uint8_t(b.freqIndex >> 8), image[off + 2] = uint8_t(b.freqIndex);
        image[off + 4] = uint8_t(b.type);
    }
    image[fx4::image::kMicLowCutType] = 8, image[fx4::image::kMicLowCutFreq + 1] = 60;
    image[fx4::image::kSubLowPassType] = 10, image[fx4::image::kSubLowPassFreq + 1] = 230;
    model.ReadImage(image);
    eq.RefreshAll();

    // Control coordinates of a frequency index and a gain on the plot's axes.
    auto xOf = [](const LMyFFTDraw *plot, double hz) {
        const double gridX = 4096.0 * std::log10(hz) / std::log10(24000.0);
        return plot->PlotLeft() + (gridX - 1100.0) / (4096.0 - 1100.0) * plot->GetPlotWidth();
    };
    auto yOf = [](const LMyFFTDraw *plot, double db) {
        return plot->PlotTop() + (18.0 - db) / 36.0 * plot->GetPlotHeight();
    };
    auto hzOf = [](int index) { return 1000.0 * std::pow(2.0, (index - 170) / 30.0); };
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    // A pixel of the colour within 2 pixels of the point.
    auto found = [&](const QImage &img, double x, double y, QRgb colour) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (near(img.pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy), colour))
                    return true;
        return false;
    };
    auto rgbOf = [](uint32_t bgr) { return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); };

    for (int tag : {0, 4}) {
        LMyFFTDraw *plot = Plot(tag);
        QApplication::processEvents();
        const QImage shot = plot->grab().toImage();
        const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QWidget *page = plot->parentWidget();
            page->grab().save(QDir(dir).filePath(tag == 0 ? QStringLiteral("eq-mic.png") : QStringLiteral("eq-woofer.png")));
        }
        for (const Band &b : bands) {
            if (b.tag != tag)
                continue;
            SCOPED_TRACE(testing::Message() << "tag " << tag << " band " << b.band);
            const double x = xOf(plot, hzOf(b.freqIndex)), y = yOf(plot, (b.gainCode - 24) / 2.0);
            EXPECT_TRUE(found(shot, x, y, rgbOf(fx4::MarkerColour(b.band)))) << x << "," << y;
            EXPECT_NEAR(plot->GetBlockPos(b.band).x() + plot->PlotLeft(), x, 1.5);
            EXPECT_NEAR(plot->GetBlockPos(b.band).y() + plot->PlotTop(), y, 1.5);
        }
        // Filter circles at 0 dB on their frequency.
        const int slot = tag == 0 ? 14 : 20;
        const int index = tag == 0 ? 60 : 230;
        EXPECT_NEAR(plot->GetBlockPos(slot).x() + plot->PlotLeft(), xOf(plot, hzOf(index)), 1.5);
        EXPECT_NEAR(plot->GetBlockPos(slot).y() + plot->PlotTop(), yOf(plot, 0.0), 1.5);
        // The total (aqua) passes through its values along the axis, where it is inside the plot.
        const auto &total = eq.Responses(tag)->Total();
        for (int grid = 1200; grid < 4096; grid += 97) {
            const double db = total[std::size_t(grid)];
            if (std::fabs(db) > 17.0)
                continue;
            const double x = plot->PlotLeft() + (grid - 1100.0) / (4096.0 - 1100.0) * plot->GetPlotWidth();
            EXPECT_TRUE(found(shot, x, yOf(plot, db), qRgb(0, 255, 255))) << "grid " << grid << " dB " << db;
        }
    }
}
