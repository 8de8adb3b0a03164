/*
 * Checks the words given for a failed file operation: an errno value becomes one line of reason,
 * and message, path and reason are joined into one text.
 */
#include "link/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace {

// Each usual reason a disk or a folder gives is said in the program's words; any other keeps the system's.
TEST(FileErrorText, SaysWhyTheSystemRefused)
{
    struct Case
    {
        int errnum;
        std::string text;
    };
    // Several codes share a text, such as ENOSPC and EDQUOT. EIO stands for the codes without one;
    // its expected text is built with generic_category(), so it follows the wording of the
    // machine's own library.
    const Case cases[] = {
        {ENOSPC, " На диске нет места"},
        {EDQUOT, " На диске нет места"},
        {EFBIG, " Файл больше, чем позволяет система"},
        {EACCES, " Нет прав на запись"},
        {EPERM, " Нет прав на запись"},
        {EROFS, " Диск доступен только для чтения"},
        {ENOENT, " Нет такой папки"},
        {ENOTDIR, " Нет такой папки"},
        {EISDIR, " На месте файла находится папка"},
        {EIO, std::string(" Ошибка системы: ") + std::generic_category().message(EIO)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileErrorText::reason(c.errnum), c.text) << c.errnum;
}

TEST(FileErrorText, TheReasonStandsBelowThePath)
{
    EXPECT_EQ(FileErrorText::withReason(FileErrorText::kCannotWrite, "/tmp/a.log", FileErrorText::kNoSpace),
              " Невозможно сохранить данные в файл\n /tmp/a.log\n На диске нет места");
}

} // namespace
