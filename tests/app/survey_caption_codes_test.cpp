/*
 * Checks SurveyCaptionCodes, which turns a survey row, the caption shown in it and two flags into
 * a unit code, with 0 for a caption that opens nothing. A table drives the first test: the loop
 * passes every entry to the function and compares the code. The second test covers the look-alike
 * letters M, which differ only in their bytes, so an editor that swaps one for the other would
 * break a caption without any visible change.
 */
#include "app/SurveyCaptionCodes.h"

#include <gtest/gtest.h>

namespace {

// One call and the code it must return. The flags come last and default to false, so an entry
// spells them out only where they matter; one that sets gaz has to write tick as well.
struct Case
{
    SurveyRow row;
    const char* caption;
    int code;
    // Decides for "ЭУРУ (Калуга)": 24 with it, 0 without. "ЭМУР MANDO (Корея)" gives 25 either
    // way.
    bool tick = false;
    // Turns "ABS8.1" from 35 into 36, while "ABS8.0" stays 37.
    bool gaz = false;
};

// Captions may share a code (Bosch 7.9.7 EURO3 and EURO4 both give 6), and one caption may differ
// by row: "PRIORA" is 17 under ElectroPackage but 0 under Immobilizer. The match is exact, so a
// trailing space already gives 0.
const Case kCases[] = {
    {SurveyRow::Engine, "М1.5.4 R83", 1},
    {SurveyRow::Engine, "М1.5.4 EURO2", 2},
    {SurveyRow::Engine, "MP7.0 EURO2", 3},
    {SurveyRow::Engine, "MP7.0 EURO3", 4},
    {SurveyRow::Engine, "Bosch 7.9.7 EURO2", 5},
    {SurveyRow::Engine, "Bosch 7.9.7 EURO3", 6},
    {SurveyRow::Engine, "Bosch 7.9.7 EURO4", 6},
    {SurveyRow::Engine, "Bosch ME17.9.7", 10},
    {SurveyRow::Engine, "Январь 5 R83", 7},
    {SurveyRow::Engine, "Январь 5 EURO2", 8},
    {SurveyRow::Engine, "Январь 7.2 EURO2 (Итэлма)", 9},
    {SurveyRow::Engine, "Январь 7.2 EURO2 (АВТЭЛ)", 9},
    {SurveyRow::Engine, "VS5.1 R83 (Итэлма)", 11},
    {SurveyRow::Engine, "VS5.1 EURO2 (Итэлма)", 12},
    {SurveyRow::Engine, "M73 EURO3 (Итэлма)", 13},
    {SurveyRow::Engine, "M73 EURO3 (АВТЭЛ)", 13},
    {SurveyRow::Engine, "M74 (Итэлма)", 14},
    {SurveyRow::Engine, "M74K (Итэлма)", 34},
    {SurveyRow::Engine, "M75 (Итэлма)", 28},
    {SurveyRow::Immobilizer, "АПС6.1", 16},
    {SurveyRow::Immobilizer, "АПС6(4)", 15},
    {SurveyRow::Immobilizer, "АПС PRIORA", 17},
    {SurveyRow::ElectroPackage, "Калина ЛЮКС", 19},
    {SurveyRow::ElectroPackage, "Калина НОРМА", 18},
    {SurveyRow::ElectroPackage, "PRIORA", 17},
    {SurveyRow::Climate, "Отопитель", 20},
    {SurveyRow::Climate, "Климат", 20},
    {SurveyRow::Climate, "Климат Калина", 20},
    {SurveyRow::Climate, "Отопитель Приора", 21},
    {SurveyRow::Climate, "Климат Panasonic", 22},
    {SurveyRow::Climate, "Климат Halla", 23},
    {SurveyRow::PowerSteering, "ЭМУР MANDO (Корея)", 25},
    {SurveyRow::PowerSteering, "ЭМУР MANDO (Корея)", 25, true},
    {SurveyRow::PowerSteering, "ЭУРУ (Калуга)", 24, true},
    {SurveyRow::PowerSteering, "ЭУРУ (Калуга)", 0, false},
    {SurveyRow::PowerSteering, "Отсутствует", 0, false},
    {SurveyRow::Abs, "ABS8.1", 35},
    {SurveyRow::Abs, "ABS8.1", 36, false, true},
    {SurveyRow::Abs, "ABS8.0", 37},
    {SurveyRow::Abs, "ABS8.0", 37, false, true},
    {SurveyRow::Abs, "ABS5.3", 38},
    {SurveyRow::Abs, "ABS9.0", 39},
    {SurveyRow::Airbag, "Autoliv ACU3", 26},
    // Texts that open nothing.
    {SurveyRow::Engine, "Январь 4 EURO2", 0},
    {SurveyRow::Engine, "", 0},
    {SurveyRow::Airbag, "ТАКАТА", 0},
    {SurveyRow::Abs, "Отсутствует", 0, false, true},
    {SurveyRow::Engine, "Тип неизвестен", 0},
    // A caption belongs to its own row only.
    {SurveyRow::ElectroPackage, "АПС6.1", 0},
    {SurveyRow::Immobilizer, "PRIORA", 0},
    {SurveyRow::Climate, "ABS8.1", 0, false, true},
    // Latin "M" in place of the Cyrillic Em of the M1.5.4 captions, and the reverse, match nothing.
    {SurveyRow::Engine, "M1.5.4 R83", 0},
    {SurveyRow::Engine, "M1.5.4 EURO2", 0},
    {SurveyRow::Engine, "М1.5.4 R83 ", 0},
};

TEST(SurveyCaptionCodes, EachRowOpensTheUnitItsCaptionNames)
{
    // EXPECT lets the loop go on after a wrong entry, and the message names the row and caption,
    // since the line number is the same for all.
    for (const Case& c : kCases)
        EXPECT_EQ(SurveyCaptionCodes(c.row, {c.caption, c.tick, c.gaz}), c.code)
            << "row " << int(c.row) << " caption '" << c.caption << "'";
}

TEST(SurveyCaptionCodes, LatinAndCyrillicMDiffer)
{
    // The Bosch M1.5.4 captions start with the two-byte Cyrillic Em, the MP7.0 ones with the Latin M.
    const std::string cyrillic = "М1.5.4 R83";
    // Plain char may be signed, and 0xD0 would then compare as -48, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(cyrillic[0]), 0xD0);
    EXPECT_EQ(SurveyCaptionCodes(SurveyRow::Engine, {"MP7.0 EURO2"}), 3);
}

} // namespace
