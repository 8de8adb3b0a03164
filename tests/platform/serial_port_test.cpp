/*
 * Runs the serial port class against a pseudo-terminal, so that opening, timing and hang-ups are
 * met on a real terminal device without hardware. The fixture creates the master side and opens
 * the port on the slave path; a test then acts on one side and checks bytes, return values and
 * lastError on the other. Waits are bounded, and several upper limits are stretched by
 * testtime::scaled for slow machines. The tests without the fixture cover opens that fail and
 * calls on a port that was not opened.
 */
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The test side of a pseudo-terminal: the port under test opens the slave path.
class PtyMaster
{
  public:
    PtyMaster()
    {
        // O_NOCTTY keeps the terminal from becoming the controlling one of the test process, and
        // O_NONBLOCK keeps a write or read on this side from hanging a test.
        fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        char name[128] = {};
        // The slave can't be opened until it has been granted and unlocked, so the order matters,
        // and the first failure ends the chain. ADD_FAILURE is used because the ASSERT macros
        // return from the function, which a constructor does not allow.
        if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0 || ptsname_r(fd_, name, sizeof name) != 0)
            ADD_FAILURE() << "no pseudo-terminal";
        slave_ = name;
    }
    ~PtyMaster() { close(); }

    const std::string& slave() const { return slave_; }

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // A test may close the master early and the destructor closes again; the -1 keeps the
        // second call from closing a descriptor number that has since been given to something
        // else.
        fd_ = -1;
    }

    void send(const Bytes& bytes)
    {
        // A failed ASSERT leaves this method only; the calling test goes on.
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Collects up to n bytes, giving up after timeoutMs.
    Bytes receive(size_t n, int timeoutMs = testtime::kLongMs)
    {
        Bytes got;
        // The deadline is set once, so bytes that trickle in do not prolong the wait.
        const int64_t deadline = Clock::nowMs() + timeoutMs;
        while (got.size() < n && Clock::nowMs() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, int(deadline - Clock::nowMs())) <= 0)
                break;
            uint8_t buf[256];
            // The read never asks for more than is still wanted, so bytes past n stay queued for
            // the next call.
            const ssize_t r = ::read(fd_, buf, std::min(sizeof buf, n - got.size()));
            if (r <= 0)
                break;
            got.insert(got.end(), buf, buf + r);
        }
        return got;
    }

  private:
    int fd_ = -1;
    std::string slave_;
};

// Bytes that a cooked terminal would translate, swallow or act on (CR, LF, XON/XOFF, Ctrl-C, DEL, NUL, 0xFF).
const Bytes ControlBytes{0x00, 0x0D, 0x0A, 0x11, 0x13, 0x03, 0x1A, 0x7F, 0xFF, 0x80, 0x55};

class SerialPortTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(port.open(pty.slave(), 10400)) << port.errorText(); }

    // The pseudo-terminal hands bytes to the reader asynchronously: wait (bounded) until they are queued.
    bool waitQueued(int count)
    {
        // A limit turns bytes that never come into a failed check instead of an endless loop.
        const int64_t deadline = Clock::nowMs() + 2000;
        while (port.queued() < count && Clock::nowMs() < deadline) {
            Clock::sleepUntil(Clock::now() + std::chrono::milliseconds(1));
        }
        // Equality also catches surplus bytes, which the loop above would let through.
        return port.queued() == count;
    }

    // The master is declared before the port, so it is built first and destroyed last, and the
    // port closes while its peer still exists.
    PtyMaster pty;
    SerialPort port;
};

TEST_F(SerialPortTest, TakesAnyBaudRateAndReportsIt)
{
    EXPECT_EQ(port.baud(), 10400);
    // 10400 is not one of the standard termios rates, unlike 9600 or 115200, so the list moves
    // between custom and standard ones. It ends on 10400, the value that the refused rate of 0
    // below has to leave in place.
    for (int baud : {200, 10400, 9600, 38400, 115200, 10400}) {
        SCOPED_TRACE(baud);
        ASSERT_TRUE(port.setBaud(baud)) << port.errorText();
        EXPECT_EQ(port.baud(), baud);
    }
    EXPECT_FALSE(port.setBaud(0));
    EXPECT_EQ(port.lastError(), SerialPort::Error::Config);
    EXPECT_EQ(port.baud(), 10400);
}

TEST_F(SerialPortTest, OpensAtTheRequestedRate)
{
    port.close();
    ASSERT_TRUE(port.open(pty.slave(), 200)) << port.errorText();
    EXPECT_EQ(port.baud(), 200);
    EXPECT_EQ(port.path(), pty.slave());
}

