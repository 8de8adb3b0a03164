// INI/comports.cfg is a hand-edited text file. Properties: loading never fails, every port resolves to
// nothing or to an absolute path on one line, and every line yields at most one message.
#include "fuzz/Check.h"
#include "fuzz/MemoryFile.h"
#include "platform/PortMap.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MemoryFile file(data, size);
    PortMap map;
    map.load(file.path());

    for (int index = -1; index <= PortMap::MaxIndex + 1; ++index) {
        const std::string device = map.device(index);
        if (index < 1 || index > PortMap::MaxIndex)
            FUZZ_CHECK(device.empty());
        FUZZ_CHECK(device.empty() || device.front() == '/');
        FUZZ_CHECK(device.find('\n') == std::string::npos);
        FUZZ_CHECK(device.find('#') == std::string::npos);
    }
    const auto lines = size_t(std::count(data, data + size, uint8_t('\n'))) + 1;
    FUZZ_CHECK(map.messages().size() <= lines);
    return 0;
}
