#include "widgets/DisplayFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

int DisplayFont::id_ = -1;
QString DisplayFont::family_;

QString DisplayFont::registerFont(const QString& programDir)
{
    unregisterFont();
    for (const QString& file : {programDir + "INI/Crystal.ttf", QString(SystemFontFile)}) {
        if (!QFile::exists(file))
            continue;
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!families.isEmpty()) {
            id_ = id;
            family_ = families.first();
            return family_;
        }
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
    }
    family_ = FallbackFamily;
    return family_;
}

void DisplayFont::unregisterFont()
{
    if (id_ >= 0)
        QFontDatabase::removeApplicationFont(id_);
    id_ = -1;
    family_.clear();
}

QString DisplayFont::family()
{
    return family_.isEmpty() ? QString(FallbackFamily) : family_;
}
