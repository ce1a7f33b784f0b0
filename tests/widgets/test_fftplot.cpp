// Response plot: mapping, layout, labels, series replacement, markers and the shared image export.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTemporaryDir>
#include <vector>

#include "channelresponseimage.h"
#include "lmyfftdraw.h"

namespace {

bool IsColour(QRgb px, const QColor &c)
{
    return qRed(px) == c.red() && qGreen(px) == c.green() && qBlue(px) == c.blue();
}

int CountColour(const QImage &img, const QRect &area, const QColor &c)
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += IsColour(img.pixel(x, y), c);
    return n;
}

// Label text is anti-aliased: count pixels of a clearly lime shade.
int CountLabelPixels(const QImage &img, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb px = img.pixel(x, y);
            n += qGreen(px) > 120 && qRed(px) < 60 && qBlue(px) < 60;
        }
    return n;
}

const QColor kLime(0, 255, 0), kGreen(0, 128, 0), kAqua(0, 255, 255);

}  // namespace

TEST(FormatLabel, GeneralFormat)
{
    struct Case { double v; const char *text; };
    const Case cases[] = {{18, "18"}, {-12, "-12"}, {0, "0"}, {6, "6"}, {1, "1"}, {10, "10"}, {100, "100"},
                          {M_PI, "3.142"}, {M_PI * 1e-100, "3.142E-100"}, {M_PI * 1e4, "3.142E+4"},
                          {0.5, "0.5"}, {M_PI * 1e-6, "3.142E-6"}};
    for (const Case &c : cases)
        EXPECT_EQ(FormatLabelNumber(c.v, TStringFloatFormat::sffGeneral, 4, 4).toStdString(), c.text) << c.v;
    EXPECT_EQ(FormatLabelNumber(1234.5, TStringFloatFormat::sffFixed, 4, 2), QStringLiteral("1234.50"));
}

TEST(FFTPlot, MappingLayoutAndRanges)
{
    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    const FFTPlotRenderer &r = plot.Renderer();
    const QFontMetrics fm(r.axisLabelFont);
    EXPECT_EQ(plot.PlotTop(), 10);
    EXPECT_EQ(r.PlotRect().right(), 500 - 10 - 1);
    EXPECT_EQ(r.PlotRect().bottom() + 1, 250 - int(1.2 * fm.boundingRect(QStringLiteral("1100")).height()));
    EXPECT_GT(plot.PlotLeft(), fm.horizontalAdvance(QStringLiteral("-18")));

    const int w = plot.GetPlotWidth(), h = plot.GetPlotHeight();
    EXPECT_DOUBLE_EQ(plot.ScreenX(1100), 0.0);
    EXPECT_DOUBLE_EQ(plot.ScreenX(4096), w);
    EXPECT_DOUBLE_EQ(plot.ScreenY(18), 0.0);
    EXPECT_DOUBLE_EQ(plot.ScreenY(-18), h);
    EXPECT_DOUBLE_EQ(plot.ScreenY(0), h / 2.0);

    // Empty ranges become one unit wide.
    plot.SetYMax(plot.YMin());
    EXPECT_EQ(plot.YMax(), plot.YMin() + 1);
    plot.SetXMin(plot.XMax());
    EXPECT_EQ(plot.XMax(), plot.XMin() + 1);

    // A size change lays out again and moves markers with it.
    SetupResponsePlot(plot);
    plot.DrawBlock(0, 2805, Qt::red, 3, false, 0);
    const QPoint before = plot.GetBlockPos(3);
    plot.resize(800, 300);
    plot.Snapshot();
    EXPECT_GT(plot.GetPlotWidth(), w);
    EXPECT_EQ(plot.GetBlockPos(3).x(), int(plot.ScreenX(2805)));
    EXPECT_NE(plot.GetBlockPos(3), before);
}

