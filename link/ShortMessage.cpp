/*
 * Passes messages to one installed function, which is copied under the lock but called outside it,
 * so that it may itself call show or install without a deadlock.
 */
#include "link/ShortMessage.h"

#include <mutex>

namespace {
std::mutex installMutex;
std::function<void(const std::string&)> installed;
} // namespace

namespace ShortMessage {

void install(std::function<void(const std::string&)> show)
{
    std::lock_guard lock(installMutex);
    installed = std::move(show);
}

void show(std::string_view text)
{
    std::function<void(const std::string&)> fn;
    {
        std::lock_guard lock(installMutex);
        fn = installed;
    }
    if (fn)
        fn(std::string(text));
}

} // namespace ShortMessage
