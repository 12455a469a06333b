// One QApplication for all window tests, offscreen unless a platform is given.

#include "QtTranslation.h"
#include "TestRuntime.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto runtime = cross::test::PrepareTestRuntime();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    cross::InstallQtRussianTexts(app); // as the game does
    return RUN_ALL_TESTS();
}
