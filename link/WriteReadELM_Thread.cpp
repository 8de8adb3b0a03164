/*
 * Handles ELM327 requests one after another on the thread's own loop. Each request goes out as
 * text, the reply gathers in reply_ until the prompt, its error word is classified, and the result
 * is stored in the link's frame under the answer lock. In a session a good reply is rebuilt into a
 * binary frame and the exchange is logged; outside one the raw text is stored. Failed writes and
 * reads still reach endExchange and raise its event, while a stop leaves without it.
 */
#include "link/WriteReadELM_Thread.h"

#include "link/AnswerFrame.h"
#include "link/ElmReply.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int MaxReads = 6;
constexpr int ReadSize = 500;
constexpr int FirstByteWaitMs = 1000;
constexpr int GapMs = 5; // the adapter's bytes of one burst come closer than this
constexpr char Prompt = '>';

} // namespace

WriteReadELM_Thread::WriteReadELM_Thread(TCOMPortFunc& link) : ExchangeThread(link) {}

WriteReadELM_Thread::~WriteReadELM_Thread()
{
    // The thread must end here, while this object's run() and reply_ still exist; in the base
    // destructor both would already be gone.
    stopAndJoin();
}

void WriteReadELM_Thread::run()
{
    link_.NoDataCount = 0;
    link_.ElmError = 0;
    while (waitRequest()) {
        exchange();
        if (terminated())
            return;
    }
}

std::string_view WriteReadELM_Thread::replyText() const
{
    return {reply_.data(), static_cast<size_t>(replyLength_)};
}

void WriteReadELM_Thread::exchange()
{
    markStart();
    if (!writeRequest()) {
        reportFailedWrite();
        failExchange();
        return;
    }
    mark(1);
    handOverLastAnswer();
    link_.AnswerReceived = 0;
    link_.EchoOk = 1; // an ELM327 gives no echo
    replyLength_ = 0;

    // A failed reply goes on to be stored and announced like a complete one; only a stop skips
    // both.
    if (collectReply() == Reply::Stopped || terminated())
        return;
    mark(4);
    // Read once, so that storing, logging and the event raised at the end agree even if
    // SessionActive changes meanwhile.
    const bool session = link_.SessionActive == 1;
    {
        // The lock covers storing and logging together and is released before endExchange raises
        // its event.
        const auto lock = lockAnswerFrame();
        store(session);
        if (session)
            logExchange();
    }
    endExchange(session);
}

// Up to six reads, each ended by the prompt or by a pause in the adapter's output.
WriteReadELM_Thread::Reply WriteReadELM_Thread::collectReply()
{
    uint8_t chunk[ReadSize];
    for (int read = 0; read < MaxReads; ++read) {
        // Never reads past reply_: with 1800 bytes held, 200 are asked for instead of 500. A full
        // buffer without a prompt counts as a read error.
        const int room = std::min(ReadSize, ReplySize - replyLength_);
        const int got = room > 0 ? readChunk(chunk, room) : -1;
        mark(2);
        if (got == Stopped)
            return Reply::Stopped;
        if (got == 0) {
            failReply(LinkTexts::kLogNoAnswer);
            return Reply::Failed;
        }
        if (got < 0) {
            failReply(LinkTexts::kLogReadError);
            return Reply::Failed;
        }
        mark(3);
        link_.AnswerReceived = 1;
        linkWorked();
        std::memcpy(reply_.data() + replyLength_, chunk, static_cast<size_t>(got));
        replyLength_ += got;
        // The whole text so far is searched and classified, since an error word may be split
        // between two reads.
        if (replyText().find(Prompt) != std::string_view::npos) {
            link_.ElmError = ElmReply::classify(replyText());
            // In a session logExchange does the counting, so a reply is not counted twice. Other
            // error words leave the count as it is here.
            if (link_.SessionActive != 1) {
                if (link_.ElmError == ElmReply::elmNoData)
                    ++link_.NoDataCount;
                else if (link_.ElmError == ElmReply::elmOk)
                    link_.NoDataCount = 0;
            }
            return Reply::Complete;
        }
    }
    failReply(LinkTexts::kLogAdapterSilent);
    return Reply::Failed;
}

