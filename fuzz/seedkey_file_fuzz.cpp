// INI/seedkey.cfg is the user's file of access codes and key algorithms. Properties: reading never
// fails; only well-formed lines for units 31 and 32 with a known algorithm count; reading the file and
// reading its text agree; an access code goes on the wire as its 16 digits say.
#include "decode/SeedKey.h"
#include "fuzz/Check.h"
#include "fuzz/MemoryFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = SeedKey::parseFile(text);
    FUZZ_CHECK(entries.size() <= 2);
    for (const auto& [code, entry] : entries) {
        FUZZ_CHECK(code == entry.unitCode && (code == 31 || code == 32));
        FUZZ_CHECK(SeedKey::knownAlgorithm(entry.algorithm));
        uint8_t wire[8];
        SeedKey::accessCodeBytes(entry.accessCode, wire);
        uint64_t back = 0;
        for (uint8_t b : wire)
            back = back << 8 | b;
        FUZZ_CHECK(back == entry.accessCode);
        const auto key = SeedKey::computeKey(entry.algorithm, entry.accessCode, 0x12345678u);
        FUZZ_CHECK(key && key == SeedKey::computeKey(entry.algorithm, entry.accessCode, 0x12345678u));
    }

    const MemoryFile file(data, size);
    const auto loaded = SeedKey::loadFile(file.path());
    FUZZ_CHECK(loaded.size() == entries.size());
    for (const auto& [code, entry] : entries) {
        const auto it = loaded.find(code);
        FUZZ_CHECK(it != loaded.end() && it->second.accessCode == entry.accessCode &&
                   it->second.algorithm == entry.algorithm);
    }
    return 0;
}
