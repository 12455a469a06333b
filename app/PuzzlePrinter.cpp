#include "PuzzlePrinter.h"

#include "CellCodes.h"
#include "CrossError.h"
#include "GridCellPainter.h"
#include "PuzzleState.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace cross {

namespace {

constexpr int kGridLeft = 20; // device pixels from the printable area's left edge
constexpr int kTitleTop = 10;
constexpr int kBoardBlock = 5; // thick lines every fifth board line; pages split on them

int Millimetres(double mm, int dpi) { return int(std::lround(mm * dpi / 25.4)); }

// Thick at the clue boundary (local line depth) and at every fifth board line, counted on the
// whole board from its top or left edge (first is the board line the page starts at), the far
// edge included.
int PenWidthAt(int line, int depth, int first, int thin, int thick) {
    if (line == depth || (line > depth && (first + line - depth) % kBoardBlock == 0))
        return thick;
    return thin;
}

// A span of board lines split into pieces of at most perPage, whole blocks of five where they fit.
std::vector<std::pair<int, int>> Pieces(int count, int perPage) {
    if (perPage >= kBoardBlock)
        perPage -= perPage % kBoardBlock;
    perPage = std::max(perPage, 1);
    std::vector<std::pair<int, int>> pieces;
    for (int first = 0; first < count; first += perPage)
        pieces.emplace_back(first, std::min(perPage, count - first));
    return pieces;
}

} // namespace

