#pragma once

// The adapter menu of the diagnostic windows: the adapter kind goes into the settings, the settings
// dialog follows, and option.cfg is written at once. The window sets its own marks and panel.
namespace AdapterChoice {

void choose(bool kLine);
bool kLine(); // the adapter kind of the settings

} // namespace AdapterChoice
