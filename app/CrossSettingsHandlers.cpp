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

// A stored 1/0; a missing or unreadable value keeps fallback.
bool StoredFlag(const QSettings& settings, const char* key, bool fallback) {
    bool isNumber = false;
    const int value = settings.value(QLatin1String(key)).toString().toInt(&isNumber);
    return isNumber ? value != 0 : fallback;
}

} // namespace

void TCrossMainForm::N20Click() {
    TCrossToolsForm form(Switches_, Home_, *Prompts_, this);
    Prompts_->RunDialog(form);
}

void TCrossMainForm::CustomToolBarLocalItemClick() {
    if (!ToolBarSetup_) {
        auto* window = new TToolBarSetupForm(*this);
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
        const QStringList names =
            settings->value(QLatin1String(kToolBarButtonsKey)).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::vector<QAction*> shown;
        for (const QString& name : names)
            for (const auto& [section, action] : ToolBarButtons_)
                if (action->objectName() == name && std::find(shown.begin(), shown.end(), action) == shown.end())
                    shown.push_back(action);
        SetToolBarLayout(shown);
    }
    restoreGeometry(settings->value(QLatin1String(kGeometryKey)).toByteArray());
    KeepUsablyOnScreen(*this); // a place from another screen layout is not kept
    restoreState(settings->value(QLatin1String(kStateKey)).toByteArray());

    const bool visible = StoredFlag(*settings, kToolBarVisibleKey, TollBarItem->isChecked());
    TollBarItem->setChecked(visible);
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
    settings->setValue(QLatin1String(kToolBarVisibleKey), TollBarItem->isChecked() ? 1 : 0);
    settings->setValue(QLatin1String(kFlatButtonsKey), FlatBtnItem->isChecked() ? 1 : 0);
    QStringList names;
    for (QAction* action : ToolBarLayout())
        names << action->objectName();
    // One text, so that an empty toolbar is stored as such and not as a missing key.
    settings->setValue(QLatin1String(kToolBarButtonsKey), names.join(QLatin1Char(',')));
    settings->endGroup();
    CommitSettings(*settings);
}

} // namespace cross
