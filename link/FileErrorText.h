#pragma once

#include <string>

class AtomicFileWriter;

// The program's own texts for a file it could not read or write, shown with the file's path and, for a
// write, the reason the system gave.
namespace FileErrorText {

inline constexpr const char* kCaption = "ОШИБКА";
inline constexpr const char* kCannotCreate = " Невозможно создать файл";
inline constexpr const char* kCannotWrite = " Невозможно сохранить данные в файл";
inline constexpr const char* kCannotRead = " Невозможно прочитать файл";
// The file was read, but some of its lines were not understood and are left out.
inline constexpr const char* kLinesSkipped = " Пропущены строки файла";
// A folder stands where the program keeps its settings: they can be neither read nor saved.
inline constexpr const char* kFolderInPlace = " На месте файла настроек находится папка";

// Why a write failed, on the line below the path.
inline constexpr const char* kNoSpace = " На диске нет места";
inline constexpr const char* kTooLarge = " Файл больше, чем позволяет система";
inline constexpr const char* kNoRight = " Нет прав на запись";
inline constexpr const char* kReadOnlyDisk = " Диск доступен только для чтения";
inline constexpr const char* kReadOnlyFile = " Файл защищён от записи";
inline constexpr const char* kRunningLog = " Это файл лога, который сейчас ведётся";
inline constexpr const char* kNoFolder = " Нет такой папки";
inline constexpr const char* kFolderInFilePlace = " На месте файла находится папка";
inline constexpr const char* kNotRegularFile = " Это не обычный файл";
inline constexpr const char* kSystemError = " Ошибка системы: ";

// text, then the path on a line of its own.
std::string withPath(const char* text, const std::string& path);
// text, the path, then the reason on a line of its own.
std::string withReason(const char* text, const std::string& path, const std::string& reason);
// The reason for the system's error number errnum.
std::string reason(int errnum);
// Why writer could not replace its file: it could not create the new file, or not write it (a read-only
// file is not written), with the reason.
std::string forWriter(const AtomicFileWriter& writer, const std::string& path);

} // namespace FileErrorText
