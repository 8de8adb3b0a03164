// option.cfg is read at every start and may be short, long or garbage. Properties: the read succeeds,
// every value lands in its control's range, and the image of what was read reads back unchanged.
#include "fuzz/Check.h"
#include "fuzz/MemoryFile.h"
#include "link/OptionFile.h"

#include <cstdint>

namespace {

OptionFile::ReadResult readImage(const uint8_t* data, size_t size, OptionValues& values)
{
    const MemoryFile file(data, size);
    return OptionFile::read(file.path(), values);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OptionValues values;
    FUZZ_CHECK(readImage(data, size, values) == OptionFile::ReadResult::Ok);

    OptionValues clamped = values;
    OptionFile::clamp(clamped);
    FUZZ_CHECK(OptionFile::image(clamped) == OptionFile::image(values));

    const auto image = OptionFile::image(values);
    OptionValues again;
    FUZZ_CHECK(readImage(image.data(), image.size(), again) == OptionFile::ReadResult::Ok);
    FUZZ_CHECK(OptionFile::image(again) == image);
    return 0;
}