TPuzzleFormLayout LayoutPuzzleForm(const TPuzzleState& state, QPaintDevice& device) {
    TPuzzleFormLayout layout;
    layout.Font = QFont(QStringLiteral("Arial"));
    layout.Font.setPointSize(12);
    const QFontMetrics metrics(layout.Font, &device);
    const int pageWidth = device.width();
    const int pageHeight = device.height();
    const int dpiX = std::max(device.logicalDpiX(), 1);
    const int dpiY = std::max(device.logicalDpiY(), 1);

    layout.ThinPen = std::max(1, Millimetres(ThinLineMm, dpiX));
    layout.ThickPen = std::max(layout.ThinPen + 1, Millimetres(ThickLineMm, dpiX));
    layout.FramePen = std::clamp(Millimetres(FrameLineMm, dpiX), layout.ThinPen + 1, layout.ThickPen);

    const QString titles[3] = {QStringLiteral("ЯПОНСКИЙ КРОССВОРД"),
                               QStringLiteral("название: ") + QString::fromStdString(state.GameName),
                               QStringLiteral("Автор: ") + QString::fromStdString(state.GameAuthor)};
    std::vector<TPrintedText> titleBlock;
    int gridTop = kTitleTop;
    for (const QString& title : titles) {
        titleBlock.push_back({QPoint((pageWidth - metrics.horizontalAdvance(title)) / 2, gridTop), title, false});
        const int height = metrics.height();
        gridTop += height + height / 2;
    }

    const int d = state.ClueDepth;
    const int w = state.BoardWidth();
    const int h = state.BoardHeight();
    const int naturalCell = metrics.horizontalAdvance(QStringLiteral("000"));

    // A coloured puzzle: the colours of its clues under the title, so that the solver knows them.
    std::vector<TPrintedCell> paletteRow;
    if (state.Coloured) {
        std::vector<std::uint8_t> used;
        auto note = [&](const TInfoCell& cell) {
            if (cell.Number > 0 && std::find(used.begin(), used.end(), cell.Colour) == used.end())
                used.push_back(cell.Colour);
        };
        for (int j = 0; j < d; ++j)
            for (int i = 0; i < w; ++i)
                note(state.ColumnClues.GetItem(i, j));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < d; ++i)
                note(state.RowClues.GetItem(i, j));
        std::sort(used.begin(), used.end());
        if (!used.empty()) {
            const QString label = QStringLiteral("Цвета:");
            const int gap = naturalCell / 3;
            const int labelWidth = metrics.horizontalAdvance(label);
            const int rowWidth = labelWidth + int(used.size()) * (gap + naturalCell);
            int left = (pageWidth - rowWidth) / 2;
            titleBlock.push_back({QPoint(left, gridTop + (naturalCell - metrics.height()) / 2), label, false});
            left += labelWidth + gap;
            for (const std::uint8_t code : used) {
                const TClueLook look = ClueLook(state, TInfoCell{code, 1, 0}, clWhite);
                const QRect square(left, gridTop, naturalCell, naturalCell);
                paletteRow.push_back({square, ToQColor(look.Fill), true, look.Framed, ToQColor(look.Frame)});
                // Its number on the palette, where it has one.
                if (code >= CellColour1 && code <= CellColour8) {
                    const QString number = QString::number(code - CellColour1 + 1);
                    titleBlock.push_back({QPoint(left + (naturalCell - metrics.horizontalAdvance(number)) / 2,
                                                 gridTop + (naturalCell - metrics.height()) / 2),
                                          number, false, ToQColor(look.Text)});
                }
                left += naturalCell + gap;
            }
            gridTop += naturalCell + metrics.height() / 2;
        }
    }

    // Room for the grid: the far edge's pen must stay on the sheet, and a split form keeps a line
    // at the foot for the page number.
    const int availableWidth = pageWidth - 2 * kGridLeft - layout.ThickPen;
    const int footer = 2 * metrics.height();
    const int singleHeight = pageHeight - gridTop - layout.ThickPen;
    const int minCell = std::max(1, Millimetres(MinPrintedCellMm, std::min(dpiX, dpiY)));

    int cell = std::min({naturalCell, availableWidth / std::max(w + d, 1), singleHeight / std::max(h + d, 1)});
    std::vector<std::pair<int, int>> columnPieces{{0, w}};
    std::vector<std::pair<int, int>> rowPieces{{0, h}};
    if (cell < minCell) {
        // Split at the readable size; the clue areas repeat on every page. With clues so deep that
        // hardly any board fits beside them, the cell gives way so that a block of five does.
        const int splitHeight = singleHeight - footer;
        cell = std::min(naturalCell, minCell);
        if (availableWidth / cell - d < kBoardBlock || splitHeight / cell - d < kBoardBlock)
            cell = std::max(1, std::min(availableWidth / (d + kBoardBlock), splitHeight / (d + kBoardBlock)));
        columnPieces = Pieces(w, availableWidth / cell - d);
        rowPieces = Pieces(h, splitHeight / cell - d);
    }
    layout.CellEdge = cell;

    // The numbers shrink with the cell, so that "000" still fills a square's width.
    layout.ClueFont = layout.Font;
    layout.ClueFont.setPointSizeF(12.0 * cell / std::max(naturalCell, 1));
    const QFontMetrics clueMetrics(layout.ClueFont, &device);

    const int pageCount = int(columnPieces.size() * rowPieces.size());
    for (const auto& [firstRow, rows] : rowPieces) {
        for (const auto& [firstColumn, columns] : columnPieces) {
            TPrintedPage page;
            page.FirstColumn = firstColumn;
            page.Columns = columns;
            page.FirstRow = firstRow;
            page.Rows = rows;
            page.GridTopLeft = QPoint(kGridLeft, gridTop);
            page.Texts = titleBlock;
            page.Cells = paletteRow;
            const int x0 = kGridLeft;
            const int y0 = gridTop;
            for (int i = 0; i <= rows + d; ++i)
                page.Lines.push_back({QPoint(x0, y0 + i * cell), QPoint(x0 + (columns + d) * cell, y0 + i * cell),
                                      PenWidthAt(i, d, firstRow, layout.ThinPen, layout.ThickPen)});
            for (int i = 0; i <= columns + d; ++i)
                page.Lines.push_back({QPoint(x0 + i * cell, y0), QPoint(x0 + i * cell, y0 + (rows + d) * cell),
                                      PenWidthAt(i, d, firstColumn, layout.ThinPen, layout.ThickPen)});

            auto addNumber = [&](const TInfoCell& clue, int left, int top) {
                if (clue.Number == 0)
                    return;
                const QString digits = QString::number(clue.Number);
                const int dx = (cell - clueMetrics.horizontalAdvance(digits)) / 2;
                const int dy = (cell - clueMetrics.height()) / 2;
                QColor colour = Qt::black;
                if (state.Coloured) {
                    // On paper the clue area around it is white.
                    const TClueLook look = ClueLook(state, clue, clWhite);
                    page.Cells.push_back({QRect(left, top, cell, cell), ToQColor(look.Fill), false, look.Framed,
                                          ToQColor(look.Frame)});
                    colour = ToQColor(look.Text);
                }
                page.Texts.push_back({QPoint(left + dx, top + dy), digits, true, colour});
            };
            for (int j = 0; j < d; ++j)
                for (int i = 0; i < columns; ++i)
                    addNumber(state.ColumnClues.GetItem(firstColumn + i, j), x0 + (d + i) * cell, y0 + j * cell);
            for (int j = 0; j < rows; ++j)
                for (int i = 0; i < d; ++i)
                    addNumber(state.RowClues.GetItem(i, firstRow + j), x0 + i * cell, y0 + (d + j) * cell);

            if (pageCount > 1) {
                const int number = int(layout.Pages.size()) + 1;
                const QString footerText =
                    QStringLiteral("Страница %1 из %2: столбцы %3–%4, строки %5–%6")
                        .arg(number)
                        .arg(pageCount)
                        .arg(firstColumn + 1)
                        .arg(firstColumn + columns)
                        .arg(firstRow + 1)
                        .arg(firstRow + rows);
                page.Texts.push_back({QPoint((pageWidth - metrics.horizontalAdvance(footerText)) / 2,
                                             pageHeight - metrics.height() - metrics.height() / 2),
                                      footerText, false});
            }
            layout.Pages.push_back(std::move(page));
        }
    }
    return layout;
}

