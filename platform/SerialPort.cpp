#include "SerialPort.h"

#include "Clock.h"

// termios2 and BOTHER live only in the kernel's headers, which clash with <termios.h>; so this file
// talks to the tty layer through ioctl alone (TCFLSH stands for tcflush, TCSBRK 1 for tcdrain).
#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

SerialPort::Error openError(int err)
{
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return SerialPort::Error::NotFound;
    case EBUSY:
    case EWOULDBLOCK:
        return SerialPort::Error::Busy;
    case EACCES:
    case EPERM:
        return SerialPort::Error::NoPermission;
    case ENOTTY:
        return SerialPort::Error::NotATerminal;
    default:
        return SerialPort::Error::Io;
    }
}

// What an unplugged USB adapter or a closed pseudo-terminal master gives on its old handle.
bool deviceGone(int err)
{
    return err == EIO || err == ENXIO || err == ENODEV;
}

bool retryable(int err)
{
    return err == EINTR || err == EAGAIN || err == EWOULDBLOCK;
}

// The driver copes with a port that is not a real UART (pseudo-terminals, some USB adapters) by
// refusing these requests; for modem lines that is not a failure.
bool notSupported(int err)
{
    return err == ENOTTY || err == EINVAL;
}

constexpr int64_t MinDrainPauseUs = 200;

int remainingMs(int64_t deadlineMs)
{
    return int(std::clamp<int64_t>(deadlineMs - Clock::nowMs(), 0, 1 << 30));
}

void setLowLatency(int fd)
{
    serial_struct serial{};
    if (ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &serial); // best effort: some drivers refuse it
}

bool setModemLine(int fd, int line, bool on)
{
    const int bits = line;
    if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0)
        return true;
    return notSupported(errno);
}

} // namespace

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::fail(Error e, int err)
{
    error_ = e;
    errno_ = err;
    return false;
}

bool SerialPort::failIo(int err)
{
    return failIo(Error::Io, err);
}

bool SerialPort::failIo(Error e, int err)
{
    return fail(deviceGone(err) ? Error::Vanished : e, err);
}

bool SerialPort::open(const std::string& path, int baud)
{
    close();
    path_ = path;
    error_ = Error::None;
    errno_ = 0;

    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(openError(errno), errno);
    if (!isatty(fd)) {
        ::close(fd);
        return fail(Error::NotATerminal, ENOTTY);
    }
    // TIOCEXCL keeps other users out, but not root; the lock makes a second open fail for everyone
    // who asks the same way (two windows of this program included).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(openError(err), err);
    }
    fd_ = fd;
    setLowLatency(fd_);
    if (!configure(baud)) {
        const Error e = error_;
        const int err = errno_;
        close();
        return fail(e, err);
    }
    return true;
}

void SerialPort::close()
{
    if (fd_ < 0)
        return;
    ioctl(fd_, TIOCNXCL);
    ::close(fd_); // also drops the flock
    fd_ = -1;
}

bool SerialPort::isOpen() const
{
    return fd_ >= 0;
}

const std::string& SerialPort::path() const
{
    return path_;
}

bool SerialPort::configure(int baud)
{
    termios2 tio{};
    if (ioctl(fd_, TCGETS2, &tio) != 0)
        return errno == ENOTTY ? fail(Error::NotATerminal, errno) : failIo(Error::Config, errno);

    // Raw bytes both ways: no line editing, no translation, no signals, no software or hardware
    // flow control; a read returns whatever has arrived.
    tio.c_iflag &=
        ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (ioctl(fd_, TCSETS2, &tio) != 0)
        return failIo(Error::Config, errno);
    return setBaud(baud);
}

bool SerialPort::setBaud(int baud)
{
    if (fd_ < 0)
        return fail(Error::Closed, EBADF);
    if (baud <= 0)
        return fail(Error::Config, EINVAL);
    termios2 tio{};
    if (ioctl(fd_, TCGETS2, &tio) != 0)
        return failIo(Error::Config, errno);
    // BOTHER takes the rate as a number, so 10400 and 200 need no table; input follows output.
    tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = speed_t(baud);
    tio.c_ospeed = speed_t(baud);
    if (ioctl(fd_, TCSETS2, &tio) != 0)
        return failIo(Error::Config, errno);
    baud_ = baud;
    return true;
}

int SerialPort::baud() const
{
    termios2 tio{};
    if (fd_ < 0 || ioctl(fd_, TCGETS2, &tio) != 0)
        return 0;
    return int(tio.c_ospeed);
}

// Waits for events until the deadline; revents is 0 on time-out. A poll failure is an I/O error.
bool SerialPort::waitFor(short events, int64_t deadlineMs, short& revents)
{
    for (;;) {
        pollfd p{fd_, events, 0};
        const int r = poll(&p, 1, remainingMs(deadlineMs));
        if (r >= 0) {
            revents = r == 0 ? 0 : p.revents;
            return true;
        }
        if (errno != EINTR)
            return failIo(errno);
    }
}

