#pragma once
// What the main window hands the dialogs it opens, and how it takes their results in.

#include "DialogContext.h"

namespace cross {

class TCrossMainForm;
struct TConversionSteps;
struct TPuzzleProperties;

// The window's home, prompts, error box and sounds; the window is the dialogs' owner.
TDialogContext DialogContextOf(TCrossMainForm& window);

// OK of the properties dialog: the chosen properties into the game session and shown, then the
// tune, then the palette's colours; a tune that fails throws, and the properties stay.
void ApplyPuzzleProperties(TCrossMainForm& window, const TPuzzleProperties& chosen);

// The group conversion's files through the window's import step and file writer.
TConversionSteps ConversionStepsOf(TCrossMainForm& window);

} // namespace cross
