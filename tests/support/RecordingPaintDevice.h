#pragma once
// A paint device that keeps what is drawn on it: lines with their pens, texts with their pens and
// baseline points, and a count of everything else. Its metrics are those of an A4 page, at 600 dpi
// unless told.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTextItem>

#include <vector>

namespace cross::test {

struct RecordedLine {
    QLineF Line;
    QPen Pen;
};

struct RecordedText {
    QPointF Baseline;
    QString Text;
    QPen Pen;
};

class RecordingPaintEngine final : public QPaintEngine {
public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<RecordedLine> Lines;
    std::vector<RecordedText> Texts;
    int Other = 0; // rectangles, paths, polygons, points, pictures
    bool BrushSet = false; // a brush other than none was ever chosen
    bool BackgroundOpaque = false;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            Pen_ = state.pen();
        if ((state.state() & DirtyBrush) && state.brush().style() != Qt::NoBrush)
            BrushSet = true;
        if ((state.state() & DirtyBackgroundMode) && state.backgroundMode() == Qt::OpaqueMode)
            BackgroundOpaque = true;
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            Lines.push_back({QLineF(lines[i]), Pen_});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            Lines.push_back({lines[i], Pen_});
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override { Texts.push_back({point, item.text(), Pen_}); }
    void drawRects(const QRect*, int count) override { Other += count; }
    void drawRects(const QRectF*, int count) override { Other += count; }
    void drawEllipse(const QRectF&) override { ++Other; }
    void drawPath(const QPainterPath&) override { ++Other; }
    void drawPoints(const QPointF*, int count) override { Other += count; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++Other; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++Other; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++Other; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++Other; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++Other; }
    Type type() const override { return QPaintEngine::User; }

private:
    QPen Pen_;
};

class RecordingPaintDevice final : public QPaintDevice {
public:
    explicit RecordingPaintDevice(int dpi = 600) : Dpi_(dpi) {}
    mutable RecordingPaintEngine Engine;

    QPaintEngine* paintEngine() const override { return &Engine; }

protected:
    int metric(PaintDeviceMetric which) const override {
        switch (which) {
        case PdmWidth: return int(210 / 25.4 * Dpi_);
        case PdmHeight: return int(297 / 25.4 * Dpi_);
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return Dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int Dpi_;
};

} // namespace cross::test
