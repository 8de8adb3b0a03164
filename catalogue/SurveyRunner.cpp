/*
 * Owns the program's one Define_ECU thread and lets at most one survey run at a time. start()
 * takes the link, joins the finished thread, then builds and starts a new one with the stored port
 * search; the other calls act on the same mutex-guarded State. An ended survey stays stored until
 * the next start() or stopAndJoin(), so a non-null pointer alone doesn't mean one is running.
 */
#include "catalogue/SurveyRunner.h"

#include <mutex>

namespace {

struct State
{
    std::mutex mutex;
    std::unique_ptr<Define_ECU> DefineECUth;
    Define_ECU::PortSearch search;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

SurveyRunner::Start SurveyRunner::start(std::shared_ptr<SurveyView> view, Define_ECU::Options options)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.DefineECUth && !s.DefineECUth->ended())
        return Start::AlreadyRunning;
    // Taken before the old object is touched, so LinkBusy leaves the state as it was.
    LinkOwner owner("survey");
    if (!owner)
        return Start::LinkBusy;
    // The previous survey has shown its end; its thread is at its last instruction.
    if (s.DefineECUth)
        s.DefineECUth->join();
    s.DefineECUth = std::make_unique<Define_ECU>(std::move(view), options, std::move(owner), s.search);
    s.DefineECUth->start();
    return Start::Started;
}

bool SurveyRunner::running()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.DefineECUth && !s.DefineECUth->ended();
}

void SurveyRunner::cancel()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.DefineECUth)
        s.DefineECUth->terminate();
}

void SurveyRunner::stopAndJoin()
{
    State& s = state();
    std::unique_ptr<Define_ECU> thread;
    {
        std::lock_guard lock(s.mutex);
        // Moved out under the lock and joined outside it, so the wait doesn't block the other
        // calls.
        thread = std::move(s.DefineECUth);
    }
    if (thread)
        thread->stopAndJoin();
}

void SurveyRunner::setPortSearch(Define_ECU::PortSearch search)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.search = std::move(search);
}
