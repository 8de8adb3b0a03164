#include "link/FileErrorText.h"

#include "platform/AtomicFileWriter.h"

namespace FileErrorText {

std::string withPath(const char* text, const std::string& path)
{
    return std::string(text) + "\n " + path;
}

std::string forWriter(const AtomicFileWriter& writer, const std::string& path)
{
    return withPath(writer.created() ? kCannotWrite : kCannotCreate, path);
}

} // namespace FileErrorText
