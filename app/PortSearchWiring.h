#pragma once

class TOptionBox;

// Connects the settings dialog's "Найти адаптер" and "Подстройка инициализации" buttons to the port
// search and the wake-up tuning, and lets both show their progress, buttons, port list and tuned
// value in the dialog. Call once, on the GUI thread, after the dialog is made.
void connectPortSearch(TOptionBox* box);
