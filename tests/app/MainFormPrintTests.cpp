// Printing from the window: the menu item and the toolbar button print the puzzle on the default
// printer, here a PDF file, which is read back with poppler's tools.

#include "CrossError.h"
#include "GridCellPainter.h"
#include "MainFormFixture.h"
#include "PrintTargetForm.h"
#include "PrinterSource.h"
#include "PuzzlePrinter.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QPushButton>

namespace {

using namespace cross;
using cross::test::ViewOf;

// The default printer of these tests: a PDF file at a printer-like resolution.
class PdfPrinterSource final : public IPrinterSource {
public:
    explicit PdfPrinterSource(QString path) : Path(std::move(path)) {}
    QString Path;
    bool Installed = true;
    int Resolution = 300;
    // What the printer itself is set to; a system printer may default to grey.
    QPrinter::ColorMode Mode = QPrinter::Color;
    int Handed = 0;

    static QString Name() { return QStringLiteral("Принтер в классе"); }
    QStringList PrinterNames() override { return Installed ? QStringList{Name()} : QStringList{}; }
    std::unique_ptr<QPrinter> Printer(const QString& name) override {
        return name == Name() ? DefaultPrinter() : nullptr;
    }
    std::unique_ptr<QPrinter> DefaultPrinter() {
        ++Handed;
        if (!Installed)
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(Resolution);
        printer->setColorMode(Mode);
        printer->setOutputFileName(Path);
        return printer;
    }
};

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class MainFormPrint : public cross::test::MainFormFixture {
protected:
    TCrossMainForm& PrintWindow() {
        if (!Form) {
            TMainFormServices services{&Prompts, &Sound, nullptr};
            services.Printers = &Printer;
            Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{HomeDir.path()}, services);
        }
        return *Form;
    }

    // A 12 x 7 picture with two clue rows and columns, named, with a few numbers of each width.
    void SetUpPuzzle() {
        TPuzzleState& state = PrintWindow().State();
        PrintWindow().SetClueDepth(2);
        PrintWindow().ResizeBoard(12, 7);
        state.GameName = "Кошка на крыше";
        state.GameAuthor = "Анна Смирнова";
        state.ColumnClues.SetNumber(0, 1, 5);
        state.ColumnClues.SetNumber(11, 0, 12);
        state.RowClues.SetNumber(1, 0, 3);
        state.RowClues.SetNumber(0, 2, 100);
        state.WorkBoard.SetCell(3, 3, 1);
    }

    // The next print window is confirmed with the target it proposes (the default printer).
    void AcceptPrintWindow() {
        Prompts.DialogScripts.push_back([](QDialog& dialog) {
            auto& target = dynamic_cast<TPrintTargetForm&>(dialog);
            target.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
            return target.result();
        });
    }
    // What was asked besides the print window.
    std::vector<cross::test::AskedBox> Questions() const {
        std::vector<cross::test::AskedBox> asked;
        for (const auto& box : Prompts.Asked)
            if (box.Kind != QLatin1String("dialog"))
                asked.push_back(box);
        return asked;
    }

    QString PdfPath() const { return HomeDir.filePath(QStringLiteral("printed.pdf")); }
    PdfPrinterSource Printer{HomeDir.filePath(QStringLiteral("printed.pdf"))};
};

