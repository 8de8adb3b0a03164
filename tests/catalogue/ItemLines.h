#pragma once

#include <string>
#include <vector>

// The lines of a newline-separated item text (check lists, actuator lists), the last without a line feed.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}
