#include "LatinKeys.h"

#include "DrawGrid.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace cross {

namespace {

// Whether action's shortcut is in force while target has the focus in the active window: the rules
// Qt applies to the shortcuts it matches itself.
bool InForce(const QAction* action, QWidget* target, QWidget* active, int depth = 0) {
    if (!action->isEnabled() || !action->isVisible())
        return false;
    const Qt::ShortcutContext context = action->shortcutContext();
    for (QObject* object : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        // An item of a menu counts where the menu's own item does: in the menu bar of the window.
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (depth < 8 && InForce(menu->menuAction(), target, active, depth + 1))
                return true;
            continue;
        }
        switch (context) {
        case Qt::ApplicationShortcut:
            return true;
        case Qt::WidgetShortcut:
            if (widget == target)
                return true;
            break;
        case Qt::WidgetWithChildrenShortcut:
            if (widget == target || widget->isAncestorOf(target))
                return true;
            break;
        case Qt::WindowShortcut:
            if (widget->window() == active && (widget->isVisible() || qobject_cast<QMenuBar*>(widget)))
                return true;
            break;
        }
    }
    return false;
}

// The actions whose shortcut sequence is in force for target. As with Qt's own matching, none
// while no window of the program is active.
QList<QAction*> ShortcutActions(QWidget* target, const QKeySequence& sequence) {
    QList<QAction*> found;
    QWidget* active = QApplication::activeWindow();
    if (!active)
        return found;
    for (QWidget* widget : QApplication::allWidgets())
        for (QAction* action : widget->actions())
            if (!found.contains(action) && action->shortcuts().contains(sequence) && InForce(action, target, active))
                found << action;
    return found;
}

// The widget that the window gives its keys to.
QWidget* KeyTarget(QWindow* window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window()->windowHandle() == window)
        return focus;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

} // namespace

TLatinKeyFilter::TLatinKeyFilter(TLayoutSource layouts) : Layouts_(std::move(layouts)) {
    QCoreApplication::instance()->installEventFilter(this);
}

TLatinKeyFilter::~TLatinKeyFilter() = default;

std::unique_ptr<TLatinKeyFilter> TLatinKeyFilter::ForWindowSystem() {
    std::unique_ptr<TX11KeyboardLayouts> x11 = TX11KeyboardLayouts::ForApplication();
    if (!x11)
        return nullptr;
    TX11KeyboardLayouts* layouts = x11.get();
    auto filter = std::make_unique<TLatinKeyFilter>([layouts] { return layouts->Current(); });
    filter->X11_ = std::move(x11);
    return filter;
}

bool TLatinKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // The window system hands a key to the window first, and only when no shortcut took it; the
    // window passes it on to its focus widget. An open menu reads its keys itself.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType() || QApplication::activePopupWidget())
        return false;
    const std::shared_ptr<const TKeyboardLayouts> layouts = Layouts_ ? Layouts_() : nullptr;
    if (!layouts)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::Key latin = LatinKeyOf(*key, *layouts);
    if (latin == Qt::Key_unknown)
        return false;
    QWidget* target = KeyTarget(static_cast<QWindow*>(watched));
    if (!target)
        return false;

    const Qt::KeyboardModifiers modifiers = key->modifiers();
    auto latinEvent = [&](QEvent::Type type) {
        return QKeyEvent(type, latin, modifiers, key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    };
    // As Qt asks before it looks for a shortcut: the focus widget may want the key itself (a text
    // field's Ctrl+Z).
    QKeyEvent override = latinEvent(QEvent::ShortcutOverride);
    override.ignore();
    QCoreApplication::sendEvent(target, &override);
    if (!override.isAccepted()) {
        const QList<QAction*> actions = ShortcutActions(target, QKeySequence(QKeyCombination(modifiers, latin)));
        if (actions.size() == 1) {
            actions.front()->trigger();
            return true;
        }
        if (actions.size() > 1)
            return true; // two items with one key: Qt, too, starts neither
    }
    // The grid's play keys (X) and a widget that wants the key get it as the US key, with the text
    // the layout gave.
    if (override.isAccepted() || qobject_cast<TDrawGrid*>(target)) {
        QKeyEvent press = latinEvent(QEvent::KeyPress);
        QCoreApplication::sendEvent(target, &press);
        event->setAccepted(press.isAccepted());
        return true;
    }
    return false;
}

} // namespace cross
