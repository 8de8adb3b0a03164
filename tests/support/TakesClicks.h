#pragma once

#include "tests/support/TestTime.h"

#include <QTest>
#include <QWidget>

// A unit's buttons take clicks only once the window has learnt that the unit answers, and the window learns
// it a moment after the unit received the start's first request: a test that saw the unit asked waits for
// the button before it clicks, or the click is lost on a button still off.
inline bool takesClicks(const QWidget* control, int ms = testtime::kLongMs)
{
    return QTest::qWaitFor([control] { return control->isEnabled(); }, ms);
}
