#pragma once

#include <mutex>
#include <optional>
#include <string>

// What a unit's identification says of it, handed from the answer thread that decodes it to the polling
// thread that shows it: the name of another unit than the window's, or empty for the window's own.
class UnitNaming
{
  public:
    void set(std::string name);
    // The news since the last take, if any.
    std::optional<std::string> take();

  private:
    std::mutex lock_;
    std::optional<std::string> news_;
};
