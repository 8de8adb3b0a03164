#pragma once

#include <functional>
#include <string>
#include <string_view>

// The short-message window as the link code sees it: the application installs the window's show
// function at start; until then a message goes nowhere. Callable from any thread.
namespace ShortMessage {
void install(std::function<void(const std::string&)> show);
void show(std::string_view text);
} // namespace ShortMessage
