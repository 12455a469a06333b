#include "DialogServices.h"

#include "CrossMainForm.h"

namespace cross {

TDialogContext DialogContextOf(TCrossMainForm& window) {
    return TDialogContext{window.Home(), window.Prompts(), &window,
                          [&window](const std::function<void()>& action) { return window.Guard(action); },
                          [&window](const std::string& name) { window.PlaySoundResource(name); }};
}

} // namespace cross