void DrawPuzzlePage(QPainter& painter, const TPuzzleFormLayout& layout, const TPrintedPage& page) {
    // The fills first: the grid's lines and the numbers go over them.
    for (const TPrintedCell& cell : page.Cells) {
        painter.fillRect(cell.Square, cell.Fill);
        if (cell.Framed) {
            // Clear of the grid's thickest line on the square's edge.
            painter.setPen(QPen(cell.Frame, layout.FramePen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            const int inset = layout.ThickPen;
            painter.drawRect(cell.Square.adjusted(inset, inset, -inset, -inset));
        }
        if (cell.Outlined) {
            painter.setPen(QPen(Qt::black, layout.ThinPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.Square);
        }
    }
    for (const TPrintedLine& line : page.Lines) {
        // Square ends, so that lines meet in full corners at every width.
        painter.setPen(QPen(Qt::black, line.PenWidth, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(line.From, line.To);
    }
    for (const bool clue : {false, true}) {
        painter.setFont(clue ? layout.ClueFont : layout.Font);
        const int ascent = painter.fontMetrics().ascent();
        for (const TPrintedText& text : page.Texts)
            if (text.Clue == clue) {
                painter.setPen(QPen(text.Colour));
                painter.drawText(text.TopLeft + QPoint(0, ascent), text.Text);
            }
    }
}

QString PrintedPagesQuestion(int pages) {
    const int lastTwo = pages % 100;
    const int last = pages % 10;
    QString text;
    if (last == 1 && lastTwo != 11)
        text = QStringLiteral("Будет напечатана %1 страница.");
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        text = QStringLiteral("Будут напечатаны %1 страницы.");
    else
        text = QStringLiteral("Будет напечатано %1 страниц.");
    return text.arg(pages) + QStringLiteral(" Печатать?");
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm),
                                       QPageLayout::Millimeter));
    return printer;
}

void PrintPuzzleForm(QPrinter& printer, const TPuzzleFormLayout& layout) {
    QPainter painter;
    if (!painter.begin(&printer))
        throw CrossError("Не удалось начать печать на принтере.");
    try {
        for (std::size_t i = 0; i < layout.Pages.size(); ++i) {
            if (i > 0 && !printer.newPage())
                throw CrossError("Не удалось начать новую страницу на принтере.");
            DrawPuzzlePage(painter, layout, layout.Pages[i]);
        }
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end())
        throw CrossError("Не удалось закончить печать на принтере.");
}

} // namespace cross
