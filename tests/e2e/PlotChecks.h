#pragma once

#include <vector>

#include "ExpectedPlot.h"
#include "Image.h"

// Checks of a screenshot of the main window's client area against the plot
// it must show, as GoogleTest expectations.

// The complete plot for `nodes`: the frame, white cells, a marker on each
// node, and the curve through them.
void ExpectPlot(const Image& image, const ExpectedPlot& plot, const std::vector<ExpectedPlot::Node>& nodes);

// The dialog without a plot: the whole plot box is one colour, neither the
// plot's white nor black.
void ExpectNoPlot(const Image& image, const ExpectedPlot& plot);

// The picture after the window was covered or hidden and painted again
// must be the one before, but where a small plot reaches the buttons (see
// the definition).
void ExpectRepainted(const Image& after, const Image& before, const ExpectedPlot& plot);