int WriteReadELM_Thread::readChunk(uint8_t* buf, int room)
{
    // The adapter's reply is complete with its prompt.
    const auto prompted = [](const uint8_t* bytes, int got) {
        return std::memchr(bytes, Prompt, static_cast<size_t>(got)) != nullptr;
    };
    return readAnswer(buf, 0, room, FirstByteWaitMs, GapMs, prompted);
}

void WriteReadELM_Thread::failReply(std::string_view logText)
{
    LinkLog::text(logText);
    link_.AnswerValid = 0;
    raise(EventHub::ExchangeOverEvent);
    link_.AnswerReceived = 0;
}

void WriteReadELM_Thread::store(bool session)
{
    link_.LastTxFrame = link_.TxFrame;
    link_.RxFrame.fill(0);
    link_.RxCount = 0;
    Hub().HandOver.stored();
    // AT replies and failed reads keep their text in RxFrame, but AnswerValid 0 marks it as no
    // unit answer.
    if (!session || link_.AnswerReceived != 1) {
        link_.AnswerValid = 0;
        storeText();
        return;
    }
    // An error word in a session is stored as text and still gets AnswerValid 1, so readers must
    // check ElmError before taking RxFrame as a frame.
    if (link_.ElmError != ElmReply::elmOk) {
        storeText();
    } else {
        const int length = ElmReply::rebuild(replyText(), link_.ElmTarget, link_.ElmCanMode != 0,
                                             link_.RxFrame.data(), TCOMPortFunc::FrameSize);
        if (length < 0) {
            // More than one frame can carry: nothing is answered.
            failReply(LinkTexts::kLogReadError);
            return;
        }
        link_.RxCount = length;
    }
    handBack();
    link_.AnswerValid = 1;
}

void WriteReadELM_Thread::storeText()
{
    // One byte is left over, so the text stays zero-terminated in the frame that store() has just
    // cleared.
    const int length = std::min(replyLength_, TCOMPortFunc::FrameSize - 1);
    std::memcpy(link_.RxFrame.data(), reply_.data(), static_cast<size_t>(length));
    link_.RxCount = length;
}

void WriteReadELM_Thread::logExchange()
{
    std::array<uint8_t, TCOMPortFunc::FrameSize> request{};
    const auto* text = reinterpret_cast<const char*>(link_.LastTxFrame.data());
    const std::string_view line(text, strnlen(text, TCOMPortFunc::FrameSize));
    const int m =
        std::min(TCOMPortFunc::HexToBytesCount(line, request.data() + 3, TCOMPortFunc::BodySize + 1),
                 TCOMPortFunc::BodySize);
    // The text line carries no header, so one is built for the log: two request bytes for unit
    // 0x10 are logged behind 82 10 F1, five bytes in all.
    request[0] = static_cast<uint8_t>(0x80 + m);
    request[1] = link_.ElmTarget;
    request[2] = 0xF1;
    Hub().LogFile.writeLine(LinkLog::requestLine(request.data(), m + 3));
    const bool frame = link_.AnswerValid == 1 && link_.ElmError == ElmReply::elmOk;
    if (link_.ElmError != ElmReply::elmOk)
        Hub().LogFile.writeLine(LinkLog::answerTextLine(replyText()));
    else
        Hub().LogFile.writeLine(LinkLog::answerLine(link_.RxFrame.data(), link_.RxCount));
    // Every reply without an answer byte counts as no data, error words included.
    if (frame && link_.RxFrame[3] > 0)
        link_.NoDataCount = 0;
    else
        ++link_.NoDataCount;
}

// A failed write leaves no answer behind and still ends the exchange.
void WriteReadELM_Thread::failExchange()
{
    handOverLastAnswer();
    clearAnswer();
    link_.AnswerValid = 0;
    raise(EventHub::ExchangeOverEvent);
    endExchange(link_.SessionActive == 1);
}

void WriteReadELM_Thread::endExchange(bool session)
{
    // The event depends on the mode: a session's end raises AnswerReadyEvent, an AT step's end
    // raises ElmReplyEvent.
    raise(session ? EventHub::AnswerReadyEvent : EventHub::ElmReplyEvent);
    mark(5);
    if (Live().LogTiming)
        Hub().LogFile.writeLine(LinkLog::timingLine(marks(), idleCount_ * GapMs));
    finishExchange();
}
