#pragma once

class QPainter;

namespace PixelGrid {
// Whether the painter draws straight onto the device's pixels: not moved, scaled or turned (a printout
// is), on a device of pixel ratio 1. There a cached image copied into place looks exactly as drawn.
bool plain(const QPainter& painter);
} // namespace PixelGrid
