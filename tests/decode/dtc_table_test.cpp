/*
 * Guards the contents and the lookup of the two trouble-code tables. Sizes, order and overlap
 * check the tables as a whole, and sample entries check single texts. The tests cover the steps
 * that lead from a unit to a text: dtcTableForUnit picks the table, findDtc finds the entry by its
 * two bytes, and descriptionFor chooses the wording for the unit. Since the totals and samples are
 * fixed here, an edit to a table can call for an edit in this place as well.
 */
#include "decode/DtcTable.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

int codeOf(const DtcEntry& e)
{
    // Orders codes by high byte, then low: 0x01, 0x02 gives 258 and 0xC0, 0x01 gives 49153.
    return e.high * 256 + e.low;
}

std::set<int> codes(std::span<const DtcEntry> table)
{
    // The set answers whether a code is present. It would hide a repeated code, which the
    // ascending-order test catches instead.
    std::set<int> out;
    for (const auto& e : table)
        out.insert(codeOf(e));
    return out;
}

TEST(DtcTable, SizesMatchTheTwoLists)
{
    EXPECT_EQ(DtcTable1.size(), 75u);
    EXPECT_EQ(DtcTable2.size(), 200u);
}

TEST(DtcTable, EntriesAreAscendingAndNamedAfterTheirBytes)
{
    for (auto table : {DtcTable1, DtcTable2}) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(std::string(table[i].text));
            // The text follows from the bytes, padded to four hex digits: 0x04, 0x45 gives P0445.
            // The letter stays P for a high byte such as 0xC0 too, hence PC001.
            EXPECT_EQ(table[i].text, "P" + NumberText::hex(codeOf(table[i]), 4));
            if (i > 0) {
                // Strictly less, so a repeated code fails as well as one out of order.
                EXPECT_LT(codeOf(table[i - 1]), codeOf(table[i]));
            }
        }
    }
}

TEST(DtcTable, EveryEntryDescribesTheCodeForSomeUnit)
{
    // An entry may leave its general description empty if its variant has one. Code 0x06, 0x18 in
    // DtcTable2 has a text for unit 33 but none for units 10 and 30.
    for (auto table : {DtcTable1, DtcTable2})
        for (const auto& e : table)
            EXPECT_TRUE(!e.description.empty() || !e.variant.description.empty()) << e.text;
}

TEST(DtcTable, SixtyThreeSharedCodesFortySixWithOtherTexts)
{
    // 63 of the 75 codes in DtcTable1 are also in DtcTable2, which leaves 12 found in the first
    // table alone.
    const auto first = codes(DtcTable1);
    int shared = 0;
    int differing = 0;
    for (const auto& e : DtcTable2) {
        if (!first.contains(codeOf(e)))
            continue;
        ++shared;
        const DtcEntry* other = findDtc(DtcTable1, e.high, e.low);
        // Ends the test here, as the next line would follow a null pointer.
        ASSERT_NE(other, nullptr);
        // Adds 1 when the general texts differ and 0 when they agree; variants are not compared.
        // With 46 differing, 17 shared codes read the same in both tables, so the choice of table
        // matters even for a code that both hold.
        differing += other->description != e.description;
    }
    EXPECT_EQ(shared, 63);
    EXPECT_EQ(differing, 46);
}

TEST(DtcTable, UnitGroupsChooseTheirTable)
{
    // Comparing data() shows that the unit gets the table itself and not another span with equal
    // contents.
    for (int unit : {1, 2, 7, 8, 9, 11, 12})
        EXPECT_EQ(dtcTableForUnit(unit).data(), DtcTable1.data()) << unit;
    for (int unit : {3, 4, 5, 6, 10, 13, 14, 28, 29, 30, 31, 32, 33, 34, 42, 43, 44})
        EXPECT_EQ(dtcTableForUnit(unit).data(), DtcTable2.data()) << unit;
    // A unit without a table, even -1, gets an empty span. findDtc gives null for an empty span,
    // so the two calls can be chained for such a unit.
    for (int unit : {0, 15, 26, 27, 35, 41, 45, 46, 47, -1})
        EXPECT_TRUE(dtcTableForUnit(unit).empty()) << unit;
}

struct Sample
{
    std::span<const DtcEntry> table;
    uint8_t high, low;
    const char* text;
    const char* description;
};

