// "Экспорт в..." and "Импорт из...": the puzzle in the open formats of other programs, and the one
// way an imported picture becomes the editor's puzzle on screen.

#include "CrossExchangeHandlers.h"

#include "CrossMainForm.h"
#include "DialogServices.h"

#include "AtomicFile.h"
#include "CrossError.h"
#include "DrawGrid.h"
#include "ExchangeFormats.h"
#include "FileKinds.h"
#include "FileNames.h"
#include "PaletteMatch.h"
#include "PictureImport.h"
#include "PictureExport.h"
#include "PictureImportForm.h"
#include "PuzzleSetForm.h"
#include "Prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <chrono>

namespace cross {

namespace {

// How long the editor lets the solver look for the picture of a file of clues alone: the window
// waits meanwhile.
constexpr std::chrono::seconds ClueSolveTime{10};

const TExchangeFormat& FormatOf(const QString& path) {
    const TExchangeFormat* format = FindExchangeFormat(path.toStdString());
    if (!format)
        throw CrossError("Файл «" + FileDisplayName(path.toStdString()) + "» не кроссворд открытого формата.");
    return *format;
}

void ImportOpenFormat(TCrossMainForm& window, const QString& path) {
    const TExchangeFormat& format = FormatOf(path);
    // The solver's time for a file of clues alone counts from the start of reading.
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() + ClueSolveTime;
    // The window waits while a big file is read, and while clues alone are solved.
    struct TWaitCursor {
        TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
        TWaitCursor(const TWaitCursor&) = delete;
        TWaitCursor& operator=(const TWaitCursor&) = delete;
    };
    std::vector<TExchangePuzzle> puzzles;
    {
        const TWaitCursor wait;
        puzzles = ReadExchangeFile(format, path.toStdString(), PaletteOf(window.State().CellColours));
    }
    std::size_t chosen = 0;
    if (puzzles.size() > 1) {
        std::vector<TSetPuzzleEntry> entries;
        for (const TExchangePuzzle& puzzle : puzzles)
            entries.push_back({QString::fromStdString(puzzle.Texts.Title), puzzle.Clues.Width, puzzle.Clues.Height,
                               puzzle.Coloured});
        const std::optional<std::size_t> answer = ChoosePuzzleOfSet(
            window.Prompts(), QString::fromStdString(FileDisplayName(path.toStdString())), entries, &window);
        if (!answer)
            return;
        chosen = *answer;
        // The choice took the user's time, not the solver's.
        limits.Deadline = std::chrono::steady_clock::now() + ClueSolveTime;
    }
    TPuzzleState staged = window.State();
    TImportOutcome outcome;
    {
        const TWaitCursor wait;
        outcome = ImportExchangePuzzle(staged, puzzles[chosen], limits);
    }
    if (!window.TakeImportedState(std::move(staged)))
        return;
    if (outcome == TImportOutcome::Unique) {
        // Clues alone, with one solution: a puzzle to play, not a picture to look at.
        window.EditItemClick();
        window.ShowChange(window.Session().StartClock(true));
        return;
    }
    const std::string message = ImportOutcomeMessage(outcome);
    if (!message.empty())
        window.Prompts().ShowMessage(QStringLiteral("Импорт"), QString::fromStdString(message), PromptIcon::Information);
}

void ExportOpenFormat(TCrossMainForm& window, const QString& path) {
    WriteFileAtomically(path.toStdString(),
                        WriteExchangeText(FormatOf(path), window.State(), FileDisplayName(path.toStdString())));
}

// An image becomes a new editor picture of the size, kind and threshold the import window chooses.
void ImportImage(TCrossMainForm& window, const QString& path) {
    const TPuzzleState& state = window.State();
    const std::optional<TImportedPicture> chosen =
        ImportPicture(path, PaletteOf(state.CellColours),
                      state.Coloured ? TPictureKind::Coloured : TPictureKind::Ordinary, DialogContextOf(window),
                      &window);
    if (!chosen)
        return;
    TPuzzleTexts texts;
    texts.Title = QFileInfo(path).completeBaseName().toStdString();
    window.TakeImportedPicture(chosen->Board, chosen->Kind == TPictureKind::Coloured, texts);
}

// The picture alone, in the puzzle's colours, without clues or grid.
TMainBoard PictureToExport(const TCrossMainForm& window) { return *ExchangePuzzleOf(window.State()).Picture; }

void ExportPng(TCrossMainForm& window, const QString& path) {
    ExportPicturePng(path, PictureToExport(window), PaletteOf(window.State().CellColours));
}

void ExportSvg(TCrossMainForm& window, const QString& path) {
    ExportPictureSvg(path, PictureToExport(window), PaletteOf(window.State().CellColours));
}

// Extensions are compared exactly, so an image's name is offered in both cases.
QStringList BothCases(std::initializer_list<const char*> extensions) {
    QStringList list;
    for (const char* extension : extensions)
        list << QLatin1String(extension);
    for (const char* extension : extensions)
        list << QString::fromLatin1(extension).toUpper();
    return list;
}

QString Patterns(const TExchangeEntry& entry) {
    QStringList patterns;
    for (const QString& extension : entry.Extensions)
        patterns << QStringLiteral("*.") + extension;
    return patterns.join(QLatin1Char(' '));
}

QString FilterNameOf(int kind) { return QString::fromUtf8(FileKinds[std::size_t(kind)].FilterName); }

} // namespace

const std::vector<TExchangeEntry>& ExchangeEntries() {
    static const std::vector<TExchangeEntry> entries = {
        {FilterNameOf(KindNon), {QStringLiteral("non")}, &ImportOpenFormat, &ExportOpenFormat},
        {FilterNameOf(KindXml), {QStringLiteral("xml")}, &ImportOpenFormat, &ExportOpenFormat},
        {QStringLiteral("Рисунок PNG"), BothCases({"png"}), &ImportImage, &ExportPng},
        {QStringLiteral("Рисунок JPEG"), BothCases({"jpg", "jpeg"}), &ImportImage, nullptr},
        {QStringLiteral("Рисунок BMP"), BothCases({"bmp"}), &ImportImage, nullptr},
        {QStringLiteral("Рисунок GIF"), BothCases({"gif"}), &ImportImage, nullptr},
        {QStringLiteral("Рисунок SVG"), BothCases({"svg"}), nullptr, &ExportSvg},
    };
    return entries;
}

const TExchangeEntry* ExchangeEntryFor(const QString& path, bool forExport) {
    const QString suffix = QString::fromStdString(FileSuffix(path.toStdString())).mid(1);
    for (const TExchangeEntry& entry : ExchangeEntries())
        if ((forExport ? entry.Export : entry.Import) && entry.Extensions.contains(suffix))
            return &entry;
    return nullptr;
}

QString ExchangeFilter(bool forExport) {
    QStringList filters, all;
    for (const TExchangeEntry& entry : ExchangeEntries())
        if (forExport ? entry.Export : entry.Import) {
            filters << entry.FilterName + QStringLiteral(" (") + Patterns(entry) + QLatin1Char(')');
            all << Patterns(entry);
        }
    filters.prepend(QStringLiteral("Все поддерживаемые (") + all.join(QLatin1Char(' ')) + QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

bool TCrossMainForm::TakeImportedState(TPuzzleState staged) {
    if (State_.IsModified() &&
        !Prompts_->AskYesNo(QStringLiteral("Внимание."),
                            QStringLiteral("Рисунок в редакторе не сохранён. Заменить его импортированным?"),
                            PromptIcon::Question))
        return false;
    ShowChange(Session_.TakeImported(std::move(staged)));
    // An imported puzzle is opened as a file is.
    if (Switches_.FitWindow)
        FitWindowToGrid();
    return true;
}

bool TCrossMainForm::TakeImportedPicture(const TMainBoard& picture, bool coloured, const TPuzzleTexts& texts) {
    TPuzzleState staged = State_;
    TakePictureIntoEditor(staged, picture, coloured, texts);
    return TakeImportedState(std::move(staged));
}

void TCrossMainForm::ImportItemClick() {
    FileDialogSpec request;
    request.Caption = QStringLiteral("Импорт из...");
    request.Filter = ExchangeFilter(false);
    request.Folder = Home_.GamesDir();
    Home_.MakeLibraryFolders();
    const QString path = Prompts_->ChooseOpenFile(request);
    if (path.isEmpty())
        return;
    const TExchangeEntry* entry = ExchangeEntryFor(path, false);
    if (!entry)
        throw CrossError("Файл «" + FileDisplayName(path.toStdString()) +
                         "» не импортируется: его формат не узнать по расширению.");
    entry->Import(*this, path);
}

void TCrossMainForm::ExportItemClick() {
    FileDialogSpec request;
    request.Caption = QStringLiteral("Экспорт в...");
    request.Filter = ExchangeFilter(true);
    // The XML format holds every puzzle, coloured ones too.
    request.DefaultExt = QString::fromLatin1(FileKinds[KindXml].Extension + 1);
    request.Folder = Home_.GamesDir();
    request.OverwritePrompt = true;
    const std::string name = FileNameOfTitle(State_.GameName);
    const QString title = name.empty() ? QStringLiteral("Без названия") : QString::fromStdString(name);
    request.FileName = title + QLatin1Char('.') + request.DefaultExt;
    Home_.MakeLibraryFolders();
    const QString path = Prompts_->ChooseSaveFile(request);
    if (path.isEmpty())
        return;
    const TExchangeEntry* entry = ExchangeEntryFor(path, true);
    if (!entry)
        throw CrossError("Файл «" + FileDisplayName(path.toStdString()) +
                         "» не записан: по его расширению не понять формат. Выберите один из предложенных.");
    entry->Export(*this, path);
}

} // namespace cross
