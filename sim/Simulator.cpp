#include "sim/Simulator.h"

#include "sim/ElmPeer.h"
#include "sim/Hex.h"
#include "sim/KLinePeer.h"
#include "sim/SimCore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {
// How long a close waits for a reader that does not take what the line carried before it: longer than a
// busy machine holds a reader up, so that only one that never reads loses those bytes.
constexpr auto CloseWaitLimit = std::chrono::seconds(10);
constexpr int kLinePriority = -10; // a nice value

// poll() with a time-out to the nanosecond; none waits for ever.
int pollFor(pollfd* fds, nfds_t n, std::optional<Clock::duration> timeout)
{
    if (!timeout)
        return ::ppoll(fds, n, nullptr, nullptr);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*timeout).count();
    const timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    return ::ppoll(fds, n, &ts, nullptr);
}
} // namespace

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {}

Simulator::~Simulator()
{
    stop();
}

bool Simulator::addScenarioFile(const std::string& path, std::string* error)
{
    std::string why;
    bool ok = Scenario::load(path, units_, why);
    if (!ok && error)
        *error = why;
    return ok;
}

bool Simulator::addScenarioText(const std::string& text, std::string* error)
{
    std::string why;
    bool ok = Scenario::parse(text, ".", units_, why);
    if (!ok && error)
        *error = why;
    return ok;
}

void Simulator::addUnit(UnitDef unit)
{
    units_.push_back(std::move(unit));
}

bool Simulator::fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    closeDevice();
    return false;
}

