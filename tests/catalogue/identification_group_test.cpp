// The identification-write group of the engine window's passport page belongs to some unit families only:
// it shows or hides whole, heading, frame, captions, fields and button together.
#include "CatalogueEngineSim.h"
#include "decode/EngineTexts.h"

#include <QGroupBox>
#include <QTabWidget>

#include <utility>

namespace {

QGroupBox* identificationGroup()
{
    for (QGroupBox* group : ECU->findChildren<QGroupBox*>())
        if (group->title() == QString::fromUtf8(enginetexts::kIdentTitle))
            return group;
    return nullptr;
}

TEST_F(CatalogueEngineSim, IdentificationWriteGroupShowsOrHidesWhole)
{
    // Families in turn, so that every change of family shows or hides the group again.
    const std::pair<int, bool> codes[] = {{8, true},   {3, false}, {1, true},   {4, false},  {10, true},
                                          {33, false}, {5, true},  {29, false}, {12, true},  {43, false},
                                          {44, false}, {14, true}, {30, false}, {31, false}, {32, false},
                                          {42, false}, {34, true}};
    for (const auto& [code, shown] : codes) {
        SCOPED_TRACE(code);
        open(code);
        ASSERT_NE(ECU, nullptr);
        ECU->ui.PageControl2->setCurrentIndex(3);
        QGroupBox* group = identificationGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->isVisible(), shown);
        const QList<QWidget*> parts = group->findChildren<QWidget*>();
        EXPECT_GE(parts.size(), 11); // five captions, five fields, the button
        for (const QWidget* part : parts)
            EXPECT_EQ(part->isVisible(), shown) << part->objectName().toStdString();
    }
}

} // namespace
