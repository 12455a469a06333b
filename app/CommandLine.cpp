#include "CommandLine.h"

#include "CrossError.h"

#include <array>

namespace cross {

namespace {

// The options every Qt program takes (the window system's and the widget style's). The command
// line is read before the application object takes them away, and they stay the user's to give.
constexpr std::array<const char*, 12> QtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-session", "-display", "-geometry", "-style", "-stylesheet"};
constexpr std::array<const char*, 2> QtFlags = {"-reverse", "-widgetcount"};

// How many arguments a Qt option at argument takes, itself included; 0: not one of Qt's.
int QtOptionLength(const QString& argument) {
    for (const char* option : QtOptionsWithValue) {
        if (argument == QLatin1String(option))
            return 2;
        if (argument.startsWith(QLatin1String(option) + QLatin1Char('=')))
            return 1;
    }
    for (const char* flag : QtFlags)
        if (argument == QLatin1String(flag))
            return 1;
    return 0;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (const int length = QtOptionLength(argument)) {
            i += length - 1;
            continue;
        }
        // The folder itself is TProgramHome's; a missing one is a wrong command line.
        if (argument == QLatin1String("--home")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                throw CrossError("После --home нужно указать папку");
            ++i;
            continue;
        }
        if (argument.startsWith(QLatin1String("--home="))) {
            if (argument.size() == 7)
                throw CrossError("После --home нужно указать папку");
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            throw CrossError("неизвестный параметр «" + argument.toStdString() + "»");
        if (!line.StartFile.isEmpty())
            throw CrossError("можно открыть только один файл, а указаны «" + line.StartFile.toStdString() + "» и «" +
                             argument.toStdString() + "»");
        line.StartFile = argument;
    }
    return line;
}

QString UsageText() {
    return QStringLiteral("Использование: japcross [--home ПАПКА] [ФАЙЛ]\n"
                          "    --home ПАПКА  домашняя папка программы: кроссворды в ПАПКА/games, сохранённые\n"
                          "                  игры в ПАПКА/SAVE, настройки в ПАПКА/japcross.ini\n"
                          "    ФАЙЛ          кроссворд (.cwg .ccw), сохранённая игра (.scg .scc), файл решения\n"
                          "                  (.jcw) или кроссворд открытого формата (.non .xml), который\n"
                          "                  открывается при запуске, как из списка игр; файл решения и\n"
                          "                  кроссворд открытого формата загружаются в редактор.\n"
                          "                  Файл, который не открывается, называется в сообщении, и игра\n"
                          "                  начинается без него\n");
}

} // namespace cross
