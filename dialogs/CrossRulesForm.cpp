#include "CrossRulesForm.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace cross {

namespace {

const char16_t* const kRules[] = {
    u"          Правила заполнения",
    u"         японского кроссворда",
    u"    В японском кроссворде защифрованы  не",
    u"слова, а изображения.  Задача - составить",
    u"изображение по числам, которые проставле-",
    u"ны слева от строк  и на колонками.  Числа",
    u"показывают, сколько групп  чёрных  клеток",
    u"на  ходится   в  соответсвующей  линии  и",
    u"сколько слитых чёрных клеток содержит ка-",
    u"ждая группа.",
    u"    Например, числа 3,7 и 2 означают, что",
    u"в  этом  ряду есть три группы, состоящие:",
    u"первая - из трёх, вторая- из семи, третья",
    u"из двух чёрных клеток. Группы разделяются",
    u"как минимум одной пустой клеткой.  Пустые",
    u"клетки могут быть и по краям рядов. Самое",
    u"трудное - это определить,  сколько пустых",
    u"клеток находится между чёрными  группами.",
};

} // namespace

QStringList CrossRulesLines() {
    QStringList lines;
    for (const char16_t* line : kRules)
        lines << QString::fromUtf16(line);
    return lines;
}

TCrossRulesForm::TCrossRulesForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CrossRulesForm"));
    setWindowTitle(QStringLiteral("Правила заполнения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    RulesText = new QPlainTextEdit(this);
    RulesText->setObjectName(QStringLiteral("Memo1"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setPixelSize(13);
    mono.setStyleHint(QFont::TypeWriter);
    RulesText->setFont(mono);
    RulesText->setReadOnly(true);
    // The lines are laid out by their spaces: wrapping would break the block.
    RulesText->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QStringList lines = CrossRulesLines();
    RulesText->setPlainText(lines.join(QLatin1Char('\n')));

    // Wide and tall enough for the whole text, with room for the frame and the margins.
    const QFontMetrics metrics(mono);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int chrome = 2 * (RulesText->frameWidth() + int(RulesText->document()->documentMargin())) + 8;
    RulesText->setFixedSize(widest + chrome + RulesText->verticalScrollBar()->sizeHint().width(),
                        int(lines.size()) * metrics.lineSpacing() + chrome);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* side = new QVBoxLayout;
    side->addWidget(OkBtn);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(RulesText);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog frame
}

} // namespace cross
