// quillmar-sim: a simulated K-Line adapter or ELM327 with control units behind it, on a pseudo-terminal.
#include "sim/Simulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Carries a signal from the handler to the poll loop in main(): the handler writes to [1], the
// loop watches [0].
int signalPipe[2] = {-1, -1};

// Only write() is called here, as it is allowed inside a signal handler while locks, streams and
// joining a thread are not. The real shutdown, which removes the link, runs in main() after the
// loop.
void onSignal(int)
{
    char c = 1;
    [[maybe_unused]] ssize_t r = ::write(signalPipe[1], &c, 1);
}

// The defaults in this text repeat those of SimOptions (25, 50, v1.5), so a change there needs one
// here too.
void usage()
{
    std::cout
        << "usage: quillmar-sim [options] --scenario FILE [--scenario FILE ...]\n"
           "  --mode kline|elm        plain K-Line adapter (default) or ELM327\n"
           "  --scenario FILE         units and their answers (repeatable)\n"
           "  --link PATH             make PATH a symlink to the pseudo-terminal\n"
           "  --p2 MS                 answer delay (default 25)\n"
           "  --pending-delay MS      gap after a response-pending frame (default 50)\n"
           "  --byte-time MS          time per byte on the line; --line-speed = 0.96 (10400 baud)\n"
           "  --no-wakeup-check       answer StartCommunication without a wake-up byte\n"
           "  --break-wake            a StartCommunication without a wake-up byte was woken by a break\n"
           "                          (invisible on a pseudo-terminal): echo it behind a 0x00\n"
           "  --elm-version TEXT      version in the ELM327 reset reply (default v1.5)\n"
           "  --elm-unsupported CMD   answer \"?\" to AT commands starting with CMD, e.g. PP (repeatable)\n"
           "  --fault WHAT            arm a fault from the start, e.g. \"pending=1 always when 21 01\"\n"
           "  --control FIFO          also read control commands from this FIFO (made if missing)\n"
           "Control commands (stdin or FIFO): fault WHAT | clear | release | close | flag +NAME|-NAME\n"
           "                                  [unit HH] | stats | requests\n"
           "Fault kinds: noanswer noecho wrongecho badchecksum truncate[=N] pending[=N] garbage[=\"TEXT\"]\n"
           "             error[=\"WORD\"] negative[=HH] close gap[=MS] source=HH\n"
           "             hold (the answer waits for \"release\");\n"
           "             then [count N | always] [unit HH]\n"
           "             [when HH .. | unless HH .. [, HH ..]]  only requests starting with these bytes,\n"
           "                                          or all but those (?? for any byte)\n";
}

// Accepts only a whole, non-negative number: "25ms" stops at "ms" and fails, and the empty string
// fails on its first character. out is written even when the result is false.
bool number(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return *text && !*end && out >= 0;
}

