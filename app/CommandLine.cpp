#include "CommandLine.h"

#include "CrossError.h"

namespace cross {

TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--home")) {
            ++i; // its folder; a missing one is TProgramHome's to report
            continue;
        }
        if (argument.startsWith(QLatin1String("--home=")))
            continue;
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
                          "    ФАЙЛ          кроссворд (.cwg .ccw), сохранённая игра (.scg .scc) или файл\n"
                          "                  решения (.jcw), который открывается при запуске\n");
}

} // namespace cross
