#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QStringList>

// The part of the label its parents leave visible, up to the page or a scrolled area (scrolled content is
// not cut: it scrolls into view).
inline QRect shownPart(const QLabel* label, const QWidget* page)
{
    QRect shown = label->rect();
    for (const QWidget* w = label; w != page && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            break; // parent is a scroll area's viewport
        shown = shown.intersected(QRect(-label->mapTo(parent, QPoint(0, 0)), parent->size()));
    }
    return shown;
}

// The labels of the page that do not show their whole text: a wrapped label lower than its lines, a single
// line narrower than its text, or either cut by the widgets it lies in.
inline QStringList cutLabels(QWidget* page)
{
    QStringList cut;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QRect room = label->contentsRect().intersected(shownPart(label, page));
        const QSize need = label->wordWrap()
                               ? QSize(room.width(), label->heightForWidth(label->contentsRect().width()))
                               : label->sizeHint();
        if (need.height() > room.height() || (!label->wordWrap() && need.width() > room.width()))
            cut << label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\"");
    }
    return cut;
}
