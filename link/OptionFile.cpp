/*
 * Converts between OptionValues and the 69-byte image through one table of fields, so that
 * reading, writing and range checks agree on order and widths. read() lays the file's bytes over
 * the caller's values and then clamps them; write() builds the image from the values as given,
 * without clamping, and hands it to an atomic writer. Both note in a shared flag whether the file
 * could be opened or created, and available() reports that flag.
 */
#include "link/OptionFile.h"

#include "link/FileErrorText.h"
#include "link/MainHub.h"
#include "platform/AtomicFileWriter.h"
#include "platform/RegularFile.h"

#include <QString>

#include <atomic>
#include <optional>

namespace {

// One field of the file: where it lives in the copy, how wide it is on disk, the range of its
// control and the value it takes when the file holds something outside that range.
struct Field
{
    // Just one of wide and narrow is set, and the helpers below choose the member by testing wide.
    // size must match it: 4 for wide, 1 for narrow.
    int32_t OptionValues::*wide; // null for the one-byte field
    uint8_t OptionValues::*narrow;
    int size;
    int32_t lowest;
    int32_t highest;
    int32_t fallback;
};

constexpr Field wide(int32_t OptionValues::*m, int32_t lo, int32_t hi, int32_t def)
{
    return {m, nullptr, 4, lo, hi, def};
}

// In file order.
constexpr std::array<Field, 18> Fields{{
    wide(&OptionValues::KLinePortIndex, 0, 99, 0),
    wide(&OptionValues::KLineBaudIndex, 0, 0, 0),
    wide(&OptionValues::InitCycle, 0, 10, 1),
    wide(&OptionValues::RequestInterval, 100, 1000, 200),
    wide(&OptionValues::P3Interval, 55, 1000, 55),
    wide(&OptionValues::TiniMs, 1, 100, 25),
    wide(&OptionValues::UseDtr, 0, 1, 0),
    wide(&OptionValues::UseRts, 0, 1, 0),
    wide(&OptionValues::InitMethod1, 0, 1, 1),
    wide(&OptionValues::ConnectAttempts, 1, 100, 3),
    wide(&OptionValues::AdapterKind, akElm327, akKLine, akKLine),
    wide(&OptionValues::ElmPortIndex, 0, 99, 0),
    wide(&OptionValues::ElmBaudIndex, 0, 3, 1),
    {nullptr, &OptionValues::ToleranceIndication, 1, 0, 1, 0},
    wide(&OptionValues::LastTreeIndex, 0, 69, OptionFile::NoTreeNode),
    wide(&OptionValues::GraphPoints, 300, 6000, 300),
    wide(&OptionValues::AutoStart, 0, 1, 1),
    wide(&OptionValues::KLineTestMethod, 0, 1, 0),
}};

// Starts true, so the file counts as available until a read or a create() fails.
std::atomic<bool> fileAvailable{true};

// The raw bits for storage: a negative value keeps its two's complement pattern, so NoTreeNode
// (-1) becomes 0xFFFFFFFF and is stored as four FF bytes.
uint32_t fieldBits(const OptionValues& v, const Field& f)
{
    return f.wide ? static_cast<uint32_t>(v.*f.wide) : v.*f.narrow;
}

// Signed, unlike fieldBits(), so that -1 compares below a lowest of 0.
int32_t fieldValue(const OptionValues& v, const Field& f)
{
    return f.wide ? v.*f.wide : static_cast<int32_t>(v.*f.narrow);
}

void setField(OptionValues& v, const Field& f, uint32_t bits)
{
    if (f.wide)
        v.*f.wide = static_cast<int32_t>(bits);
    else
        v.*f.narrow = static_cast<uint8_t>(bits);
}

// Fields past `length` keep their values; a field cut by it takes the bytes there in its low bytes.
void decode(const uint8_t* bytes, std::size_t length, OptionValues& values)
{
    std::size_t offset = 0;
    for (const Field& f : Fields) {
        if (offset >= length)
            break;
        // Starting from the present value is what keeps the upper bytes of a cut field: with 200
        // (C8 00 00 00) held and a single byte 2C left in the file, the result is 44.
        uint32_t bits = fieldBits(values, f);
        for (int i = 0; i < f.size && offset < length; ++i, ++offset) {
            // Clears only the byte about to be replaced; without this the old and new bits would
            // be merged.
            bits &= ~(0xFFu << (8 * i));
            bits |= static_cast<uint32_t>(bytes[offset]) << (8 * i);
        }
        setField(values, f, bits);
    }
}

} // namespace

std::array<uint8_t, OptionFile::Size> OptionFile::image(const OptionValues& values)
{
    // The loop below does not check offset, so the sizes in Fields must add up to Size: 17 * 4 + 1
    // = 69. A field added to the table needs a new Size.
    std::array<uint8_t, Size> bytes{};
    std::size_t offset = 0;
    for (const Field& f : Fields) {
        const uint32_t bits = fieldBits(values, f);
        // Low byte first whatever the host's byte order: 300 (0x12C) is stored as 2C 01 00 00.
        for (int i = 0; i < f.size; ++i)
            bytes[offset++] = static_cast<uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

void OptionFile::clamp(OptionValues& values)
{
    for (const Field& f : Fields) {
        const int32_t v = fieldValue(values, f);
        // Both bounds are allowed values. A fallback may itself lie outside them, as NoTreeNode
        // does, and clamping it again just gives the same value.
        if (v < f.lowest || v > f.highest)
            setField(values, f, static_cast<uint32_t>(f.fallback));
    }
}

OptionFile::ReadResult OptionFile::read(const std::string& path, OptionValues& values)
{
    RegularFile file(path);
    const std::optional<std::string> bytes = file.read(Size);
    // Set before the failure returns below, so each outcome of a read updates it.
    fileAvailable = bytes.has_value();
    if (!bytes) {
        switch (file.status()) {
        case RegularFile::Status::Missing:
            return ReadResult::Missing;
        case RegularFile::Status::Folder:
            return ReadResult::Folder;
        case RegularFile::Status::NotRegular:
            return ReadResult::NotRegular;
        default:
            return ReadResult::Unreadable;
        }
    }
    decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), values);
    clamp(values);
    return ReadResult::Ok;
}

bool OptionFile::write(const std::string& path, const OptionValues& values, std::string* error)
{
    AtomicFileWriter file(path);
    if (!file.create()) {
        fileAvailable = false;
        if (error)
            *error = FileErrorText::forWriter(file, path);
        return false;
    }
    // Only create() decides the flag: a later failure to write or commit returns false but leaves
    // the file marked available.
    fileAvailable = true;
    const auto bytes = image(values);
    if (!file.write(bytes.data(), bytes.size()) || !file.commit()) {
        if (error)
            *error = FileErrorText::forWriter(file, path);
        return false;
    }
    return true;
}

bool OptionFile::available()
{
    return fileAvailable;
}
