// Windows-1251 text comes from units (identification and passport fields) and from tolerance files;
// UTF-8 text goes back into those files. Properties: any bytes give well-formed UTF-8, which converts back
// to the same bytes (a byte without a character comes back as '?'); any UTF-8 input, broken or not,
// converts without fault to at most one byte per input byte.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "platform/Cp1251.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = Cp1251::toUtf8(bytes);
    FUZZ_CHECK(isUtf8(utf8));
    std::string expected(bytes);
    for (char& c : expected)
        if (Cp1251::toUtf8(std::string_view(&c, 1)) == "\xEF\xBF\xBD")
            c = '?';
    FUZZ_CHECK(Cp1251::fromUtf8(utf8) == expected);

    FUZZ_CHECK(Cp1251::fromUtf8(bytes).size() <= size);
    return 0;
}
