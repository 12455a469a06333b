#pragma once
// Shortcuts and play keys with a keyboard layout whose letters are not Latin. Qt matches a shortcut
// by the symbol a key gives, so with Russian alone "р" is never H and Ctrl+"я" never Ctrl+Z. A key
// that no shortcut took is read as the US key at its place and tried again: against the shortcuts of
// the window, then as the key the grid reads. The player means the key by its place, as the menus
// name it.

#include "KeyboardLayouts.h"

#include <QObject>

#include <functional>
#include <memory>

namespace cross {

class TLatinKeyFilter : public QObject {
public:
    // The layouts in force when a key arrives; null leaves every key as it came.
    using TLayoutSource = std::function<std::shared_ptr<const TKeyboardLayouts>()>;

    // Filters the application's events while it lives.
    explicit TLatinKeyFilter(TLayoutSource layouts);
    ~TLatinKeyFilter() override;
    // Reading the layouts of the X11 server; null when the application does not run on X11.
    static std::unique_ptr<TLatinKeyFilter> ForWindowSystem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TLayoutSource Layouts_;
    std::unique_ptr<TX11KeyboardLayouts> X11_;
};

} // namespace cross