TEST_F(MainFormPrint, MenuItemAndToolbarButtonPrintTheTitledFormWithItsClues) {
    for (const char* name : {"PrintItem", "SpeedItem3"}) {
        SCOPED_TRACE(name);
        Form.reset();
        QFile::remove(PdfPath());
        SetUpPuzzle();
        TCrossMainForm& window = PrintWindow();
        AcceptPrintWindow();
        window.findChild<QAction*>(QLatin1String(name))->trigger();
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QFile::exists(PdfPath()));

        const QString info = RunTool(QStringLiteral("pdfinfo"), {PdfPath()});
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           Кошка на крыше"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
        const QString text = RunTool(QStringLiteral("pdftotext"), {PdfPath(), QStringLiteral("-")});
        for (const QString& expected : {QStringLiteral("ЯПОНСКИЙ КРОССВОРД"), QStringLiteral("название: Кошка на крыше"),
                                        QStringLiteral("Автор: Анна Смирнова"), QStringLiteral("12"), QStringLiteral("100")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " missing from:\n" << text.toStdString();
    }
}

TEST_F(MainFormPrint, PrintingLeavesTheWindowAsItWas) {
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    window.State().GridFontName = "DejaVu Serif";
    window.State().NumberColour = clRed;
    const TPuzzleState before = window.State();
    const QFont gridFont = window.font();
    AcceptPrintWindow();
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    const TPuzzleState& after = window.State();
    EXPECT_EQ(after.GridFontName, before.GridFontName);
    EXPECT_EQ(after.GridFontSize, before.GridFontSize);
    EXPECT_EQ(after.NumberColour, before.NumberColour);
    EXPECT_EQ(after.CellColours, before.CellColours);
    EXPECT_EQ(after.WorkBoard, before.WorkBoard);
    EXPECT_EQ(after.ColumnClues, before.ColumnClues);
    EXPECT_EQ(after.RowClues, before.RowClues);
    EXPECT_EQ(after.ClueDepth, before.ClueDepth);
    EXPECT_EQ(window.font(), gridFont);
}

// The page image at the printer's own resolution: one image pixel is one device pixel.
TEST_F(MainFormPrint, PageImageShowsTheCentredTitleAndTheRuledGrid) {
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    AcceptPrintWindow();
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty());
    const QString stem = HomeDir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Printer.Resolution), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), PdfPath(), stem});
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());

    // Where the routine drew, in device pixels, and where the printable area sits on the paper.
    std::unique_ptr<QPrinter> printer = Printer.DefaultPrinter();
    const TPuzzleFormLayout layout = LayoutPuzzleForm(window.State(), *printer);
    const QPoint origin = printer->pageLayout().paintRectPixels(Printer.Resolution).topLeft();
    const int s = layout.CellEdge;
    ASSERT_EQ(layout.Pages.size(), 1u);
    const int gridTop = layout.Pages[0].Lines.front().From.y() + origin.y();
    const int gridLeft = 20 + origin.x();
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };

    // Title block: ink above the grid, centred on the page's printable width.
    int left = page.width(), right = -1;
    for (int y = origin.y(); y < gridTop - layout.ThickPen; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right) << "no title printed";
    const int centre = origin.x() + printer->width() / 2;
    EXPECT_LE(std::abs((left + right) / 2 - centre), 6) << left << ".." << right << " around " << centre;

    // Across the middle of the last board row (its clues are empty): 15 vertical lines, thick at 2, 7, 12.
    const int y = gridTop + (2 + 6) * s + s / 2;
    for (int i = 0; i <= 14; ++i) {
        const int x = gridLeft + i * s;
        const bool thick = i == 2 || i == 7 || i == 12;
        EXPECT_TRUE(dark(x, y)) << "line " << i;
        EXPECT_EQ(dark(x - 3, y) && dark(x + 2, y), thick) << "line " << i;
        if (i < 14) {
            EXPECT_FALSE(dark(x + s / 2, y)) << "cell after line " << i << " is not empty";
        }
    }
    // Nothing but black, grey and white: the page carries no colour.
    for (int py = 0; py < page.height(); py += 3)
        for (int px = 0; px < page.width(); px += 3) {
            const QColor c = page.pixelColor(px, py);
            ASSERT_LE(std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}), 8)
                << px << "," << py;
        }
}

