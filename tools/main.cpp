// japcross-tool: looks into puzzle files and converts solution files, on the game's own model.

#include "CheckCommand.h"
#include "GenerateCommand.h"
#include "LibraryCommand.h"
#include "MakeUniqueCommand.h"
#include "OptionParser.h"
#include "ToolCommands.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int ExitFailure = 1; // a file could not be read, was damaged or could not be written
constexpr int ExitUsage = 2;   // the command line is wrong

const char* const kUsage =
    "Использование:\n"
    "  japcross-tool info FILE\n"
    "      содержимое файла кроссворда или сохранённой игры в виде JSON\n"
    "  japcross-tool convert [--replace] [--rate] [-f FORMAT] [--palette PUZZLE] -o DIR|TARGET FILE...\n"
    "      файлы решений .jcw, кроссворды .cwg/.ccw и файлы .non/.xml в формат FORMAT (cwg, ccw, non,\n"
    "      xml) в папке DIR; без -f — в кроссворды игры (.cwg или .ccw по виду) или, для одного\n"
    "      файла, в файл TARGET по его расширению; --replace заменяет существующие; --palette\n"
    "      берёт палитру из кроссворда PUZZLE: цвета файлов .non и .xml ложатся на ближайшие её цвета;\n"
    "      из набора кроссвордов .xml пишется каждый: NAME, NAME-2, NAME-3, ...; --rate ставит\n"
    "      трудность по оценке решателя, а не по площади поля\n"
    "  japcross-tool library -o DIR [--manifest FILE] SOURCE.txt...\n"
    "      исходные тексты библиотеки в кроссворды .cwg и .ccw в папке DIR; FILE получает их имена\n"
    "  japcross-tool check [--timeout SECONDS] [--progress] FILE...\n"
    "      единственно ли решение каждого кроссворда (также .non и .xml, каждого кроссворда\n"
    "      набора) и, если да, его трудность по оценке решателя; код выхода 1, если хоть один не\n"
    "      однозначен или не прочитан; --timeout прерывает проверку файла через SECONDS секунд от\n"
    "      начала его чтения с ответом «не решено за N с» (код выхода 3); --progress пишет ход\n"
    "      проверки в stderr\n"
    "  japcross-tool generate [--size WxH] [--colours N] [--difficulty WORD] [--seed N] -o FILE\n"
    "      случайный кроссворд с единственным решением: размер от 5 до 100 клеток по стороне (15x15),\n"
    "      N цветов палитры от 2 до 8 (.ccw) или 1 — чёрно-белый (.cwg), трудность Легко, Средне,\n"
    "      Сложно или Невыполнимо (Средне) по оценке решателя; одно зерно — один и тот же файл\n"
    "  japcross-tool make-unique [-o TARGET] FILE\n"
    "      какие клетки кроссворда .cwg/.ccw закрасить или очистить (столбец,строка от 1), чтобы\n"
    "      решение стало единственным; с -o пишет изменённый кроссворд в TARGET\n";

struct TUsageError {
    std::string Message;
};

int Info(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw TUsageError{"info ждёт ровно один файл"};
    return crosstool::RunInfo(args[0], std::cout);
}

int Convert(const std::vector<std::string>& args) {
    crosstool::TConvertRequest request;
    bool haveFolder = false;
    std::vector<std::string> sources;
    const std::string problem = crosstool::ParseOptions(
        args,
        {{"--replace", {}, crosstool::SwitchOn(request.ReplaceExisting)},
         {"--rate", {}, crosstool::SwitchOn(request.RateDifficulty)},
         {"-o", "после -o нужна папка",
          [&](const std::string& target) {
              request.Target = target;
              haveFolder = true;
              return std::string();
          }},
         {"--palette", "после --palette нужен файл кроссворда", crosstool::StoreIn(request.Palette)},
         {"-f", "после -f нужен формат (cwg, ccw, non или xml)", crosstool::StoreIn(request.Format)}},
        crosstool::TOtherDashWords::Refused, sources);
    if (!problem.empty())
        throw TUsageError{problem};
    request.Sources.assign(sources.begin(), sources.end());
    if (!haveFolder)
        throw TUsageError{"не указана папка или файл назначения (-o DIR)"};
    if (request.Sources.empty())
        throw TUsageError{"не указаны файлы для преобразования"};
    if (!request.Format.empty() && request.Format != "cwg" && request.Format != "ccw" && request.Format != "non" &&
        request.Format != "xml")
        throw TUsageError{"неизвестный формат «" + request.Format + "»: бывают cwg, ccw, non и xml"};
    return crosstool::RunConvert(request, std::cout);
}

int Library(const std::vector<std::string>& args) {
    crosstool::TLibraryRequest request;
    if (const std::string problem = crosstool::ParseLibraryArguments(args, request); !problem.empty())
        throw TUsageError{problem};
    return crosstool::RunLibrary(request, std::cout);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        if (words.empty())
            throw TUsageError{"не указана команда"};
        const std::string& command = words[0];
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (command == "info")
            return Info(args);
        if (command == "convert")
            return Convert(args);
        if (command == "library")
            return Library(args);
        if (command == "check") {
            std::string error;
            const crosstool::TCheckRequest request = crosstool::ParseCheckArguments(args, error);
            if (!error.empty())
                throw TUsageError{error};
            return crosstool::RunCheck(request.Files, request.Options, std::cout, std::cerr);
        }
        if (command == "generate") {
            crosstool::TGenerateCommand generate;
            if (const std::string problem = crosstool::ParseGenerateArguments(args, generate); !problem.empty())
                throw TUsageError{problem};
            return crosstool::RunGenerate(generate, std::cout);
        }
        if (command == "make-unique") {
            crosstool::TMakeUniqueCommand makeUnique;
            if (const std::string problem = crosstool::ParseMakeUniqueArguments(args, makeUnique); !problem.empty())
                throw TUsageError{problem};
            return crosstool::RunMakeUnique(makeUnique, std::cout);
        }
        if (command == "--help" || command == "-h") {
            std::cout << kUsage;
            return 0;
        }
        throw TUsageError{"неизвестная команда «" + command + "»"};
    } catch (const TUsageError& error) {
        std::cerr << "japcross-tool: " << error.Message << "\n" << kUsage;
        return ExitUsage;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "japcross-tool: " << error.what() << "\n";
        return ExitFailure;
    }
}
