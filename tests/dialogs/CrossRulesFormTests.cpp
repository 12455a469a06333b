// The rules window: the fixed text, whole and read-only, in a fixed-width font.

#include "CrossRulesForm.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using cross::TCrossRulesForm;

// The text as the user must see it, line by line, spaces included.
QStringList ExpectedLines() {
    const char* const lines[] = {
        "          Правила заполнения",
        "         японского кроссворда",
        "    В японском кроссворде защифрованы  не",
        "слова, а изображения.  Задача - составить",
        "изображение по числам, которые проставле-",
        "ны слева от строк  и на колонками.  Числа",
        "показывают, сколько групп  чёрных  клеток",
        "на  ходится   в  соответсвующей  линии  и",
        "сколько слитых чёрных клеток содержит ка-",
        "ждая группа.",
        "    Например, числа 3,7 и 2 означают, что",
        "в  этом  ряду есть три группы, состоящие:",
        "первая - из трёх, вторая- из семи, третья",
        "из двух чёрных клеток. Группы разделяются",
        "как минимум одной пустой клеткой.  Пустые",
        "клетки могут быть и по краям рядов. Самое",
        "трудное - это определить,  сколько пустых",
        "клеток находится между чёрными  группами.",
    };
    QStringList result;
    for (const char* line : lines)
        result << QString::fromUtf8(line);
    return result;
}

TEST(CrossRulesForm, ShowsTheEighteenLinesExactly) {
    TCrossRulesForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Правила заполнения"));
    const QStringList shown = form.RulesText->toPlainText().split(QLatin1Char('\n'));
    const QStringList expected = ExpectedLines();
    ASSERT_EQ(shown.size(), 18);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "line " << i + 1;
}

TEST(CrossRulesForm, TextCannotBeEdited) {
    TCrossRulesForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString before = form.RulesText->toPlainText();
    form.RulesText->setFocus();
    QTest::keyClicks(form.RulesText, QStringLiteral("abc"));
    QTest::keyClick(form.RulesText, Qt::Key_Backspace);
    QTest::keyClick(form.RulesText, Qt::Key_Delete);
    QTest::keyClick(form.RulesText, Qt::Key_Return);
    EXPECT_TRUE(form.RulesText->isReadOnly());
    EXPECT_EQ(form.RulesText->toPlainText(), before);
}

TEST(CrossRulesForm, FixedWidthFontHoldsEveryLineUnwrapped) {
    TCrossRulesForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QFontInfo used(form.RulesText->font());
    EXPECT_TRUE(used.fixedPitch()) << used.family().toStdString();
    EXPECT_EQ(used.pixelSize(), 13);
    EXPECT_EQ(form.RulesText->font().family(), QStringLiteral("Courier New"));
    // The block keeps its shape: every line fits, and nothing needs scrolling.
    EXPECT_EQ(form.RulesText->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(form.RulesText->verticalScrollBar()->maximum(), 0);
    // The text box fills the window's height on the left; OK sits at the top right.
    EXPECT_LT(form.RulesText->geometry().right(), form.OkBtn->geometry().left());
    EXPECT_LT(form.OkBtn->geometry().top(), form.RulesText->geometry().center().y());
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(CrossRulesForm, OkCloses) {
    TCrossRulesForm form;
    form.show();
    EXPECT_EQ(form.OkBtn->text(), QStringLiteral("OK"));
    QTest::mouseClick(form.OkBtn, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
