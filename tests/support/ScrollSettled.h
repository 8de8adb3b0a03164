#pragma once

#include <QScrollArea>
#include <QScrollBar>

// The scroll area has shown or hidden its bars for their ranges (it does so after the event that changed
// them): what a test waits for before it looks at the bars.
inline bool scrollSettled(const QScrollArea* box)
{
    for (const QScrollBar* bar : {box->horizontalScrollBar(), box->verticalScrollBar()})
        if ((bar->maximum() > bar->minimum()) != bar->isVisible())
            return false;
    return true;
}
