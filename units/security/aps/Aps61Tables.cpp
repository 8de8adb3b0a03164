/*
 * Supplies the APS-6.1 window with its fixed data: output tests, parameter labels, the byte
 * layouts of identification and key records, and the wording of the six status bytes. The layouts
 * name grid rows by number, so they and the label array must change together. The status blocks
 * only view the arrays above them, which works because those live as long as the program.
 */
#include "units/security/aps/Aps61Tables.h"

#include "units/security/aps/Aps61Texts.h"
#include "units/security/aps/ApsTexts.h"

using namespace apstexts;
using aps61texts::kKeyRows;

// The order is that of the output list: ApsWindow::Button3Click sends the item index plus one, so
// 0x57 at index 3 goes with command 4.
const std::array<Aps61Output, 4> Aps61Outputs = {{
    {"Индикатор", 0x61},
    {"Задние противотуманные фары", 0x62},
    {"Плафон", 0xA1},
    {"Зуммер", 0x57},
}};

// clang-format off
const std::array<const char*, 16> Aps61ParameterRows = {
    kIdentityRows[0],
    kIdentityRows[1],
    kIdentityRows[2],
    kIdentityRows[3],
    kIdentityRows[4],
    kIdentityRows[5],
    kIdentityRows[6],
    kIdentityRows[7],
    kKeyRows[0],
    kKeyRows[1],
    kKeyRows[2],
    kKeyRows[3],
    kKeyRows[4],
    kKeyRows[5],
    kMakerData,
    kSerialNumber,
};
// clang-format on

namespace {
// The arguments are grid row, first byte and byte count: row 14, labelled kMakerData, shows bytes
// 2 to 5, just after 61 and the identifier.
constexpr FieldRow kMaker[] = {field::hexBytes(14, 2, 4)};
constexpr FieldRow kSerial[] = {field::hexBytes(15, 2, 4)};
// These rows are the immobilizer's; adding Aps61DoorModuleKeyRows moves key 1 from row 6 to row
// 10, where its door module label stands.
constexpr FieldRow kKey1[] = {field::hexBytes(6, 2, 4)};
constexpr FieldRow kKey2[] = {field::hexBytes(7, 2, 4)};
constexpr FieldRow kKey3[] = {field::hexBytes(8, 2, 4)};
constexpr FieldRow kKey4[] = {field::hexBytes(9, 2, 4)};
} // namespace

// Besides the answers both immobilizers give alike.
const std::array<FieldRecord, 2> Aps61Identification = {{{0x61, 0x93, kMaker}, {0x61, 0x94, kSerial}}};

const std::array<FieldRecord, 4> Aps61Keys = {
    {{0x61, 0x71, kKey1}, {0x61, 0x72, kKey2}, {0x61, 0x73, kKey3}, {0x61, 0x74, kKey4}}};

namespace {

// A mask may cover several bits: ApsListFill::bits tests value & Mask, so 0x81 gives the 0x01 text
// and one unknown-error row, and 0xC0 still gives just one.
const std::array<ApsBitText, 7> kStat0 = {{
    {0x01, "", "Получено подряд два запроса StartSecuritySession"},
    {0x02, "", "Были обнаружены установленные флаги, которых не должно было быть"},
    {0x04, "", "Обнаружена резервная сессия при выполнении процедуры обучения"},
    {0x08, "", "Был получен запрос, отличающийся от StopSecuritySession"},
    {0x10, "", "В запросе StopSecuritySession установлен флаг ошибки"},
    {0x20, "", "КСУД запросил резервную коммуникационную сессию"},
    {0xC0, "", "Неизвестная ошибка"},
}};

// Indexed by a three-bit number, so eight entries cover every value; entry 0 is null and must not
// be used as text.
const std::array<const char*, 8> kStat1Low = {
    nullptr,
    "Ошибка антенны",
    "Ошибка верификации записанных данных",
    "Неформатированный транспондер",
    "Неверный идентификатор транспондера",
    "Отсутствие ответа от транспондера",
    "Неверный номер страницы чтения",
    "Неверный номер страницы записи",
};

// For a status byte of 0x45 the upper number is 2 (wrong key) and the lower one is 5 (no answer
// from the transponder).
const std::array<const char*, 8> kStat1High = {
    nullptr,
    "Ошибка протокола обмена с КСУД",
    "В процедуре использован неправильный ключ",
    "Истекло дополнит. время ожидания очередного действия",
    "КСУД не разрешает выполнение процедуры",
    "Попытка обучения количества ключей, превышающее макс.",
    "Сбой в работе с ключом или в обмене с КСУД",
    "Попытка обучить один и тот же ключ второй раз",
};

const std::array<ApsBitText, 8> kStat2 = {{
    {0x01, "", "Инициализация базовой станции"},
    {0x02, "", "Запрос идентификатора транспондера"},
    {0x04, "", "Запрос идентификации"},
    {0x08, "", "Команда записи в ключ"},
    {0x10, "", "Передача записываемых данных в ключ"},
    {0x20, "", "Проверка записанных данных"},
    {0x40, "", "Чтение данных из ключа"},
    {0x80, "", "Неизвестная ошибка"},
}};

const std::array<ApsBitText, 4> kStat3 = {{
    {0x20, "", "Ошибка при работе со своим обучающим ключом"},
    {0x40, "", "Ошибка при работе со своим рабочим ключом"},
    {0x80, "", "Ошибка при работе с обучающим или рабочим ключом"},
    {0x1F, "", "Неизвестная ошибка"},
}};

const std::array<ApsBitText, 7> kStat4 = {{
    {0x01, "", "при выключении зажигания"},
    {0x02, "", "при включении зажигания"},
    {0x04, "", "при проверке присутствия ключа в замке зажигания"},
    {0x08, "", "при записи пароля ключа в процедуре обучения"},
    {0x10, "", "при записи пароля КСУД в процедуре обучения"},
    {0x20, "", "при записи пароля системы в процедуре обучения"},
    {0xC0, "", "Неизвестная ошибка"},
}};

// Apart from 0x01, the bits run from late steps to early ones, so in table order 0x12 gives step 8
// and then step 6.
const std::array<ApsBitText, 8> kStat5 = {{
    {0x01, "", "Шаги с 4 по 8"},
    {0x02, "", "Шаг 8"},
    {0x04, "", "Шаг 7 (после включения быстрого мигания индикатора)"},
    {0x08, "", "Шаг 7 (после звуковых сигналов)"},
    {0x10, "", "Шаг 6"},
    {0x20, "", "Шаг 5 (после выключения зажигания)"},
    {0x40, "", "Шаг 5 (после двух звуковых сигналов)"},
    {0x80, "", "Шаг 5 (после трех звуковых сигналов)"},
}};

} // namespace

// Entry n describes byte n + 2 of the answer, so STAT3 reads byte 5. Empty spans mark the form a
// block does not use.
const std::array<Aps61StatusBlock, 6> Aps61StatusBlocks = {{
    {"STAT0:", "Ошибки коммуникации иммобилайзера и КСУД", kStat0, {}, {}},
    {"STAT1:", "Ошибки чтения транспондера, и выполнения процедуры обучения", {}, kStat1Low, kStat1High},
    {"STAT2:", "Этап работы с транспондером, после которого произошла ошибка", kStat2, {}, {}},
    {"STAT3:", "Дополнительные данные об ошибке работы с транспондером", kStat3, {}, {}},
    {"STAT4:", "Ошибка в работе с транспондером возникла:", kStat4, {}, {}},
    {"STAT5:", "Ошибки установлены в следующих шагах выполнения процедуры", kStat5, {}, {}},
}};
