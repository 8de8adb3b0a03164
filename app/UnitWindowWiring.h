#pragma once

class ReleaseLedger;

// Gives the unit set-up the unit windows of this program: how each is closed before another unit opens,
// and how the engine window is created, filled with the prepared profile and shown. Every diagnosis window
// made is handed the program's releases (ledger).
void wireUnitWindows(ReleaseLedger& ledger);

// Destroys the unit windows still there when the program ends. Each stops and joins its threads, a running
// port search included, in its destructor: before the link they use goes.
void destroyUnitWindows();