TEST_F(SerialPortTest, WrittenBytesArriveUnchanged)
{
    ASSERT_EQ(port.write(ControlBytes.data(), int(ControlBytes.size()), 1000), int(ControlBytes.size()));
    EXPECT_EQ(pty.receive(ControlBytes.size()), ControlBytes);
}

TEST_F(SerialPortTest, ReadReturnsWhatThePeerSentUnchanged)
{
    pty.send(ControlBytes);
    Bytes buf(64);
    // Exactly as many bytes are asked for as were sent, so the call can return without using up
    // its time-out.
    ASSERT_EQ(port.readAll(buf.data(), int(ControlBytes.size()), 2000), int(ControlBytes.size()));
    buf.resize(ControlBytes.size());
    EXPECT_EQ(buf, ControlBytes);
    // Nothing was echoed back to the peer.
    EXPECT_TRUE(pty.receive(1, 20).empty());
}

TEST_F(SerialPortTest, ReadReturnsZeroAfterItsTimeOut)
{
    uint8_t b = 0;
    const auto start = Clock::now();
    EXPECT_EQ(port.read(&b, 1, 50), 0);
    const auto waited = Clock::now() - start;
    // The lower bound sits 5 ms under the requested 50 to leave room for clock and timer steps.
    EXPECT_GE(waited, std::chrono::milliseconds(45));
    EXPECT_LT(waited, std::chrono::milliseconds(testtime::scaled(2000)));
    EXPECT_EQ(port.read(&b, 1, 0), 0);
}

TEST_F(SerialPortTest, ReadAllStopsAtTheTimeOutWithWhatCame)
{
    pty.send({1, 2, 3});
    uint8_t buf[8] = {};
    // Running out of time is no error for a partial read: the count of 3 says how much of the
    // buffer is valid.
    EXPECT_EQ(port.readAll(buf, 8, 100), 3);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[2], 3);
}

TEST_F(SerialPortTest, ReadAllCollectsBytesThatComeInPieces)
{
    // The second half comes 20 ms after the first, so a single read could return with two bytes;
    // readAll has to go on until it has four.
    auto peer = std::async(std::launch::async, [this] {
        pty.send({0x83, 0xF1});
        Clock::sleepUntil(Clock::now() + std::chrono::milliseconds(20));
        pty.send({0x10, 0xC1});
    });
    uint8_t buf[4] = {};
    EXPECT_EQ(port.readAll(buf, 4, 2000), 4);
    // Waiting here makes sure that the sender is done and passes on an exception it may have
    // thrown.
    peer.get();
    EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{0x83, 0xF1, 0x10, 0xC1}));
}

TEST_F(SerialPortTest, QueuedCountsWaitingBytesAndPurgeDropsThem)
{
    EXPECT_EQ(port.queued(), 0);
    pty.send({9, 8, 7, 6, 5, 4, 3});
    // All seven bytes have to be queued before the purge; one that arrived after it would show up
    // in the checks below.
    ASSERT_TRUE(waitQueued(7));
    ASSERT_TRUE(port.purge());
    EXPECT_EQ(port.queued(), 0);
    uint8_t b = 0;
    EXPECT_EQ(port.read(&b, 1, 20), 0);
}

TEST_F(SerialPortTest, ModemLinesAndBreakWorkOnAPseudoTerminal)
{
    // A pseudo-terminal has no DTR or RTS wire behind it, and the calls must report success all
    // the same.
    for (bool on : {true, false}) {
        EXPECT_TRUE(port.setDtr(on)) << port.errorText();
        EXPECT_TRUE(port.setRts(on)) << port.errorText();
        EXPECT_TRUE(port.setBreak(on)) << port.errorText();
    }
}

TEST_F(SerialPortTest, SecondOpenOfAHeldPortIsBusyUntilItIsClosed)
{
    SerialPort second;
    // The port opened by the fixture holds the device, and a second open is turned away even
    // within the same process.
    EXPECT_FALSE(second.open(pty.slave(), 10400));
    EXPECT_EQ(second.lastError(), SerialPort::Error::Busy);
    EXPECT_FALSE(second.isOpen());
    EXPECT_NE(second.errorText().find(pty.slave()), std::string::npos) << second.errorText();

    port.close();
    EXPECT_TRUE(second.open(pty.slave(), 10400)) << second.errorText();
}

