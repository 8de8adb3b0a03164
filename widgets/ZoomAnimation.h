#pragma once

#include <QRect>

class QWidget;

// The zoom every window plays when it opens and closes: a frame grows from the window's centre point
// to its bounds on show, and shrinks back on close. The window itself is not moved.
namespace ZoomAnimation {

inline constexpr int DurationMs = 180;
// The ghost frame's object name, so that the effect can be found while it plays.
inline constexpr const char* GhostName = "ZoomAnimationGhost";

// The empty rectangle at the centre of bounds: (left + width div 2, top + height div 2).
QRect centrePoint(const QRect& bounds);

void open(QWidget* window);
void close(QWidget* window);

} // namespace ZoomAnimation
