/*
 * Accepts only an identity transform, so even a plain translation fails.
 */
#include "widgets/PixelGrid.h"

#include <QPainter>

bool PixelGrid::plain(const QPainter& painter)
{
    return painter.transform().type() == QTransform::TxNone && painter.device()->devicePixelRatio() == 1;
}
