/*
 * Checks that Qt's own dialog buttons read in Russian after the install, and skips where Qt's
 * Russian catalogue is absent.
 */
#include "app/QtTranslations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLibraryInfo>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

bool russianCatalogueInstalled()
{
    // A catalogue kept in another folder counts as not installed.
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists(QStringLiteral("qtbase_ru.qm"));
}

TEST(QtTranslationsTest, StandardButtonsSpeakRussian)
{
    if (!russianCatalogueInstalled())
        GTEST_SKIP() << "Qt's Russian translations (qt6-translations-l10n) are not installed";
    ASSERT_TRUE(QtTranslations::install());
    // Created after the install, so the button texts are looked up with the translation already in
    // place.
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Отмена"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QString::fromUtf8("Сохранить"));
}

} // namespace
