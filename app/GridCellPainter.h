#pragma once
// Paints one cell of the main grid from the puzzle state: corner, column clues, row clues or board,
// then the separators of every fifth board line. The switches say where the clue numbers stand and
// whether a finished line's numbers are greyed.

#include "AppSwitches.h"
#include "PuzzleState.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <string>

class QPainter;
class QPaintDevice;

namespace cross {

QColor ToQColor(TColor colour);

// The colour of a cell code in the puzzle's table; codes beyond the table show as unmarked.
TColor CellColourOf(const TPuzzleState& state, unsigned code);

// Two colours that the eye cannot tell apart in a small cell: no channel differs by more than this.
inline constexpr int NearColourTolerance = 16;
// Digits that differ from their fill by no more than this in every channel are hard to read.
inline constexpr int UnreadableTextTolerance = 64;
bool NearlySameColour(TColor a, TColor b, int tolerance = NearColourTolerance);

// How a clue cell looks, on screen and on paper alike. In a coloured puzzle a numbered cell has its
// run's colour and digits in the complement, or in black or white where the complement is hard to
// read on it; one whose colour is (nearly) that of the clue area around it (background) gets a
// frame, black or white, whichever stands out from its fill.
struct TClueLook {
    TColor Fill = 0;
    TColor Text = 0; // digits and cross
    bool Framed = false;
    TColor Frame = 0;
};
TClueLook ClueLook(const TPuzzleState& state, const TInfoCell& cell, TColor background);
TColor ClueFrameColour(TColor fill);

// The cell and font sizes the grid shows: the puzzle's, brought into the usable range.
inline int ShownCellSize(int cellSize) { return std::clamp(cellSize, int(MinCellSize), int(MaxCellSize)); }
inline int ShownFontSize(int fontSize) { return std::clamp(fontSize, int(MinFontSize), int(MaxFontSize)); }

// The mark of a cell that a proposal would change, over the cell as painted: green, unlike the
// check's red. A cell to fill gets a green wash and frame, a cell to clear a green frame and a cross.
// Touches no pixel outside rect.
void PaintProposedChange(QPainter& painter, const QRect& rect, bool fill);

class TGridCellPainter {
public:
    TGridCellPainter(const TPuzzleState& state, const TAppSwitches& switches);

    // Cell (col, row) of the grid into rect, whose right and bottom edges are exclusive. Touches no
    // pixel outside rect, so the grid need not clip. The state is read anew on every call. Numbers,
    // marks and lines are drawn to the scale of rect's width against the puzzle's shown cell size, so
    // that they grow and shrink with a zoomed grid. A column or row below 0 is a blank clue slot
    // before the clue area (a corner cell where both lie in the corner).
    void Paint(QPainter& painter, int col, int row, const QRect& rect);
    // The grid leaves out the outermost cols of the row clues and rows of the column clues (a clue
    // area that grew during a stroke, shown as it was): the lines show the numbers that fit the
    // slots in view, not each its number that was in the slot left out.
    void SetOuterSlotsOutOfView(int cols, int rows) {
        HiddenCols_ = std::max(0, cols);
        HiddenRows_ = std::max(0, rows);
    }

    // Cells with text or a cross are drawn once into an image and then copied. The images are keyed
    // on everything they show (font, cell size, colours, number, device resolution), so a change of
    // the state needs no call here; ClearCache only gives the memory back.
    void ClearCache();
    qsizetype CachedCellCount() const { return Cache_.size(); }

    // The pen width of clue crosses and vertical separators for a cell size on screen.
    static int LineWidth(int cellSize) { return cellSize / 20 + 1; }

private:
    enum class TKind : std::uint8_t { Clue, Question, Check };

    struct TCellKey {
        TKind Kind;
        std::uint8_t Crossed; // 0 or 1
        std::uint8_t Framed;  // 0 or 1; the frame's colour follows from the fill
        TColor Fill;
        TColor Text;
        std::int32_t Number;
        bool operator==(const TCellKey& other) const = default;
    };
    friend size_t qHash(const TCellKey& key, size_t seed) noexcept {
        return qHashMulti(seed, int(key.Kind), key.Crossed, key.Framed, key.Fill, key.Text, key.Number);
    }

    // What every cached image depends on besides its key; when it changes the cache starts over.
    struct TStyle {
        std::string FontName;
        qreal FontSize = 0; // points
        int PenWidth = 0;
        int Width = 0;
        int Height = 0;
        qreal PixelRatio = 0;
        int DpiX = 0;
        int DpiY = 0;
    };

    // finishedLine: the cell's line matches its clue, greyed when the switch says so.
    void PaintClue(QPainter& painter, const TInfoCell& cell, const QRect& rect, bool finishedLine);
    void PaintBoard(QPainter& painter, std::uint8_t code, const QRect& rect);
    void PaintCached(QPainter& painter, const TCellKey& key, const QRect& rect);
    void UseStyle(const QPaintDevice& device, const QRect& rect);
    QImage RenderCell(const TCellKey& key) const;

    const TPuzzleState& State_;
    const TAppSwitches& Switches_;
    int HiddenCols_ = 0;
    int HiddenRows_ = 0;

    TStyle Style_;
    QFont NumberFont_;
    QFont QuestionFont_;
    QFont CheckFont_;
    QHash<TCellKey, QImage> Cache_;
};

} // namespace cross