TEST_F(SerialPortTest, VanishedPeerEndsAWaitingReadWithAnError)
{
    // The read allows itself 10 seconds, so an end within 5 means that the closed master woke it
    // and not its own time-out. The close may come before or after the read begins; both orders
    // have to give -1.
    auto reader = std::async(std::launch::async, [this] {
        uint8_t b = 0;
        const auto start = Clock::now();
        const int r = port.read(&b, 1, 10000);
        return std::make_pair(r, Clock::now() - start);
    });
    pty.close();
    ASSERT_EQ(reader.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "read hangs";
    const auto [result, waited] = reader.get();
    EXPECT_EQ(result, -1);
    EXPECT_LT(waited, std::chrono::seconds(testtime::scaled(5)));
    EXPECT_EQ(port.lastError(), SerialPort::Error::Vanished);
    EXPECT_FALSE(port.errorText().empty());

    // The error sticks to the handle: writing and setting the rate repeat Vanished and do not name
    // an error of their own.
    const uint8_t b = 0x55;
    EXPECT_EQ(port.write(&b, 1, 1000), -1);
    EXPECT_EQ(port.lastError(), SerialPort::Error::Vanished);
    // Whatever is asked of the dead handle says the same.
    EXPECT_FALSE(port.setBaud(200));
    EXPECT_EQ(port.lastError(), SerialPort::Error::Vanished);
    EXPECT_TRUE(port.vanished());
}

TEST_F(SerialPortTest, HungUpDeviceEndsReadsAndWritesWithAnError)
{
    // An unplugged USB adapter hangs its tty up: reads then see end-of-file and polls report a hang-up.
    const int other = ::open(pty.slave().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    const int hungUp = ioctl(other, TIOCVHANGUP);
    // errno is saved at once, because closing the descriptor may overwrite it.
    const int err = errno;
    ::close(other);
    // Hanging up a terminal is a privileged call, so an ordinary user sees this test skipped and
    // not failed.
    if (hungUp != 0)
        GTEST_SKIP() << "hanging up a terminal needs CAP_SYS_ADMIN (errno " << err << ")";

    uint8_t b = 0x55;
    const auto start = Clock::now();
    EXPECT_EQ(port.read(&b, 1, 3000), -1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(testtime::scaled(2)));
    EXPECT_EQ(port.lastError(), SerialPort::Error::Vanished);
    EXPECT_EQ(port.write(&b, 1, 3000), -1);
    EXPECT_EQ(port.lastError(), SerialPort::Error::Vanished);
}

TEST_F(SerialPortTest, WriteToAStalledPeerEndsAtItsTimeOut)
{
    // The peer never reads: the pseudo-terminal's buffers fill up and the rest must not block.
    const Bytes big(1 << 20, 0xA5);
    // A mebibyte is far more than the terminal's buffers hold. The call gives back the count that
    // went out, not -1, and lastError tells that time ran out.
    const auto start = Clock::now();
    const int sent = port.write(big.data(), int(big.size()), 100);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(testtime::scaled(3)));
    EXPECT_GE(sent, 0);
    EXPECT_LT(sent, int(big.size()));
    EXPECT_EQ(port.lastError(), SerialPort::Error::Timeout);
}

TEST_F(SerialPortTest, ReopensAfterClose)
{
    // Closing twice in a row is allowed, and the port can be opened again afterwards.
    port.close();
    port.close();
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(port.open(pty.slave(), 10400)) << port.errorText();
    const uint8_t b = 0x42;
    EXPECT_EQ(port.write(&b, 1, 500), 1);
    EXPECT_EQ(pty.receive(1), Bytes{0x42});
}

TEST(SerialPortOpen, MissingDeviceIsNotFound)
{
    SerialPort port;
    const std::string path = "/dev/quillmar-no-such-port";
    EXPECT_FALSE(port.open(path, 10400));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.lastError(), SerialPort::Error::NotFound);
    const std::string text = port.errorText();
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("не найден"), std::string::npos) << text;
}

TEST(SerialPortOpen, DeviceThatIsNoTerminalIsRefused)
{
    SerialPort port;
    // /dev/null exists and opens without trouble, so the refusal has to come from finding that it
    // is no terminal, and the port must not stay open after it.
    EXPECT_FALSE(port.open("/dev/null", 10400));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.lastError(), SerialPort::Error::NotATerminal);
    EXPECT_NE(port.errorText().find("/dev/null"), std::string::npos);
}

TEST(SerialPortOpen, ClosedPortRefusesEveryCall)
{
    // Each kind of call has its own sign of failure: -1 for read, write and queued, false for the
    // setters and purge, and 0 for the rate.
    SerialPort port;
    uint8_t b = 0;
    EXPECT_EQ(port.read(&b, 1, 10), -1);
    EXPECT_EQ(port.lastError(), SerialPort::Error::Closed);
    EXPECT_EQ(port.write(&b, 1, 10), -1);
    EXPECT_FALSE(port.purge());
    EXPECT_FALSE(port.setBaud(10400));
    EXPECT_FALSE(port.setDtr(true));
    EXPECT_FALSE(port.setBreak(true));
    EXPECT_EQ(port.queued(), -1);
    EXPECT_EQ(port.baud(), 0);
    EXPECT_FALSE(port.errorText().empty());
}

} // namespace
