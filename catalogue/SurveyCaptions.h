/*
 * Display texts held as compile-time views of string literals, which live as long as the program
 * and can be returned or stored without copying. They serve as labels and as keys: the survey
 * parser keeps the last engine caption as text and compares it with these constants to find the
 * immobilizer bit and to choose the state of the engine's go-to button. Changing the wording of an
 * engine caption can therefore change behaviour as well as display.
 */
#pragma once

#include <string_view>

// Captions and identification texts the survey answer parser writes. The main window maps the captions
// to unit codes letter for letter: the three M1.5.4 captions begin with the Cyrillic Em, every other
// "M" is Latin.
namespace SurveyCaptions {
inline constexpr std::string_view kM154E2 = "М1.5.4 EURO2";
inline constexpr std::string_view kM154R83 = "М1.5.4 R83";
inline constexpr std::string_view kM154Unknown = "М1.5.4 (неизв. прошивка)";
inline constexpr std::string_view kMP70E2 = "MP7.0 EURO2";
inline constexpr std::string_view kMP70E3 = "MP7.0 EURO3";
inline constexpr std::string_view kMP70Unknown = "MP7.0 (неизв. прошивка)";
// The marker isKnownEngineCaption searches for inside a caption. The engine captions for
// unrecognised firmware contain it letter for letter, so a new one spelled differently would count
// as a known engine and switch its go-to button on.
inline constexpr std::string_view kUnknownFirmware = "(неизв. прошивка)";
// Lacks the firmware marker above, so isKnownEngineCaption has to test for this text by itself. It
// is also the engine caption that turns the go-to button off.
inline constexpr std::string_view kEngineUndetermined = "Тип ЭБУ не определен";
inline constexpr std::string_view kJ72E2Avtel = "Январь 7.2 EURO2 (АВТЭЛ)";
inline constexpr std::string_view kJ72E3Avtel = "Январь 7.2 EURO3 (АВТЭЛ)";
inline constexpr std::string_view kJ72E4Avtel = "Январь 7.2 EURO4 (АВТЭЛ)";
inline constexpr std::string_view kJ72Unknown = "Январь 7.2 (неизв. прошивка)";
inline constexpr std::string_view kM73Avtel = "M73 EURO3 (АВТЭЛ)";
inline constexpr std::string_view kM797E2 = "Bosch 7.9.7 EURO2";
inline constexpr std::string_view kM797E3 = "Bosch 7.9.7 EURO3";
inline constexpr std::string_view kM797E4 = "Bosch 7.9.7 EURO4";
inline constexpr std::string_view kM797Unknown = "Bosch 7.9.7 (неизв. прошивка)";
inline constexpr std::string_view kME1797 = "Bosch ME17.9.7";
inline constexpr std::string_view kJ72E2Itelma = "Январь 7.2 EURO2 (Итэлма)";
inline constexpr std::string_view kJ72E3Itelma = "Январь 7.2 EURO3 (Итэлма)";
inline constexpr std::string_view kM73Itelma = "M73 EURO3 (Итэлма)";
inline constexpr std::string_view kM74K = "M74K (Итэлма)";
inline constexpr std::string_view kM74 = "M74 (Итэлма)";
inline constexpr std::string_view kM75 = "M75 (Итэлма)";
inline constexpr std::string_view kJ4E2 = "Январь 4 EURO2";
inline constexpr std::string_view kJ4R83 = "Январь 4 R83";
inline constexpr std::string_view kJ4Unknown = "Январь 4 (неизв. прошивка)";
inline constexpr std::string_view kJ5E2 = "Январь 5 EURO2";
inline constexpr std::string_view kJ5R83 = "Январь 5 R83";
inline constexpr std::string_view kJ5Unknown = "Январь 5 (неизв. прошивка)";
inline constexpr std::string_view kVS51E2 = "VS5.1 EURO2 (Итэлма)";
inline constexpr std::string_view kVS51R83 = "VS5.1 R83 (Итэлма)";
inline constexpr std::string_view kVS51Unknown = "VS5.1 (неизв. прошивка)";
inline constexpr std::string_view kClimate = "Климат";
inline constexpr std::string_view kClimateKalina = "Климат Калина";
inline constexpr std::string_view kHeater = "Отопитель";
inline constexpr std::string_view kHeaterPriora = "Отопитель Приора";
inline constexpr std::string_view kClimateHalla = "Климат Halla";
inline constexpr std::string_view kClimatePanasonic = "Климат Panasonic";
inline constexpr std::string_view kTypeUnknown = "Тип неизвестен";
inline constexpr std::string_view kEuruKaluga = "ЭУРУ (Калуга)";
inline constexpr std::string_view kEmurKaluga = "ЭМУР (Калуга)";
inline constexpr std::string_view kEuruDaaz = "ЭУРУ (Махачкала/ДААЗ)";
// The meaning of the bit behind this pair depends on the unit: in the A0 answers a set bit selects
// this text, in the answer of the MP7.0 address a set bit selects the next one.
inline constexpr std::string_view kImmoInactive = "Не активирован";
inline constexpr std::string_view kImmoActive = "Активирован";
inline constexpr std::string_view kEmurMando = "ЭМУР MANDO (Корея)";
inline constexpr std::string_view kAutolivAcu3 = "Autoliv ACU3";
inline constexpr std::string_view kTakata = "ТАКАТА";
inline constexpr std::string_view kAbs90Can = "ABS9.0CAN";
// The four CAN engine captions carry no firmware marker and would pass as known engines. The
// parser looks them up in its own CAN list first, so a further CAN caption has to be added there
// too.
inline constexpr std::string_view kM74CanAvtel = "M74CAN (АВТЭЛ)";
inline constexpr std::string_view kME1797Can = "Bosch ME17.9.7CAN";
inline constexpr std::string_view kM74CanItelma = "M74CAN (Итэлма)";
inline constexpr std::string_view kM75CanItelma = "M75CAN (Итэлма)";
// The ABS units' own system names, shown as their identification sends them.
inline constexpr std::string_view kAbs81 = "ABS8.1";
inline constexpr std::string_view kAbs80 = "ABS8.0";
inline constexpr std::string_view kAbs53 = "ABS5.3";
inline constexpr std::string_view kAbs90 = "ABS9.0";
} // namespace SurveyCaptions
