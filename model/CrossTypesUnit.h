#pragma once
// The puzzle's basic types in one include: cell codes, boards, clue grids, colours, switches.

#include "AppSwitches.h"
#include "CellCodes.h"
#include "Colours.h"
#include "CrossError.h"
#include "InfoLines.h"
#include "MainBoard.h"
