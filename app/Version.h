#pragma once

// The program's name, version and release date, as the captions and the About box show them.
inline constexpr const char* ProgramName = "Quillmar";
inline constexpr const char* ProgramVersion = "1.0";
inline constexpr const char* ProgramDate = "12.12.2026";