// The line widths as they come out of the PDF, measured on its page image: about 0.2 mm and 0.6 mm
// whatever the printer's resolution, where pens of 1 and 4 device pixels gave hairlines.
TEST_F(MainFormPrint, PrintedLinesAreFractionsOfAMillimetreWideAtAnyResolution) {
    for (int resolution : {300, 1200}) {
        SCOPED_TRACE(resolution);
        Form.reset();
        QFile::remove(PdfPath());
        Printer.Resolution = resolution;
        SetUpPuzzle();
        TCrossMainForm& window = PrintWindow();
        AcceptPrintWindow();
        ViewOf(window).MenuItem("Система", "Печать")->trigger();
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
        std::unique_ptr<QPrinter> printer = Printer.DefaultPrinter();
        const TPuzzleFormLayout layout = LayoutPuzzleForm(window.State(), *printer);
        ASSERT_EQ(layout.Pages.size(), 1u);
        const QPoint origin = printer->pageLayout().paintRectPixels(resolution).topLeft();
        const int imageDpi = 600;
        const double scale = double(imageDpi) / resolution;
        const TPrintedPage& form = layout.Pages[0];
        // Across the middle of the last board row: its lines 0 (thin, the outer edge) and 2 (thick,
        // the clue boundary), and the board's far edge, line 14 (thin). Only a strip of the page is
        // rendered, 21 image rows around that row's middle.
        const int rowMiddle = int((origin.y() + form.GridTopLeft.y() + (2 + 6) * layout.CellEdge + layout.CellEdge / 2) * scale);
        const QString stem = HomeDir.filePath(QStringLiteral("lines"));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(imageDpi), QStringLiteral("-gray"),
                                             QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                                             QString::number(rowMiddle - 10), QStringLiteral("-W"), QStringLiteral("20000"),
                                             QStringLiteral("-H"), QStringLiteral("21"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), PdfPath(), stem});
        const QImage page(stem + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        const int y = 10;
        auto widthMm = [&](int line) {
            const int centre = int((origin.x() + form.GridTopLeft.x() + line * layout.CellEdge) * scale);
            auto dark = [&](int x) { return x >= 0 && x < page.width() && qGray(page.pixel(x, y)) < 160; };
            int left = centre, right = centre;
            while (!dark(left) && left > centre - 4)
                --left;
            if (!dark(left))
                return 0.0;
            right = left;
            while (dark(left - 1))
                --left;
            while (dark(right + 1))
                ++right;
            return (right - left + 1) * 25.4 / imageDpi;
        };
        for (int line : {0, 14}) {
            EXPECT_GE(widthMm(line), 0.12) << "thin line " << line;
            EXPECT_LE(widthMm(line), 0.32) << "thin line " << line;
        }
        EXPECT_GE(widthMm(2), 0.5) << "thick line";
        EXPECT_LE(widthMm(2), 0.72) << "thick line";
    }
}

// A 40 x 32 picture goes on one page at a smaller cell; a 100 x 100 board goes on numbered pages,
// each with its clues. The PDF's own page count and text say so.
TEST_F(MainFormPrint, AFormThatFitsStaysOnOnePageAndALargerOneIsSplitIntoNumberedPages) {
    struct Case {
        int Width, Height, Depth;
        bool Split;
    };
    for (const Case& c : {Case{40, 32, 8, false}, Case{100, 100, 20, true}}) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        Form.reset();
        QFile::remove(PdfPath());
        Printer.Resolution = 1200;
        TCrossMainForm& window = PrintWindow();
        window.SetClueDepth(c.Depth);
        window.ResizeBoard(c.Width, c.Height);
        window.State().GameName = "Большая";
        for (int x = 0; x < c.Width; ++x)
            window.State().ColumnClues.SetNumber(x, c.Depth - 1, 100 + x);
        AcceptPrintWindow();
        ViewOf(window).MenuItem("Система", "Печать")->trigger();
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();

        std::unique_ptr<QPrinter> printer = Printer.DefaultPrinter();
        const TPuzzleFormLayout layout = LayoutPuzzleForm(window.State(), *printer);
        const int pages = int(layout.Pages.size());
        EXPECT_EQ(pages > 1, c.Split) << pages;
        const QString info = RunTool(QStringLiteral("pdfinfo"), {PdfPath()});
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1\n").arg(pages))) << info.toStdString();
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                                                       QString::number(p), PdfPath(), QStringLiteral("-")});
            EXPECT_TRUE(text.contains(QStringLiteral("название: Большая"))) << text.toStdString();
            // This page's first column clue is there: the clues come with their part of the board.
            const TPrintedPage& page = layout.Pages[std::size_t(p - 1)];
            EXPECT_TRUE(text.contains(QString::number(100 + page.FirstColumn))) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("Страница %1 из %2").arg(p).arg(pages)), c.Split) << text.toStdString();
        }
        // Nothing runs off the sheet: the far corner of the grid is inked inside the page image.
        const QString stem = HomeDir.filePath(QStringLiteral("whole"));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"), QStringLiteral("-png"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-singlefile"), PdfPath(), stem});
        const QImage image(stem + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        const TPrintedPage& first = layout.Pages[0];
        const QPoint origin = printer->pageLayout().paintRectPixels(1200).topLeft();
        const QPoint corner = origin + first.GridTopLeft + QPoint((first.Columns + c.Depth) * layout.CellEdge,
                                                                  (first.Rows + c.Depth) * layout.CellEdge);
        const QPoint at(corner.x() * 150 / 1200, corner.y() * 150 / 1200);
        ASSERT_TRUE(image.rect().contains(at)) << at.x() << "," << at.y();
        EXPECT_LT(qGray(image.pixel(at)), 160) << "the grid's far corner is not inked";
    }
}

