#pragma once

#include <array>

// Texts both immobilizer windows (APS-6 and APS-6.1) show, exactly as the program shows them.
namespace apstexts {

inline constexpr const char* kPage = "Параметры";
inline constexpr const char* kNoValue = "---";
inline constexpr const char* kGroupParameters = " Параметры";
inline constexpr const char* kGroupControl = " Управление ИМ";
inline constexpr const char* kSwitchOn = "Включить";
inline constexpr const char* kClearCodes = "Сброс ошибок";
inline constexpr const char* kNoErrors = "Нет ошибок";

// Key types of the answer 61 54.
inline constexpr const char* kKeyTraining = "Обучающий";
inline constexpr const char* kKeyUndefined = "Не определен";
inline constexpr const char* kKeyWorking = "Рабочий";

// The parameter grid's rows 0 to 7, which both units show first.
inline constexpr std::array<const char*, 8> kIdentityRows = {
    " Идентификатор кода иммобилайзера в EEPROM",
    " Тип ключа",
    " Метка ключа",
    " Идентификатор рабочего ключа",
    " Количество обученных ключей",
    " Идентификатор обученного красного ключа",
    " Идентификатор обученного черного ключа 1",
    " Идентификатор обученного черного ключа 2",
};
// The grid's last two rows.
inline constexpr const char* kMakerData = " Идентификационные данные завода-изготовителя";
inline constexpr const char* kSerialNumber = " Серийный номер изделия";

} // namespace apstexts
