// The real message boxes: Russian button texts, and the answer the player clicks.

#include "Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace cross {
namespace {

// Once the modal box is up, records its button texts and clicks answer.
void AnswerWhenShown(QMessageBox::StandardButton answer, QStringList& texts) {
    // Call this before opening the box. The prompt blocks in its own event loop, and the zero
    // timer fires once that loop is running. texts is held by reference and must live until then.
    QTimer::singleShot(0, [answer, &texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // An ampersand in a button text marks its shortcut key; without it "&Да" compares equal to
        // "Да".
        for (QAbstractButton* button : box->buttons())
            texts << button->text().remove(QLatin1Char('&'));
        // The click closes the box, which lets the blocked prompt return its answer.
        box->button(answer)->click();
    });
}

TEST(QtPrompts, YesNoBoxSpeaksRussianAndReturnsTheAnswer) {
    const struct {
        QMessageBox::StandardButton Click;
        bool Expected;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}};
    for (const auto& c : cases) {
        QtPrompts prompts;
        QStringList texts;
        AnswerWhenShown(c.Click, texts);
        EXPECT_EQ(prompts.AskYesNo(QStringLiteral("Поздравляем"), QStringLiteral("Продолжите?"), PromptIcon::Question),
                  c.Expected);
        // Button order differs between platforms and styles, so the texts are sorted before they
        // are compared.
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    }
}

// Each box belongs to the window that asked: the modal window in front, else the seam's owner.
TEST(QtPrompts, EveryBoxIsParentedToTheWindowThatAsked) {
    QWidget owner;
    owner.show();
    QDialog exchange(&owner);
    // All three kinds of prompt go through the same check, as each opens a box of its own.
    const std::function<void(QtPrompts&)> asks[] = {
        [](QtPrompts& p) { p.AskYesNo(QStringLiteral("Вопрос"), QStringLiteral("Да?"), PromptIcon::Question); },
        [](QtPrompts& p) { p.ShowMessage(QStringLiteral("Заметка"), QStringLiteral("Текст"), PromptIcon::Warning); },
        [](QtPrompts& p) { p.ShowError(QStringLiteral("Ошибка")); },
    };
    // The round without the modal window must come first, because the exchange window stays open
    // once shown.
    for (bool modalOpen : {false, true}) {
        SCOPED_TRACE(modalOpen ? "an exchange window in front" : "only the main window");
        if (modalOpen) {
            // Qt applies a change of modality only when the window is next shown, so it is set
            // before show().
            exchange.setWindowModality(Qt::ApplicationModal);
            exchange.show();
        }
        for (const auto& ask : asks) {
            QtPrompts prompts(&owner);
            // If no box is found this stays null, which matches neither expected window, so the
            // check below fails.
            QWidget* parent = nullptr;
            QTimer::singleShot(0, [&parent] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                parent = box->parentWidget();
                // The answer does not matter here; a click on the first button just ends the
                // prompt.
                box->buttons().front()->click();
            });
            ask(prompts);
            EXPECT_EQ(parent, modalOpen ? static_cast<QWidget*>(&exchange) : &owner);
        }
    }
    exchange.hide();
}

} // namespace
} // namespace cross
