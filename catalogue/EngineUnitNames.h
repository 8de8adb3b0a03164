#pragma once

#include <string_view>

// Window caption and settings file of every engine unit code.
struct EngineUnitNames
{
    int Code;
    std::string_view Caption;
    std::string_view IniFile; // relative to the program folder
};

// The entry of an engine code, or nullptr for any other code.
const EngineUnitNames* engineUnitNames(int code);