// A coloured puzzle on paper, as poppler renders the PDF: each clue square in its run's colour with
// digits of the complement, a black frame inside the square of a white run, and the colours in a
// row of swatches under the title; in colour also on a printer set to grey.
TEST_F(MainFormPrint, AColouredPuzzlePrintsItsCluesInTheirColoursWithItsPalette) {
    Printer.Mode = QPrinter::GrayScale;
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    TPuzzleState& state = window.State();
    state.Coloured = true;
    state.CellColours[9] = clWhite; // colour 6
    state.ColumnClues.SetColour(0, 1, 5);  // 5, red
    state.ColumnClues.SetColour(11, 0, 10); // 12, teal
    state.RowClues.SetColour(1, 0, 9);     // 3, white
    state.RowClues.SetColour(0, 2, 8);     // 100, green
    Prompts.Asked.clear(); // what start-up asked
    AcceptPrintWindow();
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    ASSERT_TRUE(Questions().empty()) << "a page is printed without a question";
    const QString stem = HomeDir.filePath(QStringLiteral("colour"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Printer.Resolution), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), PdfPath(), stem});
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());

    std::unique_ptr<QPrinter> printer = Printer.DefaultPrinter();
    const TPuzzleFormLayout layout = LayoutPuzzleForm(state, *printer);
    ASSERT_EQ(layout.Pages.size(), 1u);
    const TPrintedPage& form = layout.Pages[0];
    const QPoint origin = printer->pageLayout().paintRectPixels(Printer.Resolution).topLeft();
    const int s = layout.CellEdge;
    auto near = [&](QPoint at, TColor colour, int tolerance = 40) {
        const QColor c = page.pixelColor(at);
        const QColor e = ToQColor(colour);
        return std::abs(c.red() - e.red()) <= tolerance && std::abs(c.green() - e.green()) <= tolerance &&
               std::abs(c.blue() - e.blue()) <= tolerance;
    };
    // A corner of the square, clear of its lines and of the centred digits.
    auto corner = [&](QRect square) { return square.bottomLeft() + QPoint(s / 6, -s / 6); };
    auto inkOf = [&](QRect square, TColor colour) {
        int n = 0;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                n += near(QPoint(x, y), colour, 60);
        return n;
    };

    struct Clue {
        int Column, Row;
        TColor Fill;
    } const clues[] = {{2 + 0, 1, clRed}, {2 + 11, 0, clTeal}, {1, 2 + 0, clWhite}, {0, 2 + 2, clGreen}};
    for (const Clue& clue : clues) {
        SCOPED_TRACE(testing::Message() << clue.Column << "," << clue.Row);
        const QRect square(origin + form.GridTopLeft + QPoint(clue.Column * s, clue.Row * s), QSize(s, s));
        EXPECT_TRUE(near(corner(square), clue.Fill)) << page.pixelColor(corner(square)).name().toStdString();
        EXPECT_GE(inkOf(square.adjusted(s / 4, s / 4, -s / 4, -s / 4), InvertColor(clue.Fill)), 10) << "no digits";
    }
    // The white run's square: a dark frame inside, white between it and the grid's line.
    const QRect white(origin + form.GridTopLeft + QPoint(1 * s, 2 * s), QSize(s, s));
    const int x = white.left() + s / 2;
    const int gap = (layout.ThinPen / 2 + layout.ThickPen - layout.FramePen / 2 + 1) / 2;
    EXPECT_LT(qGray(page.pixel(x, white.top() + s - layout.ThickPen)), 100) << "no frame";
    EXPECT_LT(qGray(page.pixel(white.left() + layout.ThickPen, white.top() + s / 2)), 100) << "no frame";
    EXPECT_GT(qGray(page.pixel(x, white.top() + s - gap)), 200);
    // The red square has no frame: its colour reaches the line.
    const QRect red(origin + form.GridTopLeft + QPoint(2 * s, 1 * s), QSize(s, s));
    EXPECT_TRUE(near(QPoint(red.left() + s / 2, red.top() + s - layout.ThickPen), clRed));

    // The palette under the title: red, green, white and teal, each in its square.
    std::vector<QRect> swatches;
    for (const TPrintedCell& cell : form.Cells)
        if (cell.Outlined)
            swatches.push_back(cell.Square.translated(origin));
    ASSERT_EQ(swatches.size(), 4u);
    const TColor palette[] = {clRed, clGreen, clWhite, clTeal};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(swatches[i].bottom(), origin.y() + form.GridTopLeft.y());
        EXPECT_TRUE(near(corner(swatches[i]), palette[i])) << page.pixelColor(corner(swatches[i])).name().toStdString();
        // Outlined: the white one shows on the paper too.
        EXPECT_LT(qGray(page.pixel(swatches[i].left(), swatches[i].center().y())), 100);
    }
    const QString text = RunTool(QStringLiteral("pdftotext"), {PdfPath(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Цвета:"))) << text.toStdString();
}

// Up to 20 pages print at once; more only after one question that says how many.
TEST_F(MainFormPrint, BeforeMoreThanTwentyPagesItAsksOnceSayingHowMany) {
    struct Case {
        int Depth;
        int Pages;
        const char* Question; // none: printed without asking
        bool Answer;
    } const cases[] = {
        {1, 20, nullptr, false},
        {10, 24, "Будут напечатаны 24 страницы. Печатать?", true},
        {50, 400, "Будет напечатано 400 страниц. Печатать?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pages);
        Form.reset();
        QFile::remove(PdfPath());
        TCrossMainForm& window = PrintWindow();
        window.SetClueDepth(c.Depth);
        window.ResizeBoard(200, 200);
        Prompts.YesNoAnswers = {c.Answer};
        Prompts.Asked.clear(); // what start-up asked
        std::unique_ptr<QPrinter> printer = Printer.DefaultPrinter();
        ASSERT_EQ(int(LayoutPuzzleForm(window.State(), *printer).Pages.size()), c.Pages);
        AcceptPrintWindow();
        ViewOf(window).MenuItem("Система", "Печать")->trigger();
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
        const auto asked = Questions();
        if (!c.Question) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].Kind, QStringLiteral("yesno"));
            EXPECT_EQ(asked[0].Caption, QStringLiteral("Печать"));
            EXPECT_EQ(asked[0].Text, QString::fromUtf8(c.Question));
            EXPECT_EQ(asked[0].Icon, PromptIcon::Question);
        }
        const bool printed = !c.Question || c.Answer;
        ASSERT_EQ(QFile::exists(PdfPath()), printed);
        if (printed) {
            const QString info = RunTool(QStringLiteral("pdfinfo"), {PdfPath()});
            EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1\n").arg(c.Pages))) << info.toStdString();
        }
    }
}

