#include "GridCellPainter.h"

#include "CellCodes.h"
#include "ClueSlots.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cross {

namespace {

// A heavy check mark; DejaVu Sans carries it, the grid fonts usually do not.
const QString CheckMark = QString(QChar(0x2714));
const char* const CheckFontFamily = "DejaVu Sans";

// Enough for every number, colour and cross a 500 x 500 board can show at ordinary cell sizes; past
// it, colour edits have piled up stale images and the cache starts over.
constexpr qsizetype CacheBudgetBytes = 32 * 1024 * 1024;
constexpr qsizetype CacheMinimumCells = 256;

constexpr int HorizontalSplitWidth = 2;

// A finished line's numbers: most of the way from their colour to the fill, so that they recede but
// stay legible on any fill.
TColor GreyedTextColour(TColor text, TColor fill) {
    const auto toward = [](int from, int to) { return from + (to - from) * 3 / 5; };
    return MakeColor(std::uint8_t(toward(RedOf(text), RedOf(fill))), std::uint8_t(toward(GreenOf(text), GreenOf(fill))),
                     std::uint8_t(toward(BlueOf(text), BlueOf(fill))));
}

} // namespace

// From a packed value: the three-int QColor constructor range-checks, which shows on every cell.
QColor ToQColor(TColor colour) {
    return QColor(qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
}

TGridCellPainter::TGridCellPainter(const TPuzzleState& state, const TAppSwitches& switches)
    : State_(state), Switches_(switches) {}

void TGridCellPainter::ClearCache() { Cache_.clear(); }

TColor CellColourOf(const TPuzzleState& state, unsigned code) {
    return code < state.CellColours.size() ? state.CellColours[code] : state.CellColours[0];
}

bool NearlySameColour(TColor a, TColor b, int tolerance) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

TClueLook ClueLook(const TPuzzleState& state, const TInfoCell& cell, TColor background) {
    TClueLook look;
    const bool coloured = state.Coloured && cell.Number > 0;
    look.Fill = coloured ? CellColourOf(state, unsigned(cell.Colour)) : state.NumberColour;
    look.Text = state.Coloured ? InvertColor(look.Fill) : clBlack;
    // The complement of a middle colour (a grey 808080 gives 7F7F7F) is the colour itself: such a
    // cell takes black or white digits instead.
    if (state.Coloured && NearlySameColour(look.Text, look.Fill, UnreadableTextTolerance))
        look.Text = ClueFrameColour(look.Fill);
    look.Framed = coloured && NearlySameColour(look.Fill, background);
    look.Frame = ClueFrameColour(look.Fill);
    return look;
}

// By perceived brightness (ITU-R BT.601 weights): black on light fills, white on dark ones.
TColor ClueFrameColour(TColor fill) {
    const int brightness = (299 * RedOf(fill) + 587 * GreenOf(fill) + 114 * BlueOf(fill)) / 1000;
    return brightness >= 128 ? clBlack : clWhite;
}

namespace {

// The clue record in slot of line, with the outermost hidden slots of the area out of view.
std::int32_t ShownClue(const TInfoLines& clues, TClueArea area, std::int32_t line, std::int32_t slot, std::int32_t depth,
                       std::int32_t hidden, bool againstBoard) {
    if (hidden <= 0)
        return ClueInSlot(clues, area, line, slot, depth, againstBoard);
    if (slot < hidden)
        return -1;
    return ClueInShownSlot(clues, area, line, slot - hidden, depth, depth - hidden, againstBoard);
}

} // namespace

void TGridCellPainter::Paint(QPainter& painter, int col, int row, const QRect& rect) {
    const int d = State_.ClueDepth;
    const int x = col - d;
    const int y = row - d;

    if (row < d && col < d) {
        painter.fillRect(rect, ToQColor(State_.GridColour));
    } else if (row < 0 || col < 0) {
        // A blank slot that the grid shows before the clue area: it holds no number.
        PaintClue(painter, TInfoCell{}, rect, false);
    } else if (row < d) {
        const TInfoLines& clues = State_.ColumnClues;
        if (x < clues.Width() && row < clues.Height()) {
            const std::int32_t k = ShownClue(clues, TClueArea::Columns, x, row, d, HiddenRows_, Switches_.CluesByBoard);
            PaintClue(painter, k < 0 ? TInfoCell{} : clues.GetItem(x, k), rect, State_.FinishedLines.Column(x));
        } else { // grid counts ahead of the model: show nothing rather than throw out of a paint event
            painter.fillRect(rect, ToQColor(State_.GridColour));
        }
    } else if (col < d) {
        const TInfoLines& clues = State_.RowClues;
        if (col < clues.Width() && y < clues.Height()) {
            const std::int32_t k = ShownClue(clues, TClueArea::Rows, y, col, d, HiddenCols_, Switches_.CluesByBoard);
            PaintClue(painter, k < 0 ? TInfoCell{} : clues.GetItem(k, y), rect, State_.FinishedLines.Row(y));
        } else {
            painter.fillRect(rect, ToQColor(State_.GridColour));
        }
    } else {
        if (x < State_.WorkBoard.Width() && y < State_.WorkBoard.Height())
            PaintBoard(painter, State_.WorkBoard.GetCell(x, y), rect);
        else
            painter.fillRect(rect, ToQColor(State_.GridColour));
    }

    // Separators are filled inside the cell rather than stroked on its edge: a Qt pen of width n is
    // centred on the line and would spill into the neighbour and the grid line, which a one-cell
    // repaint of that neighbour would then paint over.
    const QColor split = ToQColor(State_.SplitColour);
    if (col > d && x % 5 == 0)
        painter.fillRect(QRect(rect.left(), rect.top(), std::min(LineWidth(rect.width()), rect.width()), rect.height()),
                         split);
    if (row > d && (y + 1) % 5 == 0) {
        const int h = std::min(HorizontalSplitWidth, rect.height());
        painter.fillRect(QRect(rect.left(), rect.top() + rect.height() - h, rect.width(), h), split);
    }
}

void TGridCellPainter::PaintClue(QPainter& painter, const TInfoCell& cell, const QRect& rect, bool finishedLine) {
    // The empty clue slots around a cell are in the number colour.
    const TClueLook look = ClueLook(State_, cell, State_.NumberColour);
    const TColor fill = look.Fill;
    if (cell.Number <= 0 && cell.Crossed == 0) {
        painter.fillRect(rect, ToQColor(fill));
        return;
    }
    TColor text = look.Text;
    // Marks made for another board size (resized in play, not yet changed since) count for nothing.
    const TFinishedLines& lines = State_.FinishedLines;
    if (finishedLine && Switches_.MarkFinishedLines && lines.Width() == State_.BoardWidth() &&
        lines.Height() == State_.BoardHeight())
        text = GreyedTextColour(text, fill);
    PaintCached(painter,
                TCellKey{TKind::Clue, std::uint8_t(cell.Crossed != 0), std::uint8_t(look.Framed), fill, text,
                         std::max(0, cell.Number)},
                rect);
}

void TGridCellPainter::PaintBoard(QPainter& painter, std::uint8_t code, const QRect& rect) {
    const TColor fill = CellColourOf(State_, code & 0x7F);
    TKind kind;
    if (code == CellUndefined)
        kind = TKind::Question;
    else if (code == CellMarkedEmpty && Switches_.ShowEmptyCheck)
        kind = TKind::Check;
    else {
        painter.fillRect(rect, ToQColor(fill));
        return;
    }
    PaintCached(painter, TCellKey{kind, 0, 0, fill, clBlack, 0}, rect);
}

void TGridCellPainter::PaintCached(QPainter& painter, const TCellKey& key, const QRect& rect) {
    UseStyle(*painter.device(), rect);
    auto it = Cache_.constFind(key);
    if (it == Cache_.constEnd()) {
        QImage image = RenderCell(key);
        if (Cache_.size() >= std::max(CacheMinimumCells, CacheBudgetBytes / std::max<qsizetype>(1, image.sizeInBytes())))
            Cache_.clear();
        it = Cache_.insert(key, std::move(image));
    }
    painter.drawImage(rect.topLeft(), *it);
}

void TGridCellPainter::UseStyle(const QPaintDevice& device, const QRect& rect) {
    const qreal ratio = device.devicePixelRatioF();
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    // Field by field: building a style to compare would copy the font name on every cell.
    // A zoomed grid gives larger or smaller cells than the puzzle's own: numbers and lines follow.
    const qreal fontSize = qreal(ShownFontSize(State_.GridFontSize)) * rect.width() / ShownCellSize(State_.CellSize);
    const int penWidth = LineWidth(rect.width());
    if (Style_.FontSize == fontSize && Style_.PenWidth == penWidth &&
        Style_.Width == rect.width() && Style_.Height == rect.height() && Style_.PixelRatio == ratio &&
        Style_.DpiX == dpiX && Style_.DpiY == dpiY && Style_.FontName == State_.GridFontName)
        return;
    Style_ = TStyle{State_.GridFontName, fontSize, penWidth, rect.width(), rect.height(),
                    ratio, dpiX, dpiY};
    Cache_.clear();

    const QString family = QString::fromStdString(Style_.FontName);
    const qreal points = Style_.FontSize;
    NumberFont_ = QFont(family);
    NumberFont_.setPointSizeF(points);
    NumberFont_.setItalic(true);
    QuestionFont_ = QFont(family);
    QuestionFont_.setPointSizeF(points);
    CheckFont_ = QFont(QString::fromLatin1(CheckFontFamily));
    CheckFont_.setPointSizeF(points);
    CheckFont_.setWeight(QFont::Bold);
}

// One whole cell: its fill, the text top-aligned and centred by (width - text width) div 2, the cross.
// Drawing into a cell-sized image clips text and cross to the cell for free.
QImage TGridCellPainter::RenderCell(const TCellKey& key) const {
    const qreal ratio = Style_.PixelRatio;
    QImage image(int(std::ceil(Style_.Width * ratio)), int(std::ceil(Style_.Height * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Text must come out at the size it would have drawn straight onto the device.
    image.setDotsPerMeterX(qRound(Style_.DpiX / 0.0254));
    image.setDotsPerMeterY(qRound(Style_.DpiY / 0.0254));
    image.fill(ToQColor(key.Fill));

    QPainter p(&image);
    if (key.Framed) {
        // Along the cell's edges, as wide as the cross's pen; the digits go over it.
        const QColor frame = ToQColor(ClueFrameColour(key.Fill));
        const int w = std::min({Style_.PenWidth, Style_.Width, Style_.Height});
        p.fillRect(QRect(0, 0, Style_.Width, w), frame);
        p.fillRect(QRect(0, Style_.Height - w, Style_.Width, w), frame);
        p.fillRect(QRect(0, 0, w, Style_.Height), frame);
        p.fillRect(QRect(Style_.Width - w, 0, w, Style_.Height), frame);
    }
    QString text;
    const QFont* font = nullptr;
    QColor textColour = ToQColor(key.Text);
    switch (key.Kind) {
    case TKind::Clue:
        if (key.Number > 0)
            text = QString::number(key.Number);
        font = &NumberFont_;
        break;
    case TKind::Question:
        text = QStringLiteral("?");
        font = &QuestionFont_;
        break;
    case TKind::Check:
        text = CheckMark;
        font = &CheckFont_;
        break;
    }
    if (!text.isEmpty()) {
        p.setFont(*font);
        p.setPen(textColour);
        const QFontMetrics metrics(*font, &image);
        const int offset = (Style_.Width - metrics.horizontalAdvance(text)) / 2;
        p.drawText(offset, metrics.ascent(), text);
    }
    if (key.Crossed) {
        p.setPen(QPen(textColour, Style_.PenWidth));
        p.drawLine(0, 0, Style_.Width, Style_.Height);
        p.drawLine(Style_.Width, 0, 0, Style_.Height);
    }
    return image;
}

void PaintProposedChange(QPainter& painter, const QRect& rect, bool fill) {
    painter.save();
    painter.setClipRect(rect);
    const QColor green(0, 150, 0);
    if (fill)
        painter.fillRect(rect, QColor(0, 200, 0, 110));
    const int pen = std::max(1, rect.width() / 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawRect(QRect(rect.left(), rect.top(), rect.width(), pen));
    painter.drawRect(QRect(rect.left(), rect.bottom() - pen + 1, rect.width(), pen));
    painter.drawRect(QRect(rect.left(), rect.top(), pen, rect.height()));
    painter.drawRect(QRect(rect.right() - pen + 1, rect.top(), pen, rect.height()));
    if (!fill) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(green, std::max(1, rect.width() / 10), Qt::SolidLine, Qt::RoundCap));
        const int inset = std::max(2, rect.width() / 5);
        const QRect inner = rect.adjusted(inset, inset, -inset, -inset);
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    }
    painter.restore();
}

} // namespace cross
