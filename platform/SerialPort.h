#pragma once

#include <cstdint>
#include <string>

// A serial device opened raw (8N1, no flow control) for one owner at a time.
// Every call returns at once or within its time-out; failures leave a readable error.
//
// Threads: one thread at a time reads, writes and configures the port. Another thread may call close()
// only after that thread has been joined; close() does not wake a read in progress (reads end at their
// own time-out anyway). A device that vanishes (unplugged adapter, closed pseudo-terminal master) makes
// every call fail at once with Error::Vanished: that handle will not work again, the path must be opened
// anew.
class SerialPort
{
  public:
    enum class Error {
        None,
        NotFound,
        Busy,
        NoPermission,
        NotATerminal,
        Config,
        Io,
        Timeout,
        Closed,
        Vanished
    };

    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device exclusively (TIOCEXCL) and sets raw 8N1 at the given baud (any value, via BOTHER).
    bool open(const std::string& path, int baud);
    // Releases the exclusive lock and closes; harmless when closed.
    void close();
    bool isOpen() const;
    const std::string& path() const;

    bool setBaud(int baud);
    // The baud rate the driver reports now (0 when closed or unknown).
    int baud() const;

    // Reads up to n bytes, waiting at most timeoutMs for the first one; returns the count (0 on time-out), -1
    // on error.
    int read(uint8_t* buf, int n, int timeoutMs);
    // Reads exactly n bytes unless timeoutMs passes first; returns the count read, -1 on error.
    int readAll(uint8_t* buf, int n, int timeoutMs);
    // Writes n bytes within timeoutMs and waits until they left the driver (tcdrain); returns the count, -1
    // on error.
    int write(const uint8_t* buf, int n, int timeoutMs);

    bool purge();       // drops both driver queues
    int queued() const; // bytes waiting to be read, -1 on error
    bool setBreak(bool on);
    bool setDtr(bool on); // ENOTTY/EINVAL (pseudo-terminals) count as success
    bool setRts(bool on);

    Error lastError() const;
    bool vanished() const { return error_ == Error::Vanished; }
    // A sentence for the user, e.g. "нет прав доступа к /dev/ttyUSB0 (пользователь не в группе dialout)".
    std::string errorText() const;

  private:
    int fd_ = -1;
    int baud_ = 0;
    std::string path_;
    Error error_ = Error::None;
    int errno_ = 0;

    bool fail(Error e, int err);
    // Vanished for the errors of a device that is gone, else Io (or e).
    bool failIo(int err);
    bool failIo(Error e, int err);
    bool configure(int baud);
    bool waitFor(short events, int64_t deadlineMs, short& revents);
    bool drain(int64_t deadlineMs);
};
