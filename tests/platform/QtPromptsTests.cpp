// The real message boxes: Russian button texts, and the answer the player clicks.

#include "Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace cross {
namespace {

// Once the modal box is up, records its button texts and clicks answer.
void AnswerWhenShown(QMessageBox::StandardButton answer, QStringList& texts) {
    QTimer::singleShot(0, [answer, &texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            texts << button->text().remove(QLatin1Char('&'));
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
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    }
}

} // namespace
} // namespace cross
