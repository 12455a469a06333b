// The puzzle properties dialog, opened from the menu "Редактор", the toolbar, the editor's new game
// and the end of an import.

#include "CrossMainForm.h"

#include "CrossOptForm.h"
#include "Prompts.h"

namespace cross {

void TCrossMainForm::GamePropItemsClick() {
    TCrossOptForm dialog(*this, this);
    if (Prompts_->RunDialog(dialog) == QDialog::Accepted)
        RepaintGrid();
}

} // namespace cross
