/*
 * Owns the threads of the interactive search and the tuning, and runs silent searches for workers
 * that already hold the link. A start takes the link, joins the previous thread, clears stale
 * events and passes the link's ownership to the new thread. The dialog's view is shared by all of
 * these and copied under a mutex.
 */
#include "link/PortSearch.h"

#include "link/InitParam_Thread.h"
#include "link/LinkOwner.h"
#include "link/MainHub.h"
#include "link/ScanPort.h"
#include "link/ShortMessage.h"

#include <memory>
#include <mutex>

namespace {

// Needed because setView() runs on the GUI thread while searchSilently() copies the view on a
// worker.
std::mutex viewMutex;
SearchView installedView;

// GUI thread only.
std::unique_ptr<ScanPort> search;
// A finished thread object stays here until the next start or shutdown(), so a non-null pointer
// does not mean a running thread.
std::unique_ptr<InitParam_Thread> tuning;

SearchView currentView()
{
    std::lock_guard lock(viewMutex);
    return installedView;
}

// The events a search or tuning started from the dialog must not find raised.
void resetLinkEvents()
{
    for (EventHub::Id id :
         {EventHub::PortSearchDoneEvent, EventHub::RequestReadyEvent, EventHub::AnswerReadyEvent,
          EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, EventHub::PollStartedEvent,
          EventHub::SpareEvent5, EventHub::SpareEvent6})
        Hub().Events.reset(id);
}

// Returns an owner that tests false when the link is held elsewhere; the user has then been told,
// so callers simply give up.
LinkOwner takeLink(const char* who)
{
    LinkOwner owner(who);
    if (!owner)
        ShortMessage::show(LinkOwner::busyText());
    return owner;
}

template <class Thread> bool isRunning(const std::unique_ptr<Thread>& thread)
{
    return thread && thread->running();
}

} // namespace

void PortSearch::setView(SearchView view)
{
    std::lock_guard lock(viewMutex);
    installedView = std::move(view);
}

bool PortSearch::startSearch()
{
    LinkOwner owner = takeLink("port search");
    if (!owner)
        return false;
    search.reset(); // a finished search is joined at once
    // Must follow the join above: a search releases the link before it raises PortSearchDoneEvent,
    // so an old thread could otherwise raise it after this reset.
    resetLinkEvents();
    search = std::make_unique<ScanPort>(SearchMode::Interactive, currentView(), std::move(owner));
    search->start();
    return true;
}

bool PortSearch::startTuning()
{
    LinkOwner owner = takeLink("wake-up tuning");
    if (!owner)
        return false;
    tuning.reset();
    resetLinkEvents();
    tuning = std::make_unique<InitParam_Thread>(currentView(), std::move(owner));
    tuning->start();
    return true;
}

bool PortSearch::searchRunning()
{
    return isRunning(search);
}

bool PortSearch::tuningRunning()
{
    return isRunning(tuning);
}

void PortSearch::stopSearch()
{
    if (search)
        search->terminate();
}

void PortSearch::stopTuning()
{
    if (tuning)
        tuning->terminate();
}

void PortSearch::shutdown()
{
    tuning.reset();
    search.reset();
}

bool PortSearch::searchSilently(std::stop_token stop)
{
    // Only the port list follows a silent search; the dialog shows nothing else of it.
    const SearchView dialog = currentView();
    SearchView view;
    view.context = dialog.context;
    view.ShowPort = dialog.ShowPort;
    view.SearchEnded = dialog.SearchEnded;
    return ScanPort::runAndWait(SearchMode::Silent, view, stop);
}