TEST(FFTPlot, GridLabelsAndSeries)
{
    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    std::vector<double> flat(4096, 0.0), bump(4096, 6.0);
    plot.FFTDraw(flat.data(), 4096, 22, kAqua);
    plot.FFTDraw(bump.data(), 4096, 22, Qt::red);  // replaces: still one series, first colour kept
    ASSERT_EQ(plot.Renderer().Plots().size(), 1);
    EXPECT_EQ(plot.Renderer().Plots()[0].colour, kAqua);
    const QImage img = plot.Snapshot();
    const QRect area = plot.Renderer().PlotRect();

    // The series lies on the +6 dB row, drawn over the grid line there.
    const int row6 = area.top() + int(plot.ScreenY(6));
    EXPECT_GT(CountColour(img, QRect(area.left() + 2, row6, area.width() - 4, 1), kAqua), area.width() - 10);
    // Grid lines at -12 and +12 dB; the axis line at 0 dB and the frame are lime.
    for (double db : {-12.0, 12.0}) {
        const int row = area.top() + int(plot.ScreenY(db));
        EXPECT_GT(CountColour(img, QRect(area.left() + 1, row, area.width() - 2, 1), kGreen), area.width() / 2) << db;
    }
    EXPECT_GT(CountColour(img, QRect(area.left() + 1, area.top() + int(plot.ScreenY(0)), area.width() - 2, 1), kLime),
              area.width() - 4);
    // A vertical grid line at 1 kHz.
    const int col1k = area.left() + int(plot.ScreenX(3.0 / std::log10(24000.0) * 4096));
    EXPECT_GT(CountColour(img, QRect(col1k, area.top() + 1, 1, area.height() - 2), kGreen), area.height() / 2);

    // X labels: 100Hz, 1KHz and 10KHz are visible; 10Hz lies left of the plot area and is cut off.
    const QRect strip(0, area.bottom() + 1, 500, 250 - area.bottom() - 1);
    for (int decade : {2, 3, 4}) {
        const int cx = area.left() + int(plot.ScreenX(decade / std::log10(24000.0) * 4096));
        EXPECT_GT(CountLabelPixels(img, QRect(cx - 8, strip.top(), 16, strip.height())), 5) << decade;
    }
    EXPECT_EQ(CountLabelPixels(img, QRect(0, strip.top(), area.left(), strip.height())), 0);
    // Y labels in the left strip.
    EXPECT_GT(CountLabelPixels(img, QRect(0, area.top(), area.left(), area.height())), 20);
}

// On a doubled screen the surface has twice the pixels each way while the layout stays in logical
// pixels; the series lies at the doubled row.
TEST(FFTPlot, DrawsAtTheScreensPixelRatio)
{
    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    std::vector<double> bump(4096, 6.0);
    plot.FFTDraw(bump.data(), 4096, 22, kAqua);
    plot.Renderer().SetDevicePixelRatio(2.0);
    const QImage img = plot.Renderer().ComposedImage();
    EXPECT_EQ(img.size(), QSize(1000, 500));
    EXPECT_EQ(img.devicePixelRatio(), 2.0);
    EXPECT_EQ(plot.Renderer().PlotRect(), [] {
        LMyFFTDraw single;
        single.resize(500, 250);
        SetupResponsePlot(single);
        single.Snapshot();
        return single.Renderer().PlotRect();
    }()) << "the layout stays in logical pixels";
    const QRect area = plot.Renderer().PlotRect();
    const int row6 = 2 * (area.top() + int(plot.ScreenY(6)));
    int rowsWithLine = 0;
    for (int y = row6 - 3; y <= row6 + 3; ++y)
        rowsWithLine += CountColour(img, QRect(2 * area.left() + 4, y, 2 * area.width() - 8, 1), kAqua) > area.width();
    EXPECT_GE(rowsWithLine, 1);
    EXPECT_LE(rowsWithLine, 3);
}

