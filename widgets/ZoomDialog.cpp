/*
 * Hooks the zoom into QDialog's show and done handling.
 */
#include "widgets/ZoomDialog.h"

#include "widgets/ZoomAnimation.h"

#include <QShowEvent>

void ZoomDialog::done(int result)
{
    // Tested first, because QDialog::done hides the dialog.
    if (isVisible())
        ZoomAnimation::close(this);
    QDialog::done(result);
}

void ZoomDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is spontaneous, so it plays no zoom.
    if (!event->spontaneous())
        ZoomAnimation::open(this);
}
