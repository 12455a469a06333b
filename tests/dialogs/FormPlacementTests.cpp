// Where restored windows come up: on a screen, with their title bar in reach, or centred.

#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "CrossSettingsFile.h"
#include "FormPlacement.h"
#include "MainFormFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

using cross::test::MainFormFixture;

namespace {

using namespace cross;

TEST(FormPlacement, TitleBarOnOneScreenAndHalfTheWindowVisibleOrItIsNotUsable) {
    // Two screens side by side, 1600 x 1200 and 1280 x 1024.
    const QList<QRect> screens{QRect(0, 0, 1600, 1200), QRect(1600, 0, 1280, 1024)};
    const struct {
        const char* What;
        QRect Frame;
        bool Usable;
    } cases[] = {
        {"inside the first screen", QRect(100, 100, 640, 440), true},
        {"10 x 10 pixels left in the corner", QRect(1590, 1190, 640, 440), false},
        {"title bar above the top", QRect(100, -5, 640, 440), false},
        {"title bar across both screens", QRect(1300, 100, 640, 440), false},
        {"on the second screen", QRect(2000, 500, 640, 440), true},
        {"below the shorter second screen, title bar outside", QRect(2000, 1100, 640, 440), false},
        {"a third hanging below the first screen", QRect(100, 900, 640, 440), true},
        {"two thirds hanging below the first screen", QRect(100, 1050, 640, 440), false},
        {"far away", QRect(30000, -30000, 640, 440), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacementUsable(c.Frame, 20, screens), c.Usable) << c.What;
}

class RestoredPlacement : public MainFormFixture {};

// The browser, which opens at every start, and the main window with places stored for a larger
// screen: both come up centred on the screen there is, not as a sliver in its corner.
TEST_F(RestoredPlacement, AWindowStoredOffTheScreenIsCentred) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Switches.ShowStartupNew = false;
    {
        const auto settings = OpenSettingsFile(TProgramHome{HomeDir.path()});
        settings->setValue(QStringLiteral("TCrossSelectLevelForm/Left"), screen.right() - 10);
        settings->setValue(QStringLiteral("TCrossSelectLevelForm/Top"), screen.bottom() - 10);
    }
    TCrossSelectLevelForm browser(cross::DialogContextOf(Window()));
    EXPECT_LE((QRect(browser.pos(), browser.size()).center() - screen.center()).manhattanLength(), 2);

    // Usable where it was: kept there.
    {
        const auto settings = OpenSettingsFile(TProgramHome{HomeDir.path()});
        settings->setValue(QStringLiteral("TCrossSelectLevelForm/Left"), screen.left() + 5);
        settings->setValue(QStringLiteral("TCrossSelectLevelForm/Top"), screen.top() + 30);
    }
    TCrossSelectLevelForm again(cross::DialogContextOf(Window()));
    EXPECT_EQ(again.pos(), screen.topLeft() + QPoint(5, 30));

    auto& form = Window();
    form.setGeometry(screen.right() - 10, screen.bottom() - 10, 400, 300);
    KeepUsablyOnScreen(form);
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);
    EXPECT_EQ(form.size(), QSize(400, 300));
}

} // namespace
