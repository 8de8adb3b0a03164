// The research window takes a unit address, a request and a step position as typed, sends the request
// and shows the frames that went and came. Properties: a job is taken only with a non-zero address, a
// request of at most the body's length and a step position inside it; the log lines never show more
// bytes than were sent or received, whatever the frame's header claims.
#include "fuzz/ByteReader.h"
#include "fuzz/Check.h"
#include "link/ResearchInput.h"
#include "link/TCOMPortFunc.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string text(ByteReader& in, size_t limit)
{
    const std::vector<uint8_t> b = in.bytes(in.length(limit));
    return std::string(b.begin(), b.end());
}

int characters(const std::string& s)
{
    int n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

// Input: address, request and step texts (each a two-byte length and the text), then the frame received:
// its count (two bytes) and bytes, in the link's answer buffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    const std::string address = text(in, 8);
    const std::string request = text(in, 120);
    const std::string step = text(in, 8);

    ResearchJob job;
    const auto error = ResearchInput::read(address, request, step, job);
    if (error == ResearchInput::Error::None) {
        FUZZ_CHECK(job.address != 0);
        FUZZ_CHECK(job.length >= 0 && job.length <= TCOMPortFunc::BodySize);
        FUZZ_CHECK(job.length == characters(request) / 2);
        FUZZ_CHECK(job.stepPosition >= 0 && job.stepPosition <= TCOMPortFunc::BodySize);
        FUZZ_CHECK(step.empty() || job.stepPosition >= 1);
    } else {
        FUZZ_CHECK(!ResearchInput::errorText(error).empty());
        if (error == ResearchInput::Error::TooLong)
            FUZZ_CHECK(characters(request) / 2 > TCOMPortFunc::BodySize);
    }

    std::array<uint8_t, TCOMPortFunc::FrameSize> frame{};
    const int received = int(in.length(TCOMPortFunc::FrameSize));
    const std::vector<uint8_t> bytes = in.bytes(size_t(received));
    std::copy(bytes.begin(), bytes.end(), frame.begin());
    const size_t answerHead = ResearchInput::answerLine(frame.data(), 0).size();
    FUZZ_CHECK(ResearchInput::answerLine(frame.data(), received).size() <= answerHead + 3 * size_t(received));
    const size_t requestHead = ResearchInput::requestLine(frame.data(), 0).size();
    FUZZ_CHECK(ResearchInput::requestLine(frame.data(), received).size() <=
               requestHead + 3 * size_t(received));
    FUZZ_CHECK(!ResearchInput::addressText(job.address).empty());
    return 0;
}
