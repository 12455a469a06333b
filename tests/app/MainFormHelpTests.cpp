// The menu "Помощь" and the toolbar section "Правила": each opens its window after its sound.

#include "AboutBox.h"
#include "AboutContacts.h"
#include "CrossRulesForm.h"
#include "MainFormFixture.h"
#include "RecordingUrlOpener.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace cross;
using cross::test::RecordingUrlOpener;
using cross::test::ViewOf;

class MainFormHelp : public cross::test::MainFormFixture {
protected:
    TCrossMainForm& HelpWindow() {
        if (!Form)
            Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{HomeDir.path()},
                                                    TMainFormServices{&Prompts, &Sound, nullptr, &Urls});
        return *Form;
    }

    RecordingUrlOpener Urls;
};

struct Opening {
    const char* Action;
    const char* Sound;
    const char* Caption;
};

const Opening kOpenings[] = {
    {"AboutItem", "ABOUT", "Об авторе"},
    {"SpeedItem1", "ABOUT", "Об авторе"},
    {"CrossRulesItem", "CASHREG", "Правила заполнения"},
    {"SpeedItem2", "CASHREG", "Правила заполнения"},
};

TEST_F(MainFormHelp, EachItemPlaysItsSoundThenShowsItsWindowModally) {
    TCrossMainForm& window = HelpWindow();
    for (const Opening& opening : kOpenings) {
        auto* action = window.findChild<QAction*>(QLatin1String(opening.Action));
        ASSERT_NE(action, nullptr) << opening.Action;
        Sound.Played.clear();
        const std::size_t askedBefore = Prompts.Asked.size();
        std::vector<std::string> playedWhenShown;
        Prompts.DialogScripts.push_back([&](QDialog& dialog) {
            playedWhenShown = Sound.Played;
            EXPECT_EQ(dialog.parentWidget(), &window) << opening.Action;
            return int(QDialog::Accepted);
        });
        action->trigger();
        ASSERT_EQ(Prompts.Asked.size(), askedBefore + 1) << opening.Action;
        EXPECT_EQ(Prompts.Asked.back().Kind, QStringLiteral("dialog"));
        EXPECT_EQ(Prompts.Asked.back().Caption, QString::fromUtf8(opening.Caption)) << opening.Action;
        EXPECT_EQ(playedWhenShown, std::vector<std::string>{opening.Sound}) << opening.Action;
        EXPECT_TRUE(Prompts.Errors().isEmpty()) << opening.Action;
    }
}

TEST_F(MainFormHelp, WithSoundsOffBothWindowsOpenSilently) {
    Switches.PlaySounds = false;
    TCrossMainForm& window = HelpWindow();
    for (const Opening& opening : kOpenings) {
        const std::size_t askedBefore = Prompts.Asked.size();
        window.findChild<QAction*>(QLatin1String(opening.Action))->trigger();
        ASSERT_EQ(Prompts.Asked.size(), askedBefore + 1) << opening.Action;
        EXPECT_EQ(Prompts.Asked.back().Caption, QString::fromUtf8(opening.Caption)) << opening.Action;
    }
    EXPECT_TRUE(Sound.Played.empty());
}

TEST_F(MainFormHelp, AboutBoxFromTheMenuOpensLinksThroughTheWindowsOpener) {
    TCrossMainForm& window = HelpWindow();
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        auto* box = dynamic_cast<TAboutBox*>(&dialog);
        EXPECT_NE(box, nullptr);
        if (!box)
            return int(QDialog::Rejected);
        box->show();
        QTest::mouseClick(box->EMailLabel, Qt::LeftButton);
        QTest::mouseClick(box->OkBtn, Qt::LeftButton);
        return box->result();
    });
    ViewOf(window).MenuItem("Помощь", "Об авторе")->trigger();
    EXPECT_EQ(Urls.Opened, QStringList{QStringLiteral("mailto:") + contacts::EMail()});
}

TEST_F(MainFormHelp, RulesWindowFromTheMenuHoldsTheRules) {
    TCrossMainForm& window = HelpWindow();
    QString shown;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        if (auto* rules = dynamic_cast<TCrossRulesForm*>(&dialog))
            shown = rules->RulesText->toPlainText();
        return int(QDialog::Accepted);
    });
    ViewOf(window).MenuItem("Помощь", "Правила заполнения")->trigger();
    EXPECT_EQ(shown, CrossRulesLines().join(QLatin1Char('\n')));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("          Правила заполнения\n")));
}

} // namespace
