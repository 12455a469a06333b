#include "ColourBox.h"

#include <QPainter>
#include <QPixmap>

namespace cross {

const std::array<TStandardColour, 16> StandardColours = {{
    {0x000000, "Чёрный"},
    {0x000080, "Бордовый"},
    {0x008000, "Зелёный"},
    {0x008080, "Оливковый"},
    {0x800000, "Тёмно-синий"},
    {0x800080, "Пурпурный"},
    {0x808000, "Сине-зелёный"},
    {0x808080, "Серый"},
    {0xC0C0C0, "Серебристый"},
    {0x0000FF, "Красный"},
    {0x00FF00, "Ярко-зелёный"},
    {0x00FFFF, "Жёлтый"},
    {0xFF0000, "Синий"},
    {0xFF00FF, "Фуксия"},
    {0xFFFF00, "Голубой"},
    {0xFFFFFF, "Белый"},
}};

namespace {

QColor ToQt(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

QPixmap Swatch(TColor colour, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(ToQt(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pixmap;
}

} // namespace

TColourBox::TColourBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(24, 12));
    for (const TStandardColour& entry : StandardColours)
        addItem(QIcon(Swatch(entry.Value, iconSize())), QString::fromUtf8(entry.Name), QVariant::fromValue(entry.Value));
    setCurrentIndex(-1);
}

void TColourBox::SetColour(TColor colour) {
    Unlisted_ = colour;
    setCurrentIndex(findData(QVariant::fromValue(colour)));
}

TColor TColourBox::Colour() const {
    if (currentIndex() < 0)
        return Unlisted_;
    return currentData().value<TColor>();
}

} // namespace cross
