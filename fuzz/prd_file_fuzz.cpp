// Tolerance files (.prd) come from anywhere the user picks. Properties: reading never fails, and a file
// it accepts has one flag 0 or 1 per row, seven UTF-8 cells whose limits are no-limit texts or numbers
// in float range; what is written from it reads back to the same rows, flags and limits, and writing
// that again gives the same bytes. (Names may change on the way: the writer blanks control characters
// and an empty name reads back as the one-blank text; a load does not use them.)
#include "decode/ToleranceFile.h"
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ToleranceFile::ParseResult read = ToleranceFile::parse(bytes);
    if (!read.ok()) {
        FUZZ_CHECK(read.Line >= 0);
        return 0;
    }
    for (const ToleranceFile::Row& row : read.File.Rows) {
        FUZZ_CHECK(row.Flag == 0 || row.Flag == 1);
        for (size_t c = 0; c < row.Fields.size(); ++c) {
            FUZZ_CHECK(isUtf8(row.Fields[c]));
            if (c > 0)
                FUZZ_CHECK(ToleranceFile::limitValue(row.Fields[c]).has_value());
        }
    }
    const std::string written = ToleranceFile::write(read.File);
    const ToleranceFile::ParseResult again = ToleranceFile::parse(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.File.UnitCode == read.File.UnitCode && again.File.Rows.size() == read.File.Rows.size());
    for (size_t r = 0; r < read.File.Rows.size(); ++r) {
        const ToleranceFile::Row& a = read.File.Rows[r];
        const ToleranceFile::Row& b = again.File.Rows[r];
        FUZZ_CHECK(a.Flag == b.Flag);
        for (size_t c = 1; c < a.Fields.size(); ++c) {
            const float x = *ToleranceFile::limitValue(a.Fields[c]);
            const float y = *ToleranceFile::limitValue(b.Fields[c]);
            FUZZ_CHECK(x == y || (x != x && y != y));
        }
    }
    const std::string rewritten = ToleranceFile::write(again.File);
    FUZZ_CHECK(ToleranceFile::write(ToleranceFile::parse(rewritten).File) == rewritten);
    return 0;
}
