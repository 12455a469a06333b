#include "GridCellPainter.h"
