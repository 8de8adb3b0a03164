/*
 * Maps an engine code to its window caption and settings file by searching a constant table. The
 * table is never changed, so lookups need no set-up and share no changing state.
 */
#include "catalogue/EngineUnitNames.h"

#include <array>

namespace {

// Codes have gaps, such as 15 to 26, so a code is not an index into this table. The file paths
// have no leading slash because setWindowNames puts them straight after a program folder ending in
// '/': "/app/" and code 5 give "/app/INI/m797e2.ini".
constexpr EngineUnitNames kNames[] = {
    {1, " Диагностика ЭБУ Bosch M154 R83", "INI/m154r83.ini"},
    {2, " Диагностика ЭБУ Bosch M154 E2", "INI/m154e2.ini"},
    {3, " Диагностика ЭБУ Bosch MP7.0 EURO2", "INI/mp70e2.ini"},
    {4, " Диагностика ЭБУ Bosch MP7.0 EURO3", "INI/mp70e3.ini"},
    {5, " Диагностика ЭБУ Bosch M7.9.7 E2", "INI/m797e2.ini"},
    {6, " Диагностика ЭБУ Bosch M7.9.7 E3(E4)", "INI/m797e3.ini"},
    {7, " Диагностика ЭБУ Январь 5.1 R83", "INI/j51r83.ini"},
    {8, " Диагностика ЭБУ Январь 5.1 E2", "INI/j51e2.ini"},
    {9, " Диагностика ЭБУ Январь 7.2 E2", "INI/j72e2.ini"},
    {10, " Диагностика ЭБУ Bosch ME17.9.7", "INI/me1797.ini"},
    {11, " Диагностика ЭБУ Итэлма VS5.1 R83", "INI/ivs51r83.ini"},
    {12, " Диагностика ЭБУ Итэлма VS5.1 E2", "INI/ivs51e2.ini"},
    {13, " Диагностика ЭБУ Итэлма/Автэл M73 E3", "INI/m73e3.ini"},
    {14, " Диагностика ЭБУ M74 (Итэлма)", "INI/m74.ini"},
    {27, " Диагностика ЭБУ M74CAN (Итэлма)", "INI/m74can.ini"},
    {28, " Диагностика ЭБУ M75 (Итэлма)", "INI/m75.ini"},
    {29, " Диагностика ЭБУ Bosch Mikas 10.3/11.3 (ГАЗ/УАЗ), 10.3/11.3+ (ЗАЗ)", "INI/m103.ini"},
    {30, " Диагностика ЭБУ Микас 11Е2, VS8", "INI/m11e2.ini"},
    {31, " Диагностика ЭБУ Микас 11MT (EURO3, мех. дроссель)", "INI/m11mt.ini"},
    {32, " Диагностика ЭБУ Микас 11ET (EURO3, электр. дроссель)", "INI/m11et.ini"},
    {33, " Диагностика ЭБУ Bosch ME17.9.7 GAZ/UAZ", "INI/me1797g.ini"},
    {34, " Диагностика ЭБУ Итэлма M74K (классика)", "INI/m74k.ini"},
    {42, " Диагностика ЭБУ Микас 12", "INI/m12.ini"},
    {43, " Диагностика ЭБУ Bosch Mikas 10.3/11.3 (ЗАЗ)", "INI/m103p.ini"},
    {44, " Диагностика ЭБУ Bosch Mikas 7.6", "INI/m76.ini"},
};

} // namespace

// The pointer refers to the constant table, so it stays valid for the whole run and must not be
// freed. Callers have to test for nullptr before use.
const EngineUnitNames* engineUnitNames(int code)
{
    for (const EngineUnitNames& n : kNames)
        if (n.Code == code)
            return &n;
    return nullptr;
}
