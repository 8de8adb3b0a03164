/*
 * Compares QuickLabel and QuickText pixel by pixel with the Qt classes they must match, QLabel and
 * QStaticText. Both tests run the same texts through nested loops of families, sizes and weights,
 * render each combination once with either class into an image, and require equal images. Each
 * object is first given another text, so that anything kept from it would show as a difference.
 */
#include "widgets/QuickLabel.h"
#include "widgets/QuickText.h"

#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Shared by both tests. U+E000 is a private-use character, "AVWfj" has pairs that kern, "office"
// may form a ligature, and the empty text must still give a valid box and image.
const QStringList kTexts{QStringLiteral("1234"),         QStringLiteral("-12,50"),
                         QStringLiteral("---"),          QStringLiteral("ВЫКЛ"),
                         QStringLiteral("Нет"),          QStringLiteral("AVWfj 9"),
                         QStringLiteral("1ч.2м.5,50c."), QStringLiteral("2150,750"),
                         QStringLiteral("a\nb"),         QString(QChar(0xE000)) + QStringLiteral("12"),
                         QStringLiteral("office"),       QString()};

// The seven-segment font of the read-outs lacks the comma and every letter: those come from a fallback font.
QString segmentFont()
{
    // addApplicationFont returns -1 when the file is missing or does not load; the tests then run
    // with DejaVu Sans Mono instead of being skipped.
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf"));
    return id < 0 ? QStringLiteral("DejaVu Sans Mono") : QFontDatabase::applicationFontFamilies(id).value(0);
}

QFont font(const QString& family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The defaults are those of a plain QLabel. An indent of -1 lets the label derive it from the
// frame, so the sunken looks test that rule while the last look sets 5 outright.
struct LabelLook
{
    Qt::Alignment Align;
    int Frame = QFrame::NoFrame;
    int Margin = 0;
    int Indent = -1;
};

// Both classes come in as a QLabel pointer, and the setters called here are not virtual, so they
// run QLabel's own code for either. Only overridden virtual functions, such as the painting, can
// make the two images differ.
QImage labelImage(std::unique_ptr<QLabel> label, const QString& text, const QFont& f, const LabelLook& look,
                  bool enabled = true)
{
    label->setFrameStyle(look.Frame);
    label->setMargin(look.Margin);
    label->setIndent(look.Indent);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    // Set without a colour group, both colours hold for the disabled state too.
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
    label->setPalette(pal);
    label->setFont(f);
    label->setAlignment(look.Align);
    label->setEnabled(enabled);
    // The fixed size is too small for the longer texts at 33 pixels, so clipping is compared as
    // well.
    label->resize(97, 31);
    label->setText(QStringLiteral("0")); // painted once with another text: what is cached must follow
    label->grab();
    label->setText(text);
    return label->grab().toImage();
}

} // namespace

// The read-outs and status panels must look exactly as QLabel drew them, whatever the text, font,
// alignment, frame or state: centred values, words with kerned pairs, text too wide for the label, line
// breaks, characters the font lacks, a sunken panel's indent, a margin, a disabled label.
TEST(QuickLabel, PaintsTheSamePixelsAsQLabel)
{
    for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), segmentFont()})
        for (int pixels : {9, 19, 33})
            for (bool bold : {false, true})
                for (const LabelLook& look :
                     {LabelLook{Qt::AlignCenter}, LabelLook{Qt::AlignRight | Qt::AlignVCenter},
                      LabelLook{Qt::AlignLeft | Qt::AlignBottom, QFrame::Panel | QFrame::Sunken},
                      LabelLook{Qt::AlignLeft | Qt::AlignVCenter, QFrame::Panel | QFrame::Sunken},
                      LabelLook{Qt::AlignRight | Qt::AlignTop, QFrame::Box, 2},
                      LabelLook{Qt::AlignLeft | Qt::AlignTop, QFrame::NoFrame, 1, 5}})
                    for (const QString& text : kTexts)
                        for (bool enabled : {true, false}) {
                            const QFont f = font(family, pixels, bold);
                            // The loops make 3 * 3 * 2 * 6 * 12 * 2 = 2592 comparisons; without
                            // the trace a failure would not tell which one it was.
                            SCOPED_TRACE(QStringLiteral("%1 %2px bold %3 align %4 \"%5\" enabled %6")
                                             .arg(family)
                                             .arg(pixels)
                                             .arg(bold)
                                             .arg(int(look.Align))
                                             .arg(text)
                                             .arg(enabled)
                                             .toStdString());
                            EXPECT_EQ(labelImage(std::make_unique<QuickLabel>(), text, f, look, enabled),
                                      labelImage(std::make_unique<QLabel>(), text, f, look, enabled));
                        }
}

// The chart labels are placed by their box and drawn at its top left corner, as a QStaticText was.
TEST(QuickText, BoxAndPixelsMatchAStaticText)
{
    for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), segmentFont()})
        for (int points : {6, 8, 11, 14})
            for (bool bold : {false, true})
                for (const QString& text : kTexts) {
                    if (text.contains(u'\n'))
                        continue; // chart labels are single lines
                    QFont f(family, points);
                    f.setBold(bold);
                    SCOPED_TRACE(QStringLiteral("%1 %2pt bold %3 \"%4\"")
                                     .arg(family)
                                     .arg(points)
                                     .arg(bold)
                                     .arg(text)
                                     .toStdString());
                    QStaticText expected(text);
                    // Without this, QStaticText would guess from the text whether it is rich text.
                    expected.setTextFormat(Qt::PlainText);
                    // Lays the text out for f, so that size() below is measured with that font and
                    // not the default one.
                    expected.prepare(QTransform(), f);
                    QuickText quick;
                    // Set before the font and then replaced: a layout kept from it would give a
                    // wrong box or wrong pixels.
                    quick.setText(QStringLiteral("stale"));
                    quick.setFont(f);
                    quick.setText(text);
                    // For an empty text only the width is checked, as the expected height is
                    // quick's own.
                    EXPECT_EQ(quick.box(),
                              text.isEmpty() ? QSizeF(0, quick.box().height()) : expected.size());

                    QImage a(120, 30, QImage::Format_RGB32), b(120, 30, QImage::Format_RGB32);
                    a.fill(Qt::black);
                    b.fill(Qt::black);
                    // A position between pixels, so both must treat the fraction alike.
                    const QPointF at(3.4, 5.6);
                    {
                        QPainter p(&a);
                        // A static text is drawn with the painter's font; the QuickText below
                        // brings its own, so its painter gets none.
                        p.setFont(f);
                        p.setPen(Qt::white);
                        p.drawStaticText(at, expected);
                    }
                    {
                        QPainter p(&b);
                        p.setPen(Qt::white);
                        quick.draw(p, at);
                    }
                    EXPECT_EQ(b, a);
                }
}
