#pragma once

class TMainForm;

// Connects the engine window to the application frame: short messages, the main window's return, and
// the window's end before the main window goes away.
void wireEngineWindow(TMainForm& mainForm);
void destroyEngineWindow();
