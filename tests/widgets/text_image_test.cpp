#include "widgets/TextImage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A background the text's smoothing shows on: black with a green band and a grey one across it.
QImage background()
{
    QImage image(140, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.fillRect(QRect(0, 12, 140, 6), QColor(0, 255, 0));
    p.fillRect(QRect(60, 0, 30, 40), QColor(96, 96, 96));
    return image;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

// The copied image looks as the text drawn in its place, at any fraction of a pixel, whatever the glyphs
// reach past the box, also after the text, the font or the colour changed.
TEST(TextImage, LooksAsTheTextDrawnInPlace)
{
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSize(11);
    bold.setBold(true);
    QFont italic(QStringLiteral("DejaVu Serif"));
    italic.setPixelSize(22);
    italic.setItalic(true);
    struct Case
    {
        QString text;
        QFont font;
        QColor color;
        QPointF at;
    };
    const Case cases[] = {
        {QStringLiteral("Макс: 123,4"), bold, QColor(192, 192, 192), {4, 6}},
        {QStringLiteral("Мин: -0,5"), bold, QColor(192, 192, 192), {10.3, 3.6}},
        {QStringLiteral("jЙf0:15"), italic, QColor(255, 0, 0), {0.7, 0.2}},
        {QStringLiteral("jЙf0:15"), italic, QColor(255, 255, 0), {0.7, 0.2}},
        {QStringLiteral("jЙf0:15"), italic, QColor(255, 255, 0), {5.2, 0.2}},
        {QStringLiteral("a\nb"), bold, QColor(0, 255, 0), {20.5, 2.5}}, // laid out by the painter
    };
    TextImage kept; // one for every case: what it drew before must not show
    for (const Case& c : cases) {
        QImage copied = background();
        {
            QPainter p(&copied);
            kept.setFont(c.font);
            kept.setText(c.text);
            kept.draw(p, c.at, c.color);
        }
        QImage drawn = background();
        {
            QPainter p(&drawn);
            p.setPen(c.color);
            kept.text().draw(p, c.at);
        }
        EXPECT_LE(largestDifference(copied, drawn), 1) << c.text.toStdString() << " at " << c.at.x();
        EXPECT_NE(drawn, background());
    }
}
