// Off-screen drawing of the response plot (grid, labels, series, markers) shared by LMyFFTDraw and image export.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

#include "responseset.h"

class QPainter;

enum class TMyAxisStyle { Box, Centered, CenteredBox, LB, None };
enum class TStringFloatFormat { sffGeneral, sffExponent, sffFixed, sffNumber, sffCurrency };
enum class TFFTNumber { n256, n512, n1024, n2048, n4096 };
enum class TSampleRate { n48000, n96000, n192000 };

// A 0x00BBGGRR colour value as a QColor.
QColor ColourFromBgr(uint32_t bgr);
// A number as the plot labels show it (general: shortest of fixed and scientific, trailing zeros cut).
QString FormatLabelNumber(double value, TStringFloatFormat format, int precision, int digits);

class FFTPlotRenderer : public fx4::ResponseView {
public:
    static constexpr int kMarkerSlots = 50;

    struct Series {
        int plotIndex = 0;
        QColor colour;
        int style = 0;
        QVector<double> y;  // x values are 0, 1, ..., count-1
    };
    struct Marker {
        double x = 0.0, y = 0.0;  // data units
        QColor colour;
        bool hidden = true;
        bool placed = false;
        int shape = fx4::kMarkerShapeSquare;
        double screenX = 0.0, screenY = 0.0;  // plot-area pixels
        QPoint screen;                        // the same, whole pixels
    };

    FFTPlotRenderer();

    // Size of the whole control; lays out again when it changes.
    void SetSize(QSize size);
    QSize Size() const { return m_size; }
    // Device pixels per logical pixel of the surface (2 on a doubled screen), so that lines and
    // text stay sharp; the layout stays in logical pixels.
    void SetDevicePixelRatio(qreal ratio);
    qreal DevicePixelRatio() const { return m_dpr; }

    // Data.
    void FFTDraw(const double *y, int count, int plotIndex, const QColor &colour, int style = 0);
    void DrawBlock(double y, double x, const QColor &colour, int slot, bool hidden, int shape);
    QPoint GetBlockPos(int slot) const;
    const Marker &BlockAt(int slot) const { return m_markers[std::size_t(slot)]; }
    const QVector<Series> &Plots() const { return m_plots; }  // newest first
    void ClearPlots();

    // fx4::ResponseView
    void ShowCurve(const double *y, int count, int plotIndex, uint32_t colour) override;
    void ShowMarker(int slot, double x, double y, uint32_t colour, int shape) override;

    // Geometry.
    int GetPlotWidth() const { return m_plotRect.width(); }
    int GetPlotHeight() const { return m_plotRect.height(); }
    QRect PlotRect() const { return m_plotRect; }  // within the control
    double ScreenX(double x) const;
    double ScreenY(double y) const;
    double DataX(double screenX) const;  // inverse of ScreenX, plot-area pixels to data
    double DataY(double screenY) const;

    // Drawing. RedrawAll draws plots, labels and titles into the off-screen image; the image holds
    // no markers: Compose adds them (with the 5-pixel pen) whenever it is copied out.
    void RedrawAll();
    void RedrawPlots();
    void RedrawLabels();
    const QImage &Surface() const { return m_image; }
    void Compose(QPainter &p) const;
    QImage ComposedImage() const;

    // Properties.
    bool autoRedraw = true;
    QColor color = Qt::black;  // background
    QColor axisColor = QColor(0, 255, 0);
    TMyAxisStyle axisStyle = TMyAxisStyle::CenteredBox;
    bool showXLabel = true, showYLabel = true;
    bool yAutoScale = true, xAutoScale = true;
    int yLabelPrecision = 4, xLabelPrecision = 4, xLabelDigits = 4, yLabelDigits = 4;
    TStringFloatFormat yLabelFormat = TStringFloatFormat::sffGeneral, xLabelFormat = TStringFloatFormat::sffGeneral;
    bool showVertGrid = true, showHorzGrid = true;
    int vertTickLength = 6, horzTickLength = 6;
    int numHorzGrid = 5, numVertGrid = 10;
    QColor gridColor = QColor(0, 128, 0);
    bool showXTitle = false, showYTitle = false, showPlotTitle = false;
    QString xTitle = QStringLiteral("Frequency "), yTitle = QStringLiteral("dB"),
            plotTitle = QStringLiteral("Frequency Response");
    QFont plotTitleFont, axisTitleFont, axisLabelFont, mouseCoordFont;
    QColor plotTitleFontColor = QColor(0, 255, 0), axisTitleFontColor = QColor(0, 255, 0),
           axisLabelFontColor = QColor(0, 255, 0);
    TFFTNumber fftNumber = TFFTNumber::n1024;
    TSampleRate sampleRate = TSampleRate::n48000;

    double YMax() const { return m_yMax; }
    double YMin() const { return m_yMin; }
    double XMax() const { return m_xMax; }
    double XMin() const { return m_xMin; }
    // Range setters repair an empty range (max = min + 1) and lay out again.
    void SetYRange(double yMin, double yMax);
    void SetXRange(double xMin, double xMax);
    void SetYMax(double v) { SetYRange(m_yMin, v); }
    void SetYMin(double v) { SetYRange(v, m_yMax); }
    void SetXMax(double v) { SetXRange(m_xMin, v); }
    void SetXMin(double v) { SetXRange(v, m_xMax); }

    int SpectrumPoints() const { return 256 << int(fftNumber); }  // N
    double SpectrumTopHz() const;                                 // S, half the sampling rate
    // Lays out and redraws everything (after changing properties directly).
    void Invalidate();

private:
    void Layout();
    void UpdateMarkerScreen(Marker &m) const;
    void DrawGrid(QPainter &p) const;
    void DrawAxis(QPainter &p) const;
    void DrawSeries(QPainter &p, const Series &s) const;
    void AutoScale();

    QSize m_size{500, 250};
    qreal m_dpr = 1.0;
    QRect m_plotRect;
    bool m_xLabelsFit = true, m_yLabelsFit = true;
    double m_yMax = 15, m_yMin = -15, m_xMax = 800, m_xMin = 150;
    QImage m_image;
    QVector<Series> m_plots;
    std::array<Marker, kMarkerSlots> m_markers;
};
