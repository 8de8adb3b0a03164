/*
 * Holds the wording of the ABS window as compile-time constants, shared by the window's set-up,
 * the variant table and the trouble-code decoder. Single strings go to one caption, cell or
 * message, while the arrays are used by position: an index serves as a grid row, a list item or
 * the number a coding write starts from. Adding, removing or swapping an array entry therefore
 * needs the matching change in the tables that index it. Being inline constexpr, the constants can
 * be included in several sources without duplicate definitions.
 */
#pragma once

#include <array>

// Texts of the ABS window, its set-up, polling and decoding, exactly as the program shows them.
namespace abstexts {
inline constexpr std::array<const char*, 2> kPages = {
    "Параметры",
    "Ошибки",
};
// The first five read-outs' captions; the sixth is set per unit (the layout's text below).
inline constexpr std::array<const char*, 5> kParText = {
    "Скорость вращения ПЛ колеса, км/ч",
    "Скорость вращения ПП колеса, км/ч",
    "Скорость вращения ЗЛ колеса, км/ч",
    "Скорость вращения ЗП колеса, км/ч",
    "Напряжение бортсети, В",
};
// Lasts until TABS::prepare replaces the text of ParText[5] with the variant's ParText6, for
// example kVehicleSpeed on the ABS 9.0.
inline constexpr const char* kParText6 = "Продольное ускорение,м/с2";
// Shown and hidden together with Label3, the value beside it, by the variant's FillStatusShown;
// the ABS 5.3 shows neither.
inline constexpr const char* kLabel2 = "Статус заполнения гидросистемы";
inline constexpr const char* kStaticText10 = "  Параметры ABS";
inline constexpr const char* kStaticText8 = "  Паспорт блока управления";
inline constexpr const char* kStaticText5 = "  Запись данных в блок управления";
// The two radio buttons stand for Coding::SpeedLimitOn and Coding::SpeedLimitOff. Both can be
// cleared, which TABS::BitBtn3Click passes on as Coding::None.
inline constexpr const char* kRadioButton1 = "Вкл.";
inline constexpr const char* kRadioButton2 = "Выкл.";
// A press takes the choices as they stand at that moment and posts the write only when
// AbsRequests::chosen accepts them; otherwise the window warns with kNothingChosen.
inline constexpr const char* kBitBtn3 = "Сохранить данные";
inline constexpr const char* kStaticText3 = " Управление ИМ";
// Button3 posts command 6 and Button4 command 7, both with the current index of ComboBox2, so the
// order of the unit's output list decides which output is switched.
inline constexpr const char* kButton3 = "Выключить";
inline constexpr const char* kButton4 = "Включить";
// Tells the user the rule that TABS::outputsCarried applies: without a K-Line adapter the lock
// box, the output list and both buttons are disabled. The run of spaces after the line break is
// part of the text.
inline constexpr const char* kLabel4 =
    "ВНИМАНИЕ! Управление ИМ работет при использовании KL-line адаптера.\r\n                       Используя "
    "адаптер ELM327 управлять ИМ нельзя.";
// Opens the TZapABS dialog, as kBitBtn1 opens the TProkABS one. Each click handler returns early
// while either dialog is open, so the two procedures cannot overlap.
inline constexpr const char* kBitBtn2 = "Вакуумное заполнение";
inline constexpr const char* kBitBtn1 = "Прокачка системы";
inline constexpr const char* kStaticText1 = "  Ошибки блока управления";
inline constexpr const char* kButton1 = "Сброс ошибок";
inline constexpr const char* kButton2 = "Сброс контроллера";
// clang-format off
inline constexpr std::array<const char*, 7> kPassportRows = {
    " Номер по каталогу автопроизводителя",
    " Код ЭБУ поставщика",
    " Код программы ЭБУ поставщика",
    " Версия программы ЭБУ поставщика",
    " Номер утверждения",
    " Система или тип двигателя",
    " Идентификатор диагностических данных",
};
// clang-format on

// Window captions and the sixth read-out's captions of the units.
inline constexpr const char* kCaption81 = "Диагностика модуля ABS 8.1 (ВАЗ)";
inline constexpr const char* kCaption81Gaz = "Диагностика модуля ABS 8.1 (ГАЗ)";
inline constexpr const char* kCaption80 = "Диагностика модуля ABS 8.0 (УАЗ)";
inline constexpr const char* kCaption53 = "Диагностика модуля ABS 5.3 (Niva, Viva)";
inline constexpr const char* kCaption90 = "Диагностика модуля ABS 9.0 Niva";
inline constexpr const char* kCaption90Can = "Диагностика модуля ABS 9.0CAN (Granta, Priora, Kalina)";
// Goes with the sixth read-out of both 8.1 units and the 8.0, which comes from byte 3 of record 61
// 03 divided by 37.05.
inline constexpr const char* kAcceleration = "Продольное ускорение, м/с2";
// The ABS 5.3 puts a voltage in the sixth place: byte 22 of its record times 0.02, so a count of
// 100 reads 2.0 V.
inline constexpr const char* kFaultSensorVoltage = "Напряжение с датчика дефекта, В";
// Shared by both 9.0 units. The K-Line one fills it from record 61 02; the CAN one has no read-out
// records, so its value stays at kNoValue.
inline constexpr const char* kVehicleSpeed = "Скорость автомобиля, км/ч";

// The write group: what ComboBox1 offers, its caption and the second field's caption.
// Backslashes as the unit's own notation has them.
inline constexpr std::array<const char*, 2> kTyreSizes = {
    "175\\65\\R14",
    "185\\65\\R14, 185\\60\\R14",
};
// The position is the value: BitBtn3Click sends the selected index as Coding::Choice and
// showChoice selects by the index decoded. With "Соболь" chosen the write gets 1, so reordering
// these names would change what is stored in the unit.
inline constexpr std::array<const char*, 3> kGazVariants = {
    "Волга",
    "Соболь",
    "Газель",
};
// Loaded into ComboBox1 like the other lists, although this unit's variant has WriteGroup false
// and no coding write can be started from it.
inline constexpr std::array<const char*, 3> kCanVariants = {
    "Lada Granta 1,6 8V (16V)",
    "Lada Granta 1,6 16V AT",
    "Granta Priora 1,6 16V MT",
};
// Label15's caption where the list holds tyre sizes, on the 8.1 (ВАЗ) and the 8.0. The 8.0 brings
// no list of its own and has the box disabled.
inline constexpr const char* kTyreSize = "Размерность шин:";
inline constexpr const char* kCodingVariant = "Вариант кодирования:";
inline constexpr const char* kSpeedLimit = "Ограничение скорости для диагностики:";
// Takes the place of kSpeedLimit where the variant's option is AbsOption::Entry, a typed value
// instead of the two radio buttons.
inline constexpr const char* kWheelCircumference = "Длина окружности колеса, мм:";

// Every output any unit offers: list A is the first 13, list B adds the 14th, list C is the first 11 and
// the last four.
// clang-format off
inline constexpr std::array<const char*, 18> kOutputs = {
    "Сигнальная лампа ABS",
    "Сигнальная лампа EBD",
    "Реле электронасоса",
    "ПЛ впускной клапан",
    "ПЛ выпускной клапан",
    "ПП впускной клапан",
    "ПП выпускной клапан",
    "ЗП впускной клапан",
    "ЗП выпускной клапан",
    "ЗЛ впускной клапан",
    "ЗЛ выпускной клапан",
    "Защита от перегрева",
    "Отключение реле клапана",
    "Ограничение скорости",
    "Клапан отсечки USV1(ESP)",
    "Клапан отсечки USV2(ESP)",
    "Всасывающий клапан HSV1(ESP)",
    "Всасывающий клапан HSV2(ESP)",
};
// clang-format on

// Rows of the status grid.
// clang-format off
inline constexpr std::array<const char*, 11> kRows81 = {
    " ПЛ впускной клапан",
    " ПЛ выпускной клапан",
    " ПП впускной клапан",
    " ПП выпускной клапан",
    " ЗЛ впускной клапан",
    " ЗЛ выпускной клапан",
    " ЗП впускной клапан",
    " ЗП выпускной клапан",
    " Датчик тормоза",
    " Мотор насоса",
    " Реле клапана",
};
// clang-format on
inline constexpr std::array<const char*, 31> kRows53 = {
    " Количество сохраненных ошибок",
    " Код 1 ошибки",
    " Код 2 ошибки",
    " Реле мотора",
    " Реле клапанов",
    " Проверка двигателя насоса",
    " Статус реле клапана",
    " Переключатель стоп-сигнала",
    " ПЛ впускной клапан",
    " ПЛ выпускной клапан",
    " ПП впускной клапан",
    " ПП выпускной клапан",
    " ЗЛ впускной клапан",
    " ЗЛ выпускной клапан",
    " ЗП впускной клапан",
    " ЗП выпускной клапан",
    " Статус ПЕРЕДНЕЙ ЛЕВОЙ системы клапанов",
    " Статус ЗАДНЕЙ ПРАВОЙ системы клапанов",
    " Статус ПЕРЕДНЕЙ ПРАВОЙ системы клапанов",
    " Статус ЗАДНЕЙ ЛЕВОЙ системы клапанов",
    " Крутящий момент",
    " Обороты двигателя",
    " Пассивный датчик",
    " Упр. сигнал ПЛ перекл. клапана регулятора тяги",
    " Упр. сигнал ПП перекл. клапана регулятора тяги",
    " Упр. сигнал ПЛ всасыв. клапана регулятора тяги",
    " Упр. сигнал ПП всасыв. клапана регулятора тяги",
    " Статус ПЛ переключателя клапана регулятора тяги",
    " Статус ПП переключателя клапана регулятора тяги",
    " Статус ПЛ всасывающего клапана регулятора тяги",
    " Статус ПП всасывающего клапана регулятора тяги",
};
// The slots of the kStatus90 records count into this list: 0 is filled from record 61 03, 1 to 10
// from 61 04, and 11 and 12 from 61 C0. A row inserted in the middle would put every later value
// beside the wrong name.
inline constexpr std::array<const char*, 13> kRows90 = {
    " Переключатель светового сигнала тормозов",
    " Статус ПЕРЕДНЕГО ЛЕВОГО ВПУСКНОГО клапана",
    " Статус ПЕРЕДНЕГО ЛЕВОГО ВЫПУСКНОГО клапана",
    " Статус ПЕРЕДНЕГО ПРАВОГО ВПУСКНОГО клапана",
    " Статус ПЕРЕДНЕГО ПРАВОГО ВЫПУСКНОГО клапана",
    " Статус ЗАДНЕГО ЛЕВОГО ВПУСКНОГО клапана",
    " Статус ЗАДНЕГО ЛЕВОГО ВЫПУСКНОГО клапана",
    " Статус ЗАДНЕГО ПРАВОГО ВПУСКНОГО клапана",
    " Статус ЗАДНЕГО ПРАВОГО ВЫПУСКНОГО клапана",
    " Сигнал электродвигателя насоса",
    " Статус реле клапана",
    " Статус контроллера EBD",
    " Статус контроллера АБС",
};
// No record fills these rows, so prepare leaves kNoValue beside each of them. The unit shows its
// output group, so layOutStatus keeps all 25 in the first grid.
inline constexpr std::array<const char*, 25> kRows90Can = {
    " Переключатель светового сигнала тормозов",
    " Переключатель стояночного тормоза",
    " Статус реле клапана",
    " Сигнал электродвигателя насоса",
    " Статус ПЕРЕДНЕГО ЛЕВОГО ВПУСКНОГО клапана",
    " Статус ПЕРЕДНЕГО ЛЕВОГО ВЫПУСКНОГО клапана",
    " Статус ПЕРЕДНЕГО ПРАВОГО ВПУСКНОГО клапана",
    " Статус ПЕРЕДНЕГО ПРАВОГО ВЫПУСКНОГО клапана",
    " Статус ЗАДНЕГО ЛЕВОГО ВПУСКНОГО клапана",
    " Статус ЗАДНЕГО ЛЕВОГО ВЫПУСКНОГО клапана",
    " Статус ЗАДНЕГО ПРАВОГО ВПУСКНОГО клапана",
    " Статус ЗАДНЕГО ПРАВОГО ВЫПУСКНОГО клапана",
    " Клапан USV1 (только для ESP)",
    " Клапан USV2 (только для ESP)",
    " Клапан HSV1 (только для ESP)",
    " Клапан HSV2 (только для ESP)",
    " Время земедления насоса, с",
    " Давление в главном цилиндре (только для ESP), бар",
    " Угол поворота руля  (только для ESP), °",
    " Скорость рыскания (только для ESP), рад/с",
    " Поперечное ускорение (только для ESP), м/с2",
    " Продольное ускорение (только для ESP), м/с2",
    " Статус контроллера EBD",
    " Статус контроллера ABS",
    " Статус контроллера VDC (только для ESP)",
};

// Decoding.
inline constexpr const char* kNoValue = "---"; // a value not read yet
// TABS::showChoice puts this in ComboBox1 as placeholder text when the unit reports an item
// outside the list, for example 3 where the list has three items. The index is then -1, so it
// cannot be mistaken for a choice.
inline constexpr const char* kBadData = "Ошибка! Некорректные данные!";
// Indexed by a two-bit field, so the four entries cover each value from 0 to 3; a field of 2 reads
// "Поддерж.".
inline constexpr std::array<const char*, 4> kValveStates = {
    "Подъем",
    "Прокачка",
    "Поддерж.",
    "Сброс",
};
// One of the filling texts shown in Label3. An answer that carries no filling status leaves the
// label as it was.
inline constexpr const char* kFilled = "Заполнение завершено с положительным результатом";
inline constexpr const char* kAsDelivered = "Гидроагрегат в состоянии поставки;";
inline constexpr const char* kFillIncomplete = "Заполнение не завершено";
inline constexpr const char* kFillFailed = "Заполнение завершено с отрицательным результатом";
inline constexpr const char* kFillStatusBad = "Байт состояния не корректен или сохранен не корректно";
// Handed to TroubleCodeList::rows as the text for an answer without codes, which keeps that case
// apart from an answer that could not be decoded.
inline constexpr const char* kNoErrors = "Ошибок нет";
// Stands beside the code's hexadecimal digits when the table has no entry for the byte pair, so an
// unlisted code still appears in the grid.
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";

// Results of the coding write.
inline constexpr const char* kWriteDone = "Запись произведена успешно";
inline constexpr const char* kSomeWritesFailed = "Один или более параметров не удалось записать";
// Also the text that TABS registers with trackRequest for command 3, the coding write.
inline constexpr const char* kWriteFailed = "Данные записать не удалось";
inline constexpr const char* kNoSession =
    "Не удалось войти в режим программирования./nЗапись данных в блок невозможна."; // "/n" as the program has
                                                                                    // it
inline constexpr const char* kNothingChosen = "Не выбраны данные для записи";
} // namespace abstexts
