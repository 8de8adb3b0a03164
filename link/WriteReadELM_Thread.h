#pragma once

#include "link/ExchangeThread.h"

#include <array>
#include <string_view>

// The ELM327 exchange thread: one runs while a port is open for an ELM327. Per request it writes the
// text line, collects the reply up to the prompt ">", reads its error word and, in a session, rebuilds
// the reply into the common answer frame; outside a session it leaves the reply text for the AT step.
class WriteReadELM_Thread : public ExchangeThread
{
  public:
    static constexpr int ReplySize = 2000; // a 255-byte answer with blanks, status lines and prompt

    explicit WriteReadELM_Thread(TCOMPortFunc& link);
    ~WriteReadELM_Thread() override;

  private:
    enum class Reply { Complete, Failed, Stopped };

    void run() override;
    void exchange();
    Reply collectReply();
    int readChunk(uint8_t* buf, int room);
    void failReply(std::string_view logText);
    void store(bool session);
    void storeText();
    void logExchange();
    void failExchange();
    void endExchange(bool session);
    std::string_view replyText() const;

    std::array<char, ReplySize> reply_{};
    int replyLength_ = 0;
};
