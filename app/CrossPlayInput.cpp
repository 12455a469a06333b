// Play beyond single clicks: the drag-painting option, the hint, and play from the keyboard with a
// cell cursor. The rules and their sequence are the game session's; here they are shown.

#include "CrossMainForm.h"

#include "CellCodes.h"
#include "CrossSettingsFile.h"
#include "DrawGrid.h"
#include "Hint.h"

#include <QAction>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace cross {

namespace {

constexpr int HintShownMs = 1000;

} // namespace

void TCrossMainForm::DragPaintItemClick() {
    DragPaintItem->setChecked(!DragPaintItem->isChecked());
    Switches_.DragPaint = DragPaintItem->isChecked();
    SaveOption(Home_, "DragPaint", Switches_.DragPaint);
}

void TCrossMainForm::HintItemClick() {
    if (State_.Editor)
        return;
    const TChangeRecord change = Session_.Hint();
    // A hint with a cell shows it for a while.
    if (change.ScrollTo) {
        if (!HintTimer_) {
            HintTimer_ = new QTimer(this);
            HintTimer_->setSingleShot(true);
            connect(HintTimer_, &QTimer::timeout, this, [this] { ShowChange(Session_.HideHint()); });
        }
        HintTimer_->start(HintShownMs);
    }
    ShowChange(change);
}

bool TCrossMainForm::BoardKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    std::optional<TCursorKey> cursorKey;
    if (held == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Left: cursorKey = TCursorKey::Left; break;
        case Qt::Key_Right: cursorKey = TCursorKey::Right; break;
        case Qt::Key_Up: cursorKey = TCursorKey::Up; break;
        case Qt::Key_Down: cursorKey = TCursorKey::Down; break;
        case Qt::Key_Space: cursorKey = TCursorKey::PressLeft; break;
        default: break;
        }
    }
    // X, or the letter on the same key of the Russian layout, with Shift or without.
    const bool x = key == Qt::Key_X || text.compare(QStringLiteral("ч"), Qt::CaseInsensitive) == 0;
    if (x && (held & ~Qt::ShiftModifier) == Qt::NoModifier)
        cursorKey = TCursorKey::PressRight;
    if (!cursorKey)
        return false;
    ShowChange(Session_.CursorKey(*cursorKey, Switches_.CluesByBoard));
    return true;
}

void TCrossMainForm::RedrawBoardCell(QPoint cell) {
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= BoardWidth() || cell.y() >= BoardHeight())
        return;
    RedrawCell(cell.x() + State_.ClueDepth, cell.y() + State_.ClueDepth);
}

} // namespace cross