// With no printer the print window offers the PDF file alone, chosen, and says why; the file goes
// where the user names it, an A4 page whose grid is ruled at the form's cell edge.
TEST_F(MainFormPrint, WithNoPrinterThePdfFileIsTheTargetAndHoldsTheFormOnAnA4Page) {
    Printer.Installed = false;
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    window.show();
    const TPuzzleState before = window.State();
    QStringList offered;
    bool pdfChosen = false, noteShown = false;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& target = dynamic_cast<TPrintTargetForm&>(dialog);
        dialog.show();
        for (int i = 0; i < target.Target->count(); ++i)
            offered << target.Target->itemText(i);
        pdfChosen = target.PdfChosen();
        noteShown = target.NoPrinterNote->isVisible();
        QTest::mouseClick(target.findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
        return target.result();
    });
    const QString pdf = HomeDir.filePath(QStringLiteral("Кошка на крыше.pdf"));
    Prompts.FileAnswers.push_back(pdf);
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Файл PDF")});
    EXPECT_TRUE(pdfChosen);
    EXPECT_TRUE(noteShown);
    const auto asked = Questions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, QStringLiteral("save"));
    EXPECT_EQ(asked[0].File.FileName, QStringLiteral("Кошка на крыше.pdf"));
    EXPECT_EQ(asked[0].File.Folder, QDir::homePath());
    EXPECT_EQ(asked[0].File.DefaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(asked[0].File.Filter.contains(QStringLiteral("(*.pdf)"))) << asked[0].File.Filter.toStdString();
    EXPECT_TRUE(asked[0].File.OverwritePrompt);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(PdfPath())) << "nothing went to a printer";
    EXPECT_EQ(window.State().WorkBoard, before.WorkBoard);

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")).match(info).hasMatch())
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Кошка на крыше"))) << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("название: Кошка на крыше"))) << text.toStdString();

    // The cell: as wide as "000" in 12-point Arial, about 7 mm, on the page image at 300 dpi.
    const std::unique_ptr<QPrinter> printer = MakePdfPrinter(HomeDir.filePath(QStringLiteral("unused.pdf")));
    const TPuzzleFormLayout layout = LayoutPuzzleForm(window.State(), *printer);
    ASSERT_EQ(layout.Pages.size(), 1u);
    const double devicePerMm = printer->resolution() / 25.4;
    EXPECT_NEAR(layout.CellEdge / devicePerMm, 7.06, 0.3);
    const int dpi = 300;
    const QString stem = HomeDir.filePath(QStringLiteral("pdfpage"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width() * 25.4 / dpi, 210.0, 1.0);
    EXPECT_NEAR(page.height() * 25.4 / dpi, 297.0, 1.0);
    const double scale = double(dpi) / printer->resolution();
    // The grid's corner sits in the 10 mm margin's corner (whole points of it), as on a printer's
    // printable area.
    const QPoint origin = printer->pageLayout().paintRectPixels(printer->resolution()).topLeft();
    EXPECT_NEAR(origin.x() / devicePerMm, PdfMarginMm, 0.2);
    const TPrintedPage& form = layout.Pages[0];
    // Across the middle of the last board row: 15 vertical lines one cell apart, the cells blank.
    const double cell = layout.CellEdge * scale;
    const int y = int((origin.y() + form.GridTopLeft.y() + (2 + 6) * layout.CellEdge + layout.CellEdge / 2) * scale);
    const double left = (origin.x() + form.GridTopLeft.x()) * scale;
    auto darkNear = [&](double x) {
        for (int dx = -2; dx <= 2; ++dx)
            if (qGray(page.pixel(int(x) + dx, y)) < 128)
                return true;
        return false;
    };
    for (int i = 0; i <= 14; ++i) {
        EXPECT_TRUE(darkNear(left + i * cell)) << "line " << i;
        if (i < 14) {
            EXPECT_GT(qGray(page.pixel(int(left + (i + 0.5) * cell), y)), 200) << "cell after line " << i;
        }
    }
}