int SerialPort::read(uint8_t* buf, int n, int timeoutMs)
{
    if (fd_ < 0) {
        fail(Error::Closed, EBADF);
        return -1;
    }
    if (n <= 0)
        return 0;
    // With no time to wait the read alone tells whether anything is there (the port is non-blocking):
    // on a busy line this halves the calls. Nothing or an error goes on to the poll, which tells a quiet
    // line from a device that is gone.
    if (timeoutMs <= 0) {
        const ssize_t r = ::read(fd_, buf, size_t(n));
        if (r > 0)
            return int(r);
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;
    }
    const int64_t deadline = Clock::nowMs() + std::max(timeoutMs, 0);
    for (;;) {
        short revents = 0;
        if (!waitFor(POLLIN, deadline, revents))
            return -1;
        if (revents == 0)
            return 0;
        const bool gone = revents & (POLLHUP | POLLERR | POLLNVAL);
        if (revents & POLLIN) {
            const ssize_t r = ::read(fd_, buf, size_t(n));
            if (r > 0)
                return int(r);
            if (r < 0 && !retryable(errno)) {
                failIo(errno);
                return -1;
            }
        }
        // A hung-up tty reports readable and then reads nothing: the device is gone.
        if (gone) {
            fail(Error::Vanished, EIO);
            return -1;
        }
        // Readable but nothing came: never spin past the deadline, where poll would answer at once.
        if (Clock::nowMs() >= deadline)
            return 0;
    }
}

int SerialPort::readAll(uint8_t* buf, int n, int timeoutMs)
{
    const int64_t deadline = Clock::nowMs() + std::max(timeoutMs, 0);
    int got = 0;
    while (got < n) {
        const int r = read(buf + got, n - got, remainingMs(deadline));
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

int SerialPort::write(const uint8_t* buf, int n, int timeoutMs)
{
    if (fd_ < 0) {
        fail(Error::Closed, EBADF);
        return -1;
    }
    const int64_t deadline = Clock::nowMs() + std::max(timeoutMs, 0);
    int sent = 0;
    while (sent < n) {
        short revents = 0;
        if (!waitFor(POLLOUT, deadline, revents))
            return -1;
        if (revents & (POLLHUP | POLLERR | POLLNVAL)) {
            fail(Error::Vanished, EIO);
            return -1;
        }
        if (revents == 0) {
            fail(Error::Timeout, ETIMEDOUT);
            return sent;
        }
        const ssize_t w = ::write(fd_, buf + sent, size_t(n - sent));
        if (w < 0 && !retryable(errno)) {
            failIo(errno);
            return -1;
        }
        if (w > 0)
            sent += int(w);
        else if (Clock::nowMs() >= deadline) {
            fail(Error::Timeout, ETIMEDOUT); // writable by poll, yet refused: do not spin past the deadline
            return sent;
        }
    }
    if (!drain(deadline))
        return error_ == Error::Timeout ? sent : -1;
    return sent;
}

// Waits until the bytes have left the driver. The output queue is watched first so that a stuck
// device ends at the deadline instead of holding the caller in the kernel's drain.
bool SerialPort::drain(int64_t deadlineMs)
{
    for (;;) {
        int pending = 0;
        if (ioctl(fd_, TIOCOUTQ, &pending) != 0) {
            if (notSupported(errno))
                break;
            return failIo(errno);
        }
        if (pending <= 0)
            break;
        if (Clock::nowMs() >= deadlineMs)
            return fail(Error::Timeout, ETIMEDOUT);
        // As long as the bytes still queued take on the line (10 bits each), rather than many short looks.
        const int64_t lineUs = baud_ > 0 ? int64_t{pending} * 10'000'000 / baud_ : 0;
        const int64_t us = std::max(lineUs, MinDrainPauseUs);
        Clock::sleepUntil(std::min(Clock::now() + std::chrono::microseconds(us),
                                   Clock::TimePoint(std::chrono::milliseconds(deadlineMs))));
    }
    while (ioctl(fd_, TCSBRK, 1) != 0) {
        if (errno != EINTR)
            return failIo(errno);
    }
    return true;
}

bool SerialPort::purge()
{
    if (fd_ < 0)
        return fail(Error::Closed, EBADF);
    if (ioctl(fd_, TCFLSH, TCIOFLUSH) != 0)
        return failIo(errno);
    return true;
}

int SerialPort::queued() const
{
    int count = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &count) != 0)
        return -1;
    return count;
}

bool SerialPort::setBreak(bool on)
{
    if (fd_ < 0)
        return fail(Error::Closed, EBADF);
    if (ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) != 0)
        return failIo(errno);
    return true;
}

bool SerialPort::setDtr(bool on)
{
    if (fd_ < 0)
        return fail(Error::Closed, EBADF);
    return setModemLine(fd_, TIOCM_DTR, on) || failIo(errno);
}

bool SerialPort::setRts(bool on)
{
    if (fd_ < 0)
        return fail(Error::Closed, EBADF);
    return setModemLine(fd_, TIOCM_RTS, on) || failIo(errno);
}

SerialPort::Error SerialPort::lastError() const
{
    return error_;
}

std::string SerialPort::errorText() const
{
    const std::string code = errno_ ? " (код ошибки " + std::to_string(errno_) + ")" : std::string();
    switch (error_) {
    case Error::None:
        return {};
    case Error::NotFound:
        return "порт " + path_ + " не найден (устройство не подключено)";
    case Error::Busy:
        return "порт " + path_ + " занят другой программой";
    case Error::NoPermission:
        return "нет прав доступа к " + path_ + " (пользователь не в группе dialout)";
    case Error::NotATerminal:
        return path_ + " не является последовательным портом";
    case Error::Config:
        return "не удалось настроить порт " + path_ + code;
    case Error::Io:
        return "ошибка обмена через порт " + path_ + " (устройство отключено?)" + code;
    case Error::Timeout:
        return "истекло время ожидания порта " + path_;
    case Error::Vanished:
        return "устройство " + path_ + " отключено" + code;
    case Error::Closed:
        return "порт не открыт";
    }
    return {};
}