bool Simulator::start(std::string* error)
{
    if (thread_.joinable())
        return true;
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return fail(error, "posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0)
        return fail(error, "unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        return fail(error, "ptsname");
    slavePath_ = name;
    slaveHold_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveHold_ < 0)
        return fail(error, "open " + slavePath_);
    // Raw from the start: a cooked slave would echo our own output back to us and eat 0x11/0x13/CR.
    termios tio{};
    if (tcgetattr(slaveHold_, &tio) != 0)
        return fail(error, "tcgetattr");
    cfmakeraw(&tio);
    if (tcsetattr(slaveHold_, TCSANOW, &tio) != 0)
        return fail(error, "tcsetattr");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0)
        return fail(error, "pipe");
    if (!options_.linkPath.empty()) {
        struct stat st
        {
        };
        if (lstat(options_.linkPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            ::unlink(options_.linkPath.c_str());
        if (symlink(name, options_.linkPath.c_str()) != 0)
            return fail(error, "symlink " + options_.linkPath);
        linked_ = true;
    }
    core_ = std::make_unique<SimCore>(options_, units_);
    if (options_.mode == SimMode::Elm327)
        peer_ = std::make_unique<ElmPeer>(*core_);
    else
        peer_ = std::make_unique<KLinePeer>(*core_);
    stopping_ = false;
    closed_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void Simulator::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable())
        thread_.join();
    closeDevice();
    for (int& fd : wakePipe_)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

// The link goes first: once the device is closed its number is free, and a program still opening the link
// would get whatever pseudo-terminal takes that number next.
void Simulator::closeDevice()
{
    if (linked_) {
        ::unlink(options_.linkPath.c_str());
        linked_ = false;
    }
    if (master_ >= 0)
        ::close(master_);
    if (slaveHold_ >= 0)
        ::close(slaveHold_);
    master_ = slaveHold_ = -1;
}

bool Simulator::running() const
{
    std::lock_guard lock(mutex_);
    return thread_.joinable() && !stopping_ && !closed_;
}

bool Simulator::closed() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

void Simulator::wake()
{
    if (wakePipe_[1] >= 0) {
        char c = 1;
        [[maybe_unused]] ssize_t r = ::write(wakePipe_[1], &c, 1);
    }
}

// Bytes written to the line that the reader has not taken yet. A hang-up discards them, so a close
// fault waits for them: the program sees the echo, then the hang-up, however late it reads.
bool Simulator::unreadOnLine() const
{
    pollfd fd{slaveHold_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

void Simulator::closeNow()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    closeDevice();
    changed_.notify_all();
}

void Simulator::run()
{
    std::optional<Clock::time_point> next;
    std::optional<Clock::time_point> closing; // a close fault is due and waits for the reader
    uint8_t buf[512];
    ::prctl(PR_SET_TIMERSLACK, 1UL); // as late as the scheduler makes it, not 50 us more
    // A unit answers from hardware of its own, never held up by the tester's machine: where the system lets
    // it, the simulator goes before the program on a busy machine, so that the line keeps its timing.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLinePriority);
    for (;;) {
        // Each byte leaves at its own time on the line: the wait is as fine as the clock, not rounded up to
        // a millisecond (which would hold every answer's last byte back by half a millisecond on average).
        std::optional<Clock::duration> timeout;
        if (closing)
            timeout = std::chrono::milliseconds(1);
        else if (next)
            timeout = std::max(*next - Clock::now(), Clock::duration::zero());
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        int r = pollFor(fds, 2, timeout);
        if (r < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN)
            while (::read(wakePipe_[0], buf, sizeof buf) > 0) {
            }
        std::vector<SimCore::Chunk> ready;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            if (fds[0].revents & POLLIN) {
                ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0 && !closing) // a unit that is going away hears nothing more
                    peer_->receive(buf, size_t(n), Clock::now());
            }
            if (!closing)
                ready = core_->due(Clock::now(), next);
        }
        changed_.notify_all();
        for (const SimCore::Chunk& c : ready) {
            if (c.close) {
                if (!c.afterRead) {
                    closeNow();
                    return;
                }
                closing = Clock::now();
                break;
            }
            // A reader that does not keep up loses bytes here rather than stalling the line.
            [[maybe_unused]] ssize_t w = ::write(master_, c.bytes.data(), c.bytes.size());
        }
        // A reader that never reads does not hold the close off for ever.
        if (closing && (!unreadOnLine() || Clock::now() - *closing >= CloseWaitLimit)) {
            closeNow();
            return;
        }
    }
}

void Simulator::setFault(const FaultDef& fault)
{
    std::lock_guard lock(mutex_);
    if (core_)
        core_->addFault(fault);
    else if (!units_.empty())
        units_.front().faults.push_back(fault); // armed from the start
}

void Simulator::clearFaults()
{
    std::lock_guard lock(mutex_);
    if (core_)
        core_->clearFaults();
    for (UnitDef& u : units_)
        u.faults.clear();
}

void Simulator::release()
{
    {
        std::lock_guard lock(mutex_);
        if (!core_)
            return;
        core_->release(Clock::now());
    }
    wake();
}

void Simulator::closePort()
{
    {
        std::lock_guard lock(mutex_);
        if (!core_)
            return;
        core_->closeAt(Clock::now());
    }
    wake();
}

void Simulator::setFlag(const std::string& name, bool set, int unit)
{
    std::lock_guard lock(mutex_);
    if (!core_)
        return;
    for (SimUnit& u : core_->units())
        if (unit < 0 || u.address() == unit)
            u.setFlag(name, set);
}

namespace {

// "+NAME" or "-NAME", then optionally "unit HH".
std::string flagCommand(std::istringstream& in, Simulator& sim)
{
    std::string flag, word, address;
    in >> flag >> word >> address;
    const int unit = word == "unit" ? SimHex::byteToken(address) : -1;
    const bool badFlag = flag.size() < 2 || (flag[0] != '+' && flag[0] != '-');
    if (badFlag || (!word.empty() && (word != "unit" || unit < 0)))
        return "error: flag +NAME|-NAME [unit HH]";
    sim.setFlag(flag.substr(1), flag[0] == '+', unit);
    return "ok";
}

} // namespace

std::string Simulator::control(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::string next;
    // "fault clear" is "clear", as testers tend to type it.
    if (word == "clear" || (word == "fault" && in >> next && next == "clear")) {
        clearFaults();
        return "ok";
    }
    if (word == "fault") {
        FaultDef f;
        std::string error;
        if (!parseFault(line.substr(line.find("fault") + 5), f, error))
            return "error: " + error;
        setFault(f);
        return std::string("ok: ") + faultName(f.kind);
    }
    if (word == "release") {
        release();
        return "ok";
    }
    if (word == "close") {
        closePort();
        return "ok";
    }
    if (word == "flag")
        return flagCommand(in, *this);
    if (word == "stats") {
        SimStats s = stats();
        std::ostringstream out;
        out << "in " << s.bytesIn << " out " << s.bytesOut << " frames " << s.frames << " wakeups "
            << s.wakeups << " badchecksums " << s.badChecksums << " stray " << s.strayBytes << " answers "
            << s.answers << " unanswered " << s.unanswered << " at " << s.atCommands << " faults "
            << s.faultsApplied << " superseded " << s.superseded << " held " << s.held;
        return out.str();
    }
    if (word == "requests") {
        std::ostringstream out;
        for (const SimRequest& r : requests())
            out << std::hex << r.unit << std::dec << ": " << SimHex::format(r.payload)
                << (r.answered ? "" : " (unanswered)") << (r.checksumOk ? "" : " (bad checksum)") << "\n";
        return out.str();
    }
    return "error: unknown command (fault, clear, release, close, flag, stats, requests)";
}

std::set<std::string> Simulator::unitFlags(uint8_t address) const
{
    std::lock_guard lock(mutex_);
    SimUnit* unit = core_ ? core_->unit(address) : nullptr;
    return unit ? unit->flags() : std::set<std::string>{};
}

std::vector<SimRequest> Simulator::requests() const
{
    std::lock_guard lock(mutex_);
    return core_ ? core_->requests : std::vector<SimRequest>{};
}

std::vector<std::string> Simulator::commands() const
{
    std::lock_guard lock(mutex_);
    return core_ ? core_->commands : std::vector<std::string>{};
}

SimStats Simulator::stats() const
{
    std::lock_guard lock(mutex_);
    return core_ ? core_->stats : SimStats{};
}

void Simulator::clearRecord()
{
    std::lock_guard lock(mutex_);
    if (core_) {
        core_->requests.clear();
        core_->commands.clear();
    }
}

bool Simulator::waitForRequests(size_t n, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return core_ && core_->requests.size() >= n; });
}
