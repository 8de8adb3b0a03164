#pragma once

#include <map>
#include <string>
#include <vector>

// Resolves the port list entries "COM1".."COM99" (list index 1..99; 0 is "AUTO") to device paths.
// Defaults: COM1-16 /dev/ttyUSB0-15, COM17-32 /dev/ttyACM0-15, COM33-40 /dev/rfcomm0-7, COM41-72
// /dev/ttyS0-31. A text file of "COMn=/path" lines overrides any of them.
class PortMap
{
  public:
    static constexpr int MaxIndex = 99;

    PortMap();
    // Reads the override file; a missing file is fine. Malformed lines are skipped and
    // described in messages() ("comports.cfg, строка 3: ...").
    void load(const std::string& file);
    // False when the file is there but gives no port: no regular file (a folder, a named pipe, a device;
    // never opened), a read error, or lines none of which is a port (junk). The defaults then hold.
    bool readable() const { return readable_; }
    // Device path of list index n (1..99); empty when unmapped or out of range.
    std::string device(int index) const;
    static std::string itemText(int index); // "AUTO", "COM1".."COM99"
    const std::vector<std::string>& messages() const;

  private:
    std::map<int, std::string> overrides_;
    std::vector<std::string> messages_;
    bool readable_ = true;
};
