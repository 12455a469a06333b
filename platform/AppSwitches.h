#pragma once
// The application's own switches, kept in the settings file, with their defaults until it is read.

namespace cross {

struct TAppSwitches {
    bool ShowEmptyCheck = true; // marked-empty cells show a check mark
    bool PlaySounds = true;     // sound effects play (and the tune menu item starts checked)
    bool ShowStartupNew = true; // only stored and edited
    // Options of play, ticked in the menu "Вид" and kept at once.
    bool DragPaint = true; // a press moved with the button held paints its row or column
    // ticked items of the menu "Вид"
    bool FitWindow = false;        // opening a puzzle sizes the window to the whole grid
    bool CluesByBoard = false;     // clue numbers stand next to the board, not at the outer edge
    bool MarkFinishedLines = true; // the numbers of a line that matches its clue are greyed
    bool ZoomToWindow = false;     // the cells as large as lets the whole grid fill the window
};

} // namespace cross
