// The exchange threads' reads when the thread itself comes late: a reader held up past its deadline by a
// busy machine still takes the bytes that came in time and wait in the driver.
#include "link/ExchangeThread.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// An exchange thread that is never started: the test calls its reads itself.
class Reader : public ExchangeThread
{
  public:
    explicit Reader(TCOMPortFunc& link) : ExchangeThread(link) {}
    using ExchangeThread::readExactly;
    using ExchangeThread::setByteTimeUs;

  protected:
    void run() override {}
};

// The far end of a pseudo-terminal plays the adapter; the link's port is its near end.
class ExchangeReads : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        ASSERT_TRUE(link_.PortHandle.open(::ptsname(master_), 10400));
    }

    void TearDown() override
    {
        link_.PortHandle.close();
        ::close(master_);
    }

    // The bytes are in the port's driver when this returns.
    void arrive(const Bytes& bytes)
    {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        for (int i = 0; i < 5000 && link_.PortHandle.queued() < static_cast<int>(bytes.size()); ++i)
            ::usleep(1000);
        ASSERT_EQ(link_.PortHandle.queued(), static_cast<int>(bytes.size()));
    }

    TCOMPortFunc link_;
    int master_ = -1;
};

// A time-out of 0 is a reader that woke only after its deadline: an echo whose bytes all came is read
// whole, at any byte time.
TEST_F(ExchangeReads, AReaderPastItsDeadlineStillTakesWhatCameInTime)
{
    const Bytes echo{0x00, 0x81, 0x10, 0xF1, 0x81, 0x03};
    for (int byteTimeUs : {0, 962}) {
        SCOPED_TRACE(byteTimeUs);
        Reader reader(link_);
        reader.setByteTimeUs(byteTimeUs);
        ASSERT_NO_FATAL_FAILURE(arrive(echo));
        Bytes buf(echo.size());
        EXPECT_EQ(reader.readExactly(buf.data(), static_cast<int>(buf.size()), 0),
                  static_cast<int>(echo.size()));
        EXPECT_EQ(buf, echo);
    }
}

// What did not come is not waited for past the deadline.
TEST_F(ExchangeReads, AReaderPastItsDeadlineTakesOnlyWhatIsThere)
{
    Reader reader(link_);
    ASSERT_NO_FATAL_FAILURE(arrive({0x00, 0x81}));
    Bytes buf(6);
    EXPECT_EQ(reader.readExactly(buf.data(), static_cast<int>(buf.size()), 0), 2);
    EXPECT_EQ(buf[1], 0x81);
}

} // namespace
