/*
 * Loads the read-out fonts into Qt's application font database and picks a family for a given
 * text. The ids and names are static, one set for the whole program, so registerFont() drops the
 * old set before loading another. family() and familyFor() also work with nothing registered and
 * then give the fallback.
 */
#include "widgets/DisplayFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

int DisplayFont::id_ = -1;
int DisplayFont::wordId_ = -1;
QString DisplayFont::family_;
QString DisplayFont::wordFamily_;

// The file's font registered, its id and family; -1 when it is missing or no font.
int DisplayFont::load(const QString& file, QString& family)
{
    if (!QFile::exists(file))
        return -1;
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    // A registered file without a family is released here, as the caller gets only -1 and could
    // not do it.
    if (families.isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        return -1;
    }
    family = families.first();
    return id;
}

QString DisplayFont::registerFont(const QString& programDir)
{
    unregisterFont();
    // programDir has to end with a slash, since none is added.
    const QString crystal = programDir + "INI/Crystal.ttf";
    for (const QString& file : {crystal, QString(SystemFontFile)}) {
        id_ = load(file, family_);
        if (id_ < 0)
            continue;
        // With Crystal.ttf wordFamily_ stays empty, so words use the same family as numbers.
        if (file != crystal)
            wordId_ = load(WordFontFile, wordFamily_);
        return family_;
    }
    family_ = FallbackFamily;
    return family_;
}

void DisplayFont::unregisterFont()
{
    for (int* id : {&id_, &wordId_}) {
        if (*id >= 0)
            QFontDatabase::removeApplicationFont(*id);
        *id = -1;
    }
    family_.clear();
    wordFamily_.clear();
}

QString DisplayFont::family()
{
    return family_.isEmpty() ? QString(FallbackFamily) : family_;
}

bool DisplayFont::isNumber(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u'-' || c == u'+' || c == u'E' ||
               c == u' ';
    });
}

QString DisplayFont::familyFor(const QString& text)
{
    return wordFamily_.isEmpty() || isNumber(text) ? family() : wordFamily_;
}
