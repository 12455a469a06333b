// The main window's menu "Помощь": the about box and the rules window.

#include "CrossMainForm.h"

#include "AboutBox.h"
#include "CrossRulesForm.h"
#include "Prompts.h"
#include "UrlOpener.h"

namespace cross {

IUrlOpener& TCrossMainForm::UrlOpener() {
    static DesktopUrlOpener desktop;
    return Urls_ ? *Urls_ : desktop;
}

void TCrossMainForm::AboutItemClick() {
    PlaySoundResource("ABOUT");
    TAboutBox box(UrlOpener(), this);
    Prompts_->RunDialog(box);
}

void TCrossMainForm::CrossRulesItemClick() {
    PlaySoundResource("CASHREG");
    TCrossRulesForm rules(this);
    Prompts_->RunDialog(rules);
}

} // namespace cross