TEST(FFTPlot, MarkerPaintedOnlyAtLatestPlacement)
{
    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    const QColor fuchsia(255, 0, 255);
    plot.DrawBlock(6, 2000, fuchsia, 2, false, 0);
    const QPoint first = plot.GetBlockPos(2);
    plot.DrawBlock(-6, 3500, fuchsia, 2, false, 0);
    const QPoint second = plot.GetBlockPos(2);
    EXPECT_EQ(second, QPoint(int(plot.ScreenX(3500)), int(plot.ScreenY(-6))));
    const QImage img = plot.Snapshot();
    const QPoint o = plot.Renderer().PlotRect().topLeft();
    EXPECT_EQ(CountColour(img, QRect(o + first - QPoint(4, 4), QSize(9, 9)), fuchsia), 0);
    EXPECT_GT(CountColour(img, QRect(o + second - QPoint(4, 4), QSize(9, 9)), fuchsia), 10);
    // A hidden marker is not painted.
    plot.DrawBlock(-6, 3500, fuchsia, 2, true, 0);
    EXPECT_EQ(CountColour(plot.Snapshot(), QRect(o + second - QPoint(4, 4), QSize(9, 9)), fuchsia), 0);
    EXPECT_EQ(plot.GetBlockPos(50), QPoint());  // out of range: no slot, no crash
}

// A band set at the high-pass frequency stays in sight: the filter markers lie under the band
// markers, whichever slot is placed last.
TEST(FFTPlot, BandMarkerDrawnOverFilterMarker)
{
    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    const QColor red(255, 0, 0), cream(255, 251, 240);
    const QPoint o = plot.Renderer().PlotRect().topLeft();
    for (const int filterSlot : {14, 20}) {
        plot.DrawBlock(0, 2000, red, 0, false, 0);
        plot.DrawBlock(0, 2000, cream, filterSlot, false, 1);
        ASSERT_EQ(plot.GetBlockPos(0), plot.GetBlockPos(filterSlot));
        const QImage img = plot.Snapshot();
        const QPoint at = o + plot.GetBlockPos(0);
        EXPECT_TRUE(IsColour(img.pixel(at), red)) << "slot " << filterSlot;
        // The filter marker still shows around the band's.
        EXPECT_GT(CountColour(img, QRect(at - QPoint(7, 7), QSize(15, 15)), cream), 0) << "slot " << filterSlot;
        plot.DrawBlock(0, 2000, cream, filterSlot, true, 1);
    }
}

TEST(ChannelResponseImage, PngMatchesThePlotTheEditorDraws)
{
    fx4::ChannelEq eq;
    eq.bands = {{36, 100, 20, 0, false}, {12, 220, 30, 0, false}, {24, 170, 20, 0, false}, {30, 250, 20, 2, false}};
    eq.highPass = fx4::RawCutFilter{8, 60};
    eq.lowPass = fx4::RawCutFilter{3, 280};

    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    fx4::ResponseSet set(&plot);
    fx4::RefreshChannel(set, eq);
    const QImage onScreen = plot.Snapshot();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sub.png"));
    ASSERT_TRUE(fx4::RenderChannelResponsePng(eq, path));
    QImage fromFile(path);
    ASSERT_FALSE(fromFile.isNull());
    EXPECT_EQ(fromFile.size(), QSize(500, 250));
    EXPECT_EQ(fromFile.convertToFormat(QImage::Format_RGB32), onScreen.convertToFormat(QImage::Format_RGB32));
    // The total curve, the band markers and the cream high-pass circle are in the picture.
    EXPECT_GT(CountColour(fromFile, fromFile.rect(), kAqua), 300);
    EXPECT_GT(CountColour(fromFile, fromFile.rect(), QColor(255, 0, 0)), 10);     // band 1 red
    EXPECT_GT(CountColour(fromFile, fromFile.rect(), QColor(255, 251, 240)), 5);  // cream
    EXPECT_FALSE(fx4::RenderChannelResponsePng(eq, dir.filePath(QStringLiteral("missing/dir/x.png"))));
}
