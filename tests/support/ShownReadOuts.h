#pragma once

#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

// What a window's pages show, one line per control: label texts (with their colour, and dim when
// disabled), grid cells, list choices, field texts, and whether a control without children (a lamp, a
// picture's mark) is shown. Two such lists differ when anything read from a unit is on show in one of them
// and not in the other.
inline QStringList shownOn(const std::vector<QWidget*>& pages)
{
    QStringList out;
    for (size_t p = 0; p < pages.size(); ++p) {
        const QWidget* page = pages[p];
        for (const QWidget* w : page->findChildren<QWidget*>()) {
            const QString at =
                QStringLiteral("page %1 %2 %3: ").arg(p).arg(w->metaObject()->className(), w->objectName());
            const QString seen = w->isVisibleTo(page) ? QStringLiteral("shown ") : QStringLiteral("hidden ");
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                out << at + seen + label->text() + (label->isEnabled() ? " " : " (dim) ") +
                           label->palette().color(QPalette::WindowText).name();
            } else if (const auto* grid = qobject_cast<const StringGrid*>(w)) {
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c)
                        if (!grid->cell(c, r).isEmpty())
                            out << at + QStringLiteral("(%1,%2) ").arg(c).arg(r) + grid->cell(c, r);
            } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
                out << at + QString::number(list->currentIndex()) + " " + list->currentText() + " " +
                           list->placeholderText();
            } else if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
                if (!qobject_cast<const QComboBox*>(field->parentWidget()))
                    out << at + field->text();
            } else if (w->children().isEmpty() && !w->objectName().isEmpty()) {
                out << at + seen;
            }
        }
    }
    return out;
}

// Nothing is on show beside what `unread` shows: every line of `now` is one of its lines (a cell that
// shows nothing has no line).
inline bool nothingBeside(const QStringList& unread, const QStringList& now)
{
    return std::all_of(now.begin(), now.end(), [&](const QString& line) { return unread.contains(line); });
}

// The lines only one of the two lists has, for a failure message.
inline std::string differences(const QStringList& before, const QStringList& now)
{
    std::string out;
    for (const QString& line : before)
        if (!now.contains(line))
            out += "  was " + line.toStdString() + "\n";
    for (const QString& line : now)
        if (!before.contains(line))
            out += "  now " + line.toStdString() + "\n";
    return out;
}