// Entries read back against the lists, typos, guillemets and the leading blank included.
TEST(DtcTable, SampleEntriesHoldTheirTexts)
{
    // P0102, P0445, P0650 and P1603 are sampled from both tables with different texts, so a mix-up
    // of the tables would fail.
    const Sample samples[] = {
        {DtcTable1, 0x01, 0x02, "P0102", "Низкий уровень сигнала с датчика расхода воздуха"},
        {DtcTable1, 0x01, 0x22, "P0122", "Низкий уровень сигнала с датчика положения дросселя"},
        {DtcTable1, 0x04, 0x45, "P0445", "Клапан продувки адсорбера всегда закрыт (цепь замкнута на замлю)"},
        {DtcTable1, 0x06, 0x50, "P0650", "Неисправность цепи лампы «Check engine»"},
        {DtcTable1, 0x16, 0x03, "P1603", "Ошибка EEPROM"},
        {DtcTable1, 0x16, 0x22, "P1622", "Ошибка EEPROM"},
        {DtcTable2, 0x00, 0x30, "P0030", "Нагреватель ДК до нейтрализатора, обрыв цепи управления"},
        {DtcTable2, 0x01, 0x02, "P0102",
         "Датчик массового расхода воздуха, низкий уровень выходного сигнала"},
        {DtcTable2, 0x04, 0x45, "P0445", "КПА, замыкание цепи управления на массу или бортовую сеть"},
        {DtcTable2, 0x05, 0x60, "P0560", "Напряжение бортсети: различие напряжения на клеммах '15' и '30'"},
        {DtcTable2, 0x06, 0x50, "P0650", "Лампа индикации неисправности, цепь управления неиспрана"},
        {DtcTable2, 0x06, 0x54, "P0654", "Тахометр комбинации приборов, цепь управления неиспрана"},
        {DtcTable2, 0x13, 0x36, "P1336",
         "Мониторинг управления приводом ДЗ: расслогласование показаний датчиков"},
        {DtcTable2, 0x15, 0x78, "P1578", "Привод лроссельной заслонки: выход за пределы адаптации"},
        {DtcTable2, 0x16, 0x03, "P1603", "Неисправность энергонезависимой памяти (EEPROM) контроллера"},
        {DtcTable2, 0x21, 0x76, "P2176", " Привод дроссельной заслонки: не произведена адаптация привода"},
        {DtcTable2, 0x22, 0x70, "P2270", "Сигнал датчика кислорода 2 находится в состоянии «бедно»"},
        {DtcTable2, 0x23, 0x07, "P2307",
         "Катушка зажиг. цилиндра 4, замыкание цепи управления на борт. сеть"},
        {DtcTable2, 0xC0, 0x01, "PC001", "Неисправность информационной CAN-шины"},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.text);
        const DtcEntry* e = findDtc(s.table, s.high, s.low);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, s.text);
        // Compared character for character: a spelling changed in a table must be changed in the
        // sample too.
        EXPECT_EQ(e->description, s.description);
    }
}

TEST(DtcTable, CodesOutsideATableAreNotFound)
{
    // The search must not settle for a neighbour: 0x01, 0x01 comes just before the entry P0102.
    EXPECT_EQ(findDtc(DtcTable1, 0x01, 0x01), nullptr);
    EXPECT_EQ(findDtc(DtcTable1, 0x04, 0x20), nullptr);
    EXPECT_EQ(findDtc(DtcTable1, 0x00, 0x00), nullptr);
    EXPECT_EQ(findDtc(DtcTable2, 0x00, 0x00), nullptr);
    EXPECT_EQ(findDtc(DtcTable2, 0x02, 0x63), nullptr);
    EXPECT_EQ(findDtc({}, 0x01, 0x02), nullptr);
}

struct UnitText
{
    uint8_t high, low;
    int unit;
    const char* description; // null: no description for this unit
};

TEST(DtcTable, UnitDependentDescriptions)
{
    // Units 10, 14, 28 and 33 number the throttle sensor in P0122, while 4 and 32 do not. For
    // 0x06, 0x16 to 0x18 unit 33 reports ROM errors; the other units tested get the starter relay
    // for the first two codes and nothing for the third.
    const UnitText cases[] = {
        {0x01, 0x22, 10, "Датчик положения дроссельной заслонки 1, низкий уровень выходного сигнала"},
        {0x01, 0x22, 14, "Датчик положения дроссельной заслонки 1, низкий уровень выходного сигнала"},
        {0x01, 0x22, 28, "Датчик положения дроссельной заслонки 1, низкий уровень выходного сигнала"},
        {0x01, 0x22, 33, "Датчик положения дроссельной заслонки 1, низкий уровень выходного сигнала"},
        {0x01, 0x22, 4, "Датчик положения дроссельной заслонки, низкий уровень выходного сигнала"},
        {0x01, 0x22, 32, "Датчик положения дроссельной заслонки, низкий уровень выходного сигнала"},
        {0x01, 0x23, 33, "Датчик положения дроссельной заслонки 1, высокий уровень выходного сигнала"},
        {0x01, 0x23, 29, "Датчик положения дроссельной заслонки, высокий уровень выходного сигнала"},
        {0x06, 0x16, 33, "Ошибка внешнего ПЗУ блока управления (ROM2)"},
        {0x06, 0x16, 10, "Цепь управления реле стартера, замыкание на массу"},
        {0x06, 0x17, 33, "Ошибка внешнего ПЗУ блока управления (ROM3)"},
        {0x06, 0x17, 42, "Цепь управления реле стартера, замыкание на +12В"},
        {0x06, 0x18, 33, "Ошибка внешнего ПЗУ блока управления (ROM4)"},
        {0x06, 0x18, 30, nullptr},
        {0x06, 0x18, 10, nullptr},
    };
    for (const auto& c : cases) {
        // Without the casts a uint8_t would be printed as a character. The trace shows decimal
        // numbers, so 0x16 appears as 22.
        SCOPED_TRACE(testing::Message() << int(c.high) << ' ' << int(c.low) << " unit " << c.unit);
        const DtcEntry* e = findDtc(DtcTable2, c.high, c.low);
        ASSERT_NE(e, nullptr);
        const auto description = e->descriptionFor(c.unit);
        if (c.description) {
            // Ends the test on an empty optional, which must not be dereferenced below.
            ASSERT_TRUE(description.has_value());
            EXPECT_EQ(*description, c.description);
        } else {
            EXPECT_FALSE(description.has_value());
        }
    }
}

} // namespace
