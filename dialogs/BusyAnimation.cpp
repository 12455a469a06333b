#include "BusyAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace cross {

namespace {

constexpr int kFrames = 16;
constexpr int kStepMs = 80;

void DrawFolder(QPainter& p, const QRectF& r) {
    QPainterPath tab;
    tab.moveTo(r.left(), r.top() + r.height() * 0.2);
    tab.lineTo(r.left() + r.width() * 0.1, r.top());
    tab.lineTo(r.left() + r.width() * 0.4, r.top());
    tab.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.2);
    tab.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    p.setBrush(QColor(0xE0, 0xB0, 0x30));
    p.drawPath(tab);
    p.setBrush(QColor(0xF8, 0xD0, 0x50));
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.2, r.width(), r.height() * 0.8));
}

void DrawSheet(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x40, 0x40, 0x80), 1));
    for (int line = 1; line <= 3; ++line) {
        const qreal y = r.top() + r.height() * line / 4.0;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

QPixmap FindFileFrame(int frame) {
    QPixmap pixmap(64, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFolder(p, QRectF(6, 16, 40, 28));
    // The glass circles over the folder.
    const double angle = 2 * std::numbers::pi * frame / kFrames;
    const QPointF centre(30 + 12 * std::cos(angle), 24 + 8 * std::sin(angle));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
    p.drawLine(centre + QPointF(6, 6), centre + QPointF(14, 14));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xC0, 0xE0, 0xFF, 0xB0));
    p.drawEllipse(centre, 8, 8);
    return pixmap;
}

QPixmap FileCopyFrame(int frame) {
    QPixmap pixmap(96, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFolder(p, QRectF(2, 18, 28, 26));
    DrawFolder(p, QRectF(66, 18, 28, 26));
    // The sheet travels along an arc from the left folder to the right one.
    const double t = double(frame) / (kFrames - 1);
    const double x = 10 + t * 62;
    const double y = 20 - std::sin(t * std::numbers::pi) * 16;
    DrawSheet(p, QRectF(x, y, 14, 18));
    return pixmap;
}

} // namespace

TBusyAnimation::TBusyAnimation(TScene scene, QWidget* parent) : QLabel(parent), Timer_(new QTimer(this)) {
    for (int frame = 0; frame < kFrames; ++frame)
        Frames_.push_back(scene == TScene::FindFile ? FindFileFrame(frame) : FileCopyFrame(frame));
    setFixedSize(Frames_.front().size());
    Timer_->setInterval(kStepMs);
    connect(Timer_, &QTimer::timeout, this, [this] { Show((Frame_ + 1) % FrameCount()); });
    Show(0);
}

void TBusyAnimation::Start() {
    if (!Timer_->isActive())
        Timer_->start();
}

void TBusyAnimation::Stop() {
    Timer_->stop();
    Show(0);
}

bool TBusyAnimation::IsRunning() const { return Timer_->isActive(); }

void TBusyAnimation::Show(int frame) {
    Frame_ = frame;
    setPixmap(Frames_[std::size_t(frame)]);
}

} // namespace cross
