// The main window's settings: the "Параметры" dialog, the toolbar's layout and its customisation
// window, and the form storage that keeps the window's look between runs.

#include "CrossMainForm.h"

#include "CrossSettingsFile.h"
#include "FormPlacement.h"
#include "CrossToolsForm.h"
#include "Prompts.h"
#include "ToolBarSetupForm.h"

#include <QAction>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace cross {

namespace {

// The form storage's group and keys.
const char* const kFormGroup = "TCrossMainForm";
const char* const kGeometryKey = "Geometry";
const char* const kStateKey = "State";
const char* const kToolBarVisibleKey = "ToolBarVisible";
const char* const kFlatButtonsKey = "FlatButtons";
const char* const kToolBarButtonsKey = "ToolBarButtons";
// Every button the build that stored the layout had, shown or not: a button missing from it came
// with a newer build and goes to its default place instead of staying hidden.
const char* const kToolBarKnownKey = "ToolBarKnownButtons";

QStringList StoredNames(const QSettings& settings, const char* key) {
    return settings.value(QLatin1String(key)).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// A stored 1/0; a missing or unreadable value keeps fallback.
bool StoredFlag(const QSettings& settings, const char* key, bool fallback) {
    bool isNumber = false;
    const int value = settings.value(QLatin1String(key)).toString().toInt(&isNumber);
    return isNumber ? value != 0 : fallback;
}

} // namespace

void TCrossMainForm::SettingsItemClick() {
    TCrossToolsForm form(Switches_, Home_, *Prompts_, this);
    Prompts_->RunDialog(form);
}

void TCrossMainForm::CustomToolBarLocalItemClick() {
    if (!ToolBarSetup_) {
        auto* window = new TToolBarSetupForm(
            *this, TToolBarButtons{ToolBarButtons_, DefaultToolBarLayout(), [this] { return ToolBarLayout(); }});
        connect(window, &TToolBarSetupForm::LayoutChosen, this, &TCrossMainForm::SetToolBarLayout);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ToolBarSetup_ = window;
    }
    ToolBarSetup_->show();
    ToolBarSetup_->raise();
    ToolBarSetup_->activateWindow();
}

// --- the toolbar's layout ---

std::vector<QAction*> TCrossMainForm::ToolBarLayout() const {
    const QList<QAction*> actions = ToolBar->actions();
    return {actions.begin(), actions.end()};
}

std::vector<QAction*> TCrossMainForm::DefaultToolBarLayout() const {
    std::vector<QAction*> layout;
    for (const auto& [section, action] : ToolBarButtons_)
        layout.push_back(action);
    return layout;
}

std::vector<QAction*> TCrossMainForm::RestoredToolBarLayout(const QStringList& shownNames,
                                                             const QStringList& knownNames) const {
    std::vector<QAction*> shown;
    for (const QString& name : shownNames)
        for (const auto& [section, action] : ToolBarButtons_)
            if (action->objectName() == name && std::find(shown.begin(), shown.end(), action) == shown.end())
                shown.push_back(action);
    // A button the stored layout never knew goes right after the nearest button before it in the
    // default order that is shown, or first when there is none.
    const std::vector<QAction*> defaults = DefaultToolBarLayout();
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        if (knownNames.contains(defaults[i]->objectName()))
            continue;
        auto at = shown.begin();
        for (std::size_t j = i; j-- > 0;) {
            const auto found = std::find(shown.begin(), shown.end(), defaults[j]);
            if (found != shown.end()) {
                at = found + 1;
                break;
            }
        }
        shown.insert(at, defaults[i]);
    }
    return shown;
}

void TCrossMainForm::SetToolBarLayout(const std::vector<QAction*>& shown) {
    if (shown == ToolBarLayout())
        return;
    // A button taken off the toolbar keeps its action (and the palette button its widget), so it
    // can come back; the mode still decides through the action whether a shown button is visible.
    ToolBar->clear();
    for (QAction* action : shown)
        if (std::any_of(ToolBarButtons_.begin(), ToolBarButtons_.end(), [action](const auto& b) { return b.second == action; }))
            ToolBar->addAction(action);
    ApplyToolBarLook();
    KeepBarsWhole();
}

void TCrossMainForm::ApplyToolBarLook() {
    const bool flat = FlatBtnItem->isChecked();
    for (QAction* action : ToolBar->actions()) {
        auto* button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(action));
        if (!button)
            continue;
        button->setAutoRaise(flat);
        // The palette's buttons bring their own sizes; the toolbar makes new ones for the others.
        if (!std::count(PaletteActions_.begin(), PaletteActions_.end(), action))
            button->setFixedSize(24, 23);
    }
}

// --- form storage ---

void TCrossMainForm::RestoreFormPlacement() {
    const auto settings = OpenSettingsFile(Home_);
    settings->beginGroup(QLatin1String(kFormGroup));
    if (settings->contains(QLatin1String(kToolBarButtonsKey))) {
        const QStringList names = StoredNames(*settings, kToolBarButtonsKey);
        // A layout stored before the known buttons were kept knew at least the ones it shows.
        const QStringList known =
            settings->contains(QLatin1String(kToolBarKnownKey)) ? StoredNames(*settings, kToolBarKnownKey) : names;
        SetToolBarLayout(RestoredToolBarLayout(names, known));
    }
    restoreGeometry(settings->value(QLatin1String(kGeometryKey)).toByteArray());
    KeepUsablyOnScreen(*this); // a place from another screen layout is not kept
    restoreState(settings->value(QLatin1String(kStateKey)).toByteArray());

    const bool visible = StoredFlag(*settings, kToolBarVisibleKey, ToolBarItem->isChecked());
    ToolBarItem->setChecked(visible);
    ToolBarLocalItem->setChecked(visible);
    ToolBar->setVisible(visible);
    const bool flat = StoredFlag(*settings, kFlatButtonsKey, FlatBtnItem->isChecked());
    FlatBtnItem->setChecked(flat);
    FlatBtnLocalItem->setChecked(flat);
    ApplyToolBarLook();
}

void TCrossMainForm::SaveFormPlacement() {
    const auto settings = OpenSettingsFile(Home_);
    settings->beginGroup(QLatin1String(kFormGroup));
    settings->setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings->setValue(QLatin1String(kStateKey), saveState());
    settings->setValue(QLatin1String(kToolBarVisibleKey), ToolBarItem->isChecked() ? 1 : 0);
    settings->setValue(QLatin1String(kFlatButtonsKey), FlatBtnItem->isChecked() ? 1 : 0);
    QStringList names;
    for (QAction* action : ToolBarLayout())
        names << action->objectName();
    // One text, so that an empty toolbar is stored as such and not as a missing key.
    settings->setValue(QLatin1String(kToolBarButtonsKey), names.join(QLatin1Char(',')));
    QStringList known;
    for (const auto& [section, action] : ToolBarButtons_)
        known << action->objectName();
    settings->setValue(QLatin1String(kToolBarKnownKey), known.join(QLatin1Char(',')));
    settings->endGroup();
    CommitSettings(*settings);
}

} // namespace cross
