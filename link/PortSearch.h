#pragma once

#include "link/SearchView.h"

#include <stop_token>

// Starts and stops the port search and the wake-up tuning.
//  - The settings dialog (GUI thread) starts the interactive search and the tuning; each takes the link
//    for its run and is refused with the short message "Порт занят другой операцией" while another
//    part of the program holds it. Stopping only asks the thread to end; it closes its port itself.
//  - A survey or polling thread that holds the link and finds the port list at "AUTO" calls
//    searchSilently() from its own thread.
class PortSearch
{
  public:
    // The dialog's view of the searches; set on the GUI thread.
    static void setView(SearchView view);

    static bool startSearch();
    static bool startTuning();
    static bool searchRunning();
    static bool tuningRunning();
    static void stopSearch();
    static void stopTuning();
    // Stops and joins both threads (program end, or before the dialog goes away).
    static void shutdown();

    // Runs a silent search for the caller, which holds the link, and waits for its end; stop ends it
    // early. True when the port found is open (with the K-Line adapter, the unit is then connected). One
    // that found none keeps the first port that echoed, if any, for ScanPort::takeEchoPort().
    // The unit woken is UnitAddressTable(Hub().UnitType), taken when the search starts.
    static bool searchSilently(std::stop_token stop = {});
};
