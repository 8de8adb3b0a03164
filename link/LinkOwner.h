#pragma once

#include <string>
#include <string_view>

// One user of the link at a time: a survey, a diagnosis, the research window, a port search or the
// wake-up tuning takes the link for as long as it uses the port. A second user is refused and shows
// busyText(). A silent port search runs under its starter's ownership.
class LinkOwner
{
  public:
    LinkOwner() = default;
    explicit LinkOwner(std::string_view who); // tries to take the link; see owns()
    ~LinkOwner();
    LinkOwner(LinkOwner&& other) noexcept;
    LinkOwner& operator=(LinkOwner&& other) noexcept;
    LinkOwner(const LinkOwner&) = delete;
    LinkOwner& operator=(const LinkOwner&) = delete;

    bool owns() const { return owns_; }
    explicit operator bool() const { return owns_; }
    void release();

    static bool busy();
    static std::string holder(); // who holds the link; empty when free
    static std::string_view busyText();

  private:
    bool owns_ = false;
};
