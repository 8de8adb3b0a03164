// ELM327 replies that no simulator fault produces: a reply that never brings the prompt and replies
// longer than any frame. A bare pseudo-terminal plays the adapter.
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "tests/support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The tests work on the program-wide COMPortFunc, Live() and Hub() objects. SetUp therefore enters
// the adapter settings and the session state by hand, and TearDown puts them back for tests that
// run later in the same process.
class ElmBoundsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.valid());
        Hub().Events.resetAll();
        ASSERT_TRUE(Hub().LogFile.create(Hub().ProgramDir + "LOG/test.log"));
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        const std::string slave = ptsname(master_);
        // This descriptor stays open for the whole test, so the master sees no hang-up while the
        // program has the port closed.
        hold_ = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        termios tio{};
        tcgetattr(hold_, &tio);
        // Outside raw mode the terminal would echo the replies to the master, turn carriage
        // returns into line feeds and hold back text until a line ends.
        cfmakeraw(&tio);
        tcsetattr(hold_, TCSANOW, &tio);
        // The program opens a link of this test's own: the terminal's number is another's once it is closed.
        link_ = folder_.filePath(QStringLiteral("ttyELM")).toStdString();
        ASSERT_EQ(::symlink(slave.c_str(), link_.c_str()), 0);
        ASSERT_TRUE(folder_.mapPort(2, link_));
        Live().KLineAdapter = false;
        Live().ElmPortIndex = 2;
        COMPortFunc.OpenPort();
        ASSERT_TRUE(COMPortFunc.PortOpen()) << COMPortFunc.PortStatus();
        // Setting the session by hand lets a request go out without the adapter's set-up commands,
        // which this peer could not answer.
        COMPortFunc.SessionActive = 1;
        COMPortFunc.AnswerValid = 0;
        COMPortFunc.ElmTarget = 0x10;
    }
    void TearDown() override
    {
        COMPortFunc.ClosePort();
        Live().KLineAdapter = true;
        Live().ElmPortIndex = 0;
        COMPortFunc.SessionActive = 0;
        Hub().LogFile.close();
        ::unlink(link_.c_str());
        ::close(hold_);
        ::close(master_);
    }

    // Waits for the request line, then writes each chunk after a pause.
    void answerWith(std::vector<std::string> chunks, int pauseMs)
    {
        peer_ = std::jthread([this, chunks = std::move(chunks), pauseMs] {
            pollfd p{master_, POLLIN, 0};
            // Gives up after two seconds without a request, so that the join in request() cannot
            // hang.
            if (poll(&p, 1, 2000) <= 0)
                return;
            char line[64];
            [[maybe_unused]] const ssize_t got = ::read(master_, line, sizeof line);
            for (const std::string& chunk : chunks) {
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                [[maybe_unused]] const ssize_t put = ::write(master_, chunk.data(), chunk.size());
            }
        });
    }

    // One session request, as a polling thread makes it.
    void request()
    {
        COMPortFunc.RequestBody.fill(0);
        COMPortFunc.RequestBody[0] = 0x21;
        COMPortFunc.RequestBody[1] = 0x01;
        ASSERT_TRUE(COMPortFunc.BuildRequest(0x10, 0, 2));
        EXPECT_EQ(COMPortFunc.WaitAnswer(EventHub::AnswerReadyEvent), EventHub::Wait::Signalled);
        EXPECT_EQ(COMPortFunc.EndSetupExchange(), EventHub::Wait::Signalled);
        // The thread uses master_, so it has to end before TearDown closes that descriptor.
        peer_.join();
    }

    std::string logText() const { return folder_.read("LOG/test.log"); }

    ProgramFolder folder_;
    int master_ = -1;
    int hold_ = -1;
    std::string link_;
    std::jthread peer_;
};

TEST_F(ElmBoundsTest, ReplyWithoutPromptEndsAfterSixReads)
{
    // No chunk holds the '>' prompt. At 40 ms apart the chunks tend to arrive in separate reads,
    // and there are more of them than the reads allowed.
    answerWith(std::vector<std::string>(8, "41 0C "), 40);
    request();
    EXPECT_EQ(COMPortFunc.AnswerValid, 0);
    EXPECT_EQ(COMPortFunc.AnswerReceived, 0);
    EXPECT_NE(logText().find(std::string(LinkTexts::kLogAdapterSilent)), std::string::npos) << logText();
}

TEST_F(ElmBoundsTest, ReplyLongerThanItsRoomIsUnanswered)
{
    std::string flood;
    // Ends at exactly 2100 characters, 700 groups of three, again without a prompt.
    while (flood.size() < 2100)
        flood += "41 ";
    answerWith({flood}, 0);
    request();
    EXPECT_EQ(COMPortFunc.AnswerValid, 0);
    EXPECT_EQ(COMPortFunc.AnswerReceived, 0);
    EXPECT_NE(logText().find(std::string(LinkTexts::kLogReadError)), std::string::npos);
}

TEST_F(ElmBoundsTest, ReplyOfMoreThanOneFrameIsUnanswered)
{
    std::string reply;
    // 300 bytes are more than a length byte can count, but their 900 characters stay well below
    // the flood of the test before. The prompt is sent too, so the reply is complete and fails for
    // its size alone.
    for (int i = 0; i < 300; ++i)
        reply += "AB ";
    answerWith({reply + "\r\r>"}, 0);
    request();
    EXPECT_EQ(COMPortFunc.AnswerValid, 0);
    EXPECT_EQ(COMPortFunc.AnswerReceived, 0);
    EXPECT_EQ(COMPortFunc.RxFrame[0], 0);
    EXPECT_EQ(COMPortFunc.NoDataCount, 1);
}

TEST_F(ElmBoundsTest, FullFrameFits)
{
    std::string reply;
    // 255 is the largest payload the length byte at index 3 can state. The payload fills indices 4
    // to 258, so 4 + 254 is its last byte and index 259 must still be zero.
    for (int i = 0; i < 255; ++i)
        reply += "AB ";
    answerWith({reply + "\r\r>"}, 0);
    request();
    EXPECT_EQ(COMPortFunc.AnswerValid, 1);
    EXPECT_EQ(COMPortFunc.RxFrame[3], 255);
    EXPECT_EQ(COMPortFunc.RxFrame[4 + 254], 0xAB);
    EXPECT_EQ(COMPortFunc.RxFrame[4 + 255], 0);
}

} // namespace
