// Answers received during the vehicle survey, from any of the units it asks, one after another (the
// engine caption of an earlier answer decides how a later one is read). Properties: only the received
// bytes are read (each frame lives in a heap buffer of exactly its size), every text written is
// well-formed UTF-8, and an answer gives the same writes from the same state.
#include "catalogue/SurveyParser.h"
#include "fuzz/ByteReader.h"
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"

#include <cstdint>
#include <vector>

namespace {

bool sameWrites(const SurveyAnswerWrites& a, const SurveyAnswerWrites& b)
{
    return a.labels == b.labels && a.buttons == b.buttons && a.status == b.status &&
           a.absGazVariant == b.absGazVariant && a.connected == b.connected;
}

} // namespace

// Input: answers, each as the address asked, the frame's length (two bytes) and its bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    SurveyParseState state;
    while (in.remaining() > 0) {
        const uint8_t probed = in.byte();
        const std::vector<uint8_t> frame = in.bytes(in.length(300));

        SurveyParseState twin = state;
        const SurveyAnswerWrites writes = ParseSurveyAnswer(frame, probed, state);
        FUZZ_CHECK(sameWrites(writes, ParseSurveyAnswer(frame, probed, twin)));
        FUZZ_CHECK(state.engineCaption == twin.engineCaption);
        FUZZ_CHECK(isUtf8(state.engineCaption));
        for (const auto& [label, text] : writes.labels)
            FUZZ_CHECK(isUtf8(text));
        if (writes.status)
            FUZZ_CHECK(isUtf8(*writes.status));

        if (frame.size() > 3) {
            const std::vector<uint8_t> payload(frame.begin() + 3, frame.end());
            if (const auto caption = EngineSoftwareCaption(payload))
                FUZZ_CHECK(isUtf8(*caption));
            FUZZ_CHECK(isUtf8(CanEngineSoftwareCaption(payload)));
        }
    }
    return 0;
}