// Runs control lines as they come in from one descriptor; false at end of input.
bool serveControl(int fd, std::string& pending, Simulator& sim)
{
    char buf[256];
    ssize_t n = ::read(fd, buf, sizeof buf);
    // EAGAIN means that a non-blocking descriptor has nothing to read yet, so it stays in use.
    if (n <= 0)
        return n < 0 && errno == EAGAIN;
    pending.append(buf, size_t(n));
    // One read may bring several lines or part of one. From "stats\nrel" the first is run and
    // "rel" stays in pending until the rest of its line arrives.
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        // endl flushes, so a program reading the replies through a pipe gets each one at once.
        if (!line.empty())
            std::cout << sim.control(line) << std::endl;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    std::vector<std::string> scenarios, faults;
    std::string controlPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop does not take it for an option next. Call it just
        // once per option.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "quillmar-sim: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        double v = 0;
        if (a == "--mode") {
            std::string m = value();
            if (m != "kline" && m != "elm") {
                std::cerr << "quillmar-sim: mode is kline or elm\n";
                return 2;
            }
            options.mode = m == "elm" ? SimMode::Elm327 : SimMode::KLine;
        } else if (a == "--scenario") {
            scenarios.push_back(value());
        } else if (a == "--link") {
            options.linkPath = value();
        } else if (a == "--p2" && number(value(), v)) {
            // If number() refuses the value, the chain runs on to the last else, which names the
            // option and not the value, since a was copied before i moved. Fractions are cut off:
            // 12.7 becomes 12.
            options.p2Ms = int(v);
        } else if (a == "--pending-delay" && number(value(), v)) {
            options.pendingDelayMs = int(v);
        } else if (a == "--byte-time" && number(value(), v)) {
            options.byteTimeMs = v;
        } else if (a == "--line-speed") {
            // Sets the same field as --byte-time, so the later of the two on the command line
            // wins.
            options.byteTimeMs = 10.0 * 1000.0 / 10400.0; // 10 bits per byte at 10400 baud
        } else if (a == "--no-wakeup-check") {
            options.requireWakeup = false;
        } else if (a == "--break-wake") {
            options.invisibleBreak = true;
        } else if (a == "--elm-version") {
            options.elmVersion = value();
        } else if (a == "--elm-unsupported") {
            options.elmUnsupported.push_back(value());
        } else if (a == "--fault") {
            // Kept as text until the simulator runs, because control() does the parsing.
            faults.push_back(value());
        } else if (a == "--control") {
            controlPath = value();
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "quillmar-sim: bad argument " << a << "\n";
            usage();
            return 2;
        }
    }
    if (scenarios.empty()) {
        usage();
        return 2;
    }

    // Takes its own copy of the options, so everything must be set by now. Its destructor calls
    // stop(), so the early returns below still close the device and remove the link.
    Simulator sim(options);
    for (const std::string& s : scenarios) {
        std::string error;
        if (!sim.addScenarioFile(s, &error)) {
            std::cerr << "quillmar-sim: " << error << "\n";
            return 1;
        }
    }
    std::string error;
    if (!sim.start(&error)) {
        std::cerr << "quillmar-sim: " << error << "\n";
        return 1;
    }
    // Armed before the device path is printed, so a program that waits for the path meets them
    // from its first request. The replies therefore come ahead of the path on standard output. A
    // fault that does not parse prints its error and the run goes on.
    for (const std::string& f : faults)
        std::cout << sim.control("fault " + f) << std::endl;
    std::cout << sim.slavePath() << std::endl;
    if (!options.linkPath.empty())
        std::cerr << "quillmar-sim: " << options.linkPath << " -> " << sim.slavePath() << " ("
                  << (options.mode == SimMode::Elm327 ? "ELM327" : "K-Line") << ")\n";

    // The pipe has to exist before the handlers are installed, as they write to it.
    if (pipe(signalPipe) != 0)
        return 1;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    int fifo = -1;
    if (!controlPath.empty()) {
        struct stat st
        {
        };
        // Something already at the path is used as it is. A failed mkfifo() shows up as an error
        // from open() below.
        if (stat(controlPath.c_str(), &st) != 0)
            mkfifo(controlPath.c_str(), 0600);
        // Opened for writing too, so the FIFO never reads as ended between writers.
        fifo = ::open(controlPath.c_str(), O_RDWR | O_NONBLOCK);
        // Not fatal: fifo stays negative, which poll() skips, and commands still come from
        // standard input.
        if (fifo < 0)
            std::cerr << "quillmar-sim: cannot open " << controlPath << ": " << std::strerror(errno) << "\n";
    }
    bool stdinOpen = true;
    // One buffer for each descriptor, so that half a line from one is never joined to text from
    // the other.
    std::string stdinText, fifoText;
    while (!sim.closed()) {
        // An ended standard input is replaced by -1, which poll() ignores; otherwise it would
        // report the end again at once and the loop would spin.
        pollfd fds[3] = {{signalPipe[0], POLLIN, 0}, {stdinOpen ? 0 : -1, POLLIN, 0}, {fifo, POLLIN, 0}};
        // A port closed by a fault does not wake this poll, so the 200 ms limit is what gets
        // closed() looked at again. A signal may interrupt the call; its byte is then found in the
        // pipe on the next round.
        if (::poll(fds, 3, 200) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN)
            break;
        // A pipe whose writer has gone may report only POLLHUP; the read then returns 0 and marks
        // the input as ended. The simulator itself keeps running until a signal or a close.
        if (fds[1].revents & (POLLIN | POLLHUP))
            stdinOpen = serveControl(0, stdinText, sim);
        if (fds[2].revents & POLLIN)
            serveControl(fifo, fifoText, sim);
    }
    // True after a close fault or a "close" command, but not when a signal ended the loop, so only
    // the former prints the message below.
    const bool vanished = sim.closed();
    sim.stop();
    if (fifo >= 0)
        ::close(fifo);
    if (vanished)
        std::cerr << "quillmar-sim: the port was closed\n";
    // The status is 0 also when the port was closed by a fault; a script has to look at standard
    // error to tell the two endings apart.
    return 0;
}