// Beside a printer the PDF file is offered after it; the printer is the first choice, and each
// target gets the form only when chosen. Cancelling the window or the file's name prints nothing.
TEST_F(MainFormPrint, ThePdfFileIsOfferedBesideThePrintersAndEachGetsTheFormOnlyWhenChosen) {
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    const QString pdf = HomeDir.filePath(QStringLiteral("form.pdf"));
    auto choose = [&](int index, bool ok) {
        Prompts.DialogScripts.push_back([=](QDialog& dialog) {
            auto& target = dynamic_cast<TPrintTargetForm&>(dialog);
            EXPECT_EQ(target.Target->count(), 2);
            EXPECT_EQ(target.Target->itemText(0), PdfPrinterSource::Name());
            EXPECT_EQ(target.Target->itemText(1), QStringLiteral("Файл PDF"));
            EXPECT_EQ(target.Target->currentIndex(), 0) << "the default printer first";
            EXPECT_FALSE(target.NoPrinterNote->isVisibleTo(&target));
            target.Target->setCurrentIndex(index);
            target.findChild<QPushButton*>(QLatin1String(ok ? "OkBtn" : "CancelBtn"))->click();
            return target.result();
        });
    };
    choose(1, false);
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    EXPECT_TRUE(Questions().empty());
    choose(1, true); // and no name given to the file
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(PdfPath()));

    choose(1, true);
    Prompts.FileAnswers.push_back(pdf);
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(PdfPath())) << "the printer got nothing";
    QFile::remove(pdf);
    choose(0, true);
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    EXPECT_TRUE(QFile::exists(PdfPath()));
    EXPECT_FALSE(QFile::exists(pdf)) << "the file got nothing";
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
}

