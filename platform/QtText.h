#pragma once

#include <QString>

#include <string>
#include <string_view>

// The program keeps its texts as UTF-8 (string literals, decoded answers); t() makes the QString a control
// shows.
inline QString t(const char* text)
{
    return QString::fromUtf8(text);
}

inline QString t(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
