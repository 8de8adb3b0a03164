/*
 * Turns a failed file operation into the text shown to the user. A table maps errno values to the
 * fixed phrases, and the message grows line by line from text, path and reason, so forWriter()
 * only has to choose the phrases that fit the writer's state.
 */
#include "link/FileErrorText.h"

#include "platform/AtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

namespace FileErrorText {

namespace {

struct Reason
{
    int errnum;
    const char* text;
};

// Several numbers may share one phrase. A number that is not listed gets the system's own message
// in reason().
constexpr Reason kReasons[] = {
    {ENOSPC, kNoSpace},  {EDQUOT, kNoSpace},   {EFBIG, kTooLarge},
    {EACCES, kNoRight},  {EPERM, kNoRight},    {EROFS, kReadOnlyDisk},
    {ENOENT, kNoFolder}, {ENOTDIR, kNoFolder}, {EISDIR, kFolderInFilePlace},
};

} // namespace

std::string withPath(const char* text, const std::string& path)
{
    return std::string(text) + "\n " + path;
}

std::string withReason(const char* text, const std::string& path, const std::string& reason)
{
    return withPath(text, path) + "\n" + reason;
}

std::string reason(int errnum)
{
    const auto* found = std::find_if(std::begin(kReasons), std::end(kReasons),
                                     [errnum](const Reason& r) { return r.errnum == errnum; });
    if (found != std::end(kReasons))
        return found->text;
    return kSystemError + std::generic_category().message(errnum); // safe on any thread
}

std::string forWriter(const AtomicFileWriter& writer, const std::string& path)
{
    // Asked first, because the reason is then known and the writer's errno is not consulted.
    if (writer.readOnlyTarget())
        return withReason(kCannotWrite, path, kReadOnlyFile);
    return withReason(writer.created() ? kCannotWrite : kCannotCreate, path, reason(writer.lastErrno()));
}

} // namespace FileErrorText