// The proposed file is named after the puzzle: a title without a name gets "Без названия", and one
// holding "/" stays a name in the home folder rather than leading elsewhere.
TEST_F(MainFormPrint, ThePdfFileProposedIsThePuzzlesTitleInTheHomeFolder) {
    Printer.Installed = false;
    const struct {
        const char* Title;
        const char* Proposed;
    } cases[] = {{"Кошка на крыше", "Кошка на крыше.pdf"}, {"", "Без названия.pdf"}, {"  ", "Без названия.pdf"},
                 {"../../etc/cron.d/x", "..-..-etc-cron.d-x.pdf"}, {"..", "Без названия.pdf"}};
    TCrossMainForm& window = PrintWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        window.State().GameName = c.Title;
        Prompts.Asked.clear();
        AcceptPrintWindow();
        ViewOf(window).MenuItem("Система", "Печать")->trigger(); // the name is not given
        const auto asked = Questions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].File.FileName, QString::fromUtf8(c.Proposed));
        EXPECT_EQ(asked[0].File.Folder, QDir::homePath());
    }
}

// Printing into a PDF file that cannot be put in place is reported, and the file of that name, if
// any, stays as it was.
TEST_F(MainFormPrint, APdfFileThatCannotBeWrittenIsReportedAndAnOldOneStaysWhole) {
    Printer.Installed = false;
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    AcceptPrintWindow();
    Prompts.FileAnswers.push_back(HomeDir.filePath(QStringLiteral("no-such-folder/form.pdf")));
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors().front().contains(QStringLiteral("form.pdf"))) << Prompts.Errors().front().toStdString();

    // The old file is kept when the form cannot be laid out.
    const QString old = HomeDir.filePath(QStringLiteral("old.pdf"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF old");
    }
    window.State().RowClues = TInfoLines(2, 3); // shorter than the board's seven rows
    AcceptPrintWindow();
    Prompts.FileAnswers.push_back(old);
    ViewOf(window).MenuItem("Система", "Печать")->trigger();
    ASSERT_EQ(Prompts.Errors().size(), 2);
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF old"));
}

TEST_F(MainFormPrint, AFailureBeforeTheDocumentBeginsPrintsNothing) {
    SetUpPuzzle();
    TCrossMainForm& window = PrintWindow();
    window.State().RowClues = TInfoLines(2, 3); // shorter than the board's seven rows
    AcceptPrintWindow();
    ViewOf(window).ToolButton("Печатать")->trigger();
    EXPECT_EQ(Prompts.Errors(), QStringList{QString::fromUtf8(kRangeErrorMessage)});
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

TEST_F(MainFormPrint, AnUnwritableOutputIsReportedNotTakenForSuccess) {
    Printer.Path = HomeDir.filePath(QStringLiteral("no-such-folder/printed.pdf"));
    SetUpPuzzle();
    AcceptPrintWindow();
    ViewOf(PrintWindow()).MenuItem("Система", "Печать")->trigger();
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_EQ(Prompts.Errors().front(), QStringLiteral("Не удалось начать печать на принтере."));
}

} // namespace
