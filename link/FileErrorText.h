#pragma once

#include <string>

class AtomicFileWriter;

// The program's own texts for a file it could not read or write, shown with the file's path.
namespace FileErrorText {

inline constexpr const char* kCaption = "ОШИБКА";
inline constexpr const char* kCannotCreate = " Невозможно создать файл";
inline constexpr const char* kCannotWrite = " Невозможно сохранить данные в файл";
inline constexpr const char* kCannotRead = " Невозможно прочитать файл";
// A folder stands where the program keeps its settings: they can be neither read nor saved.
inline constexpr const char* kFolderInPlace = " На месте файла настроек находится папка";

// text, then the path on a line of its own.
std::string withPath(const char* text, const std::string& path);
// Why writer could not replace its file: it could not create the new file, or not write it.
std::string forWriter(const AtomicFileWriter& writer, const std::string& path);

} // namespace FileErrorText
