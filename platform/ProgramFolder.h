#pragma once

#include <string>

// The folder that holds option.cfg, INI/ and LOG/, ending with '/':
// $QUILLMAR_HOME when set; else the executable's folder when it is writable; else the user's data
// folder ($XDG_DATA_HOME/quillmar/, usually ~/.local/share/quillmar/), created when missing.
std::string programFolder();

// Makes dir + "INI" and dir + "LOG" when missing. Failures are left to the later file operations.
void makeProgramSubfolders(const std::string& dir);
