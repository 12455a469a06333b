#pragma once
// A drop-down of the 16 standard colours, each with a swatch and its name. A colour that is not in
// the list shows no selection and is given back unchanged until the user picks one.

#include "Colours.h"

#include <QComboBox>

#include <array>

namespace cross {

struct TStandardColour {
    TColor Value;
    const char* Name; // UTF-8
};

// In the list's order: black, maroon, green, olive, navy, purple, teal, gray, silver, red, lime,
// yellow, blue, fuchsia, aqua, white.
extern const std::array<TStandardColour, 16> StandardColours;

class TColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColourBox(QWidget* parent = nullptr);

    void SetColour(TColor colour);
    // The picked colour, or the one last set when it is not in the list.
    TColor Colour() const;

private:
    TColor Unlisted_ = clBlack;
};

} // namespace cross
