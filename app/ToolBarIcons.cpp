#include "ToolBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace cross {

namespace {

constexpr int kSize = 16;

QPixmap Blank() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A small nonogram: the game's own picture.
QIcon NewGameIcon() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.fillRect(1, 1, 14, 14, Qt::white);
    const char* rows[4] = {"#..#", "####", ".##.", "#..#"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (rows[y][x] == '#')
                p.fillRect(2 + x * 3, 2 + y * 3, 3, 3, QColor(0x00, 0x00, 0xC0));
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

QIcon PrintIcon() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5); // paper in
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(1, 6, 13, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4); // paper out
    p.fillRect(11, 8, 2, 1, QColor(0x00, 0xC0, 0x00));
    return QIcon(pixmap);
}

QIcon RulesIcon() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setPen(QColor(0x40, 0x20, 0x00));
    p.setBrush(QColor(0xC0, 0x30, 0x30));
    p.drawRect(2, 1, 11, 13);
    p.fillRect(4, 3, 7, 9, QColor(0xF8, 0xF0, 0xD8));
    p.setPen(QColor(0x40, 0x40, 0x40));
    for (int y = 5; y <= 10; y += 2)
        p.drawLine(5, y, 9, y);
    return QIcon(pixmap);
}

QIcon PropertiesIcon() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setPen(QColor(0x30, 0x30, 0x30));
    for (int i = 0; i < 3; ++i) {
        const int y = 3 + i * 5;
        p.drawLine(2, y, 13, y);
        const int knob = (i == 1) ? 9 : (i == 0 ? 4 : 7);
        p.fillRect(knob - 1, y - 2, 3, 5, QColor(0x20, 0x60, 0xC0));
    }
    return QIcon(pixmap);
}

} // namespace

QIcon MakeToolIcon(ToolIcon which, const QStyle* style) {
    switch (which) {
    case ToolIcon::NewGame: return NewGameIcon();
    case ToolIcon::Open: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ToolIcon::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ToolIcon::Print: return PrintIcon();
    case ToolIcon::Properties: return PropertiesIcon();
    case ToolIcon::Undo: return style->standardIcon(QStyle::SP_ArrowBack);
    case ToolIcon::Redo: return style->standardIcon(QStyle::SP_ArrowForward);
    case ToolIcon::Close: return style->standardIcon(QStyle::SP_DialogCloseButton);
    case ToolIcon::Send: return style->standardIcon(QStyle::SP_ArrowUp);
    case ToolIcon::Receive: return style->standardIcon(QStyle::SP_ArrowDown);
    case ToolIcon::Rules: return RulesIcon();
    case ToolIcon::About: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case ToolIcon::Editor: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
    return {};
}

} // namespace cross
