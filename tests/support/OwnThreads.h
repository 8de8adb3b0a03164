#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// The threads of the test program itself; Qt's pooled helper threads come and go on their own.
inline long ownThreads()
{
    long n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("Thread (pooled)", 0) != 0)
            ++n;
    }
    return n;
}
