// The Priora electropackage window without a diagnosis, as while its unit answers: what it shows of whole
// answers, its configuration editor, the car picture's overlays and hot spots, its keys, and its layout on a
// small screen.
#include "platform/QtText.h"
#include "units/body/priora_electropackage/EPPAnswerCheck.h"
#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "widgets/CarPicture.h"
#include "widgets/HotSpot.h"
#include "widgets/PictureOverlay.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;
using namespace epprioratexts;

Bytes statusByte(size_t at, uint8_t value)
{
    Bytes out(20, 0);
    out[0] = 0x61;
    out[1] = 0x01;
    out[at] = value;
    return out;
}

// A whole identification, its VIN "XTA", the rest zero.
Bytes identification()
{
    Bytes out(EPPrioraIdentificationLength, 0);
    out[0] = 0x5A;
    out[1] = 0x80;
    out[2] = 'X';
    out[3] = 'T';
    out[4] = 'A';
    return out;
}

const Bytes kIdentification = identification();

class EPPrioraDisplay : public ::testing::Test
{
  protected:
    TEPPriora window;

    void SetUp() override
    {
        window.resize(1024, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setUnitConnected(true); // its buttons need a unit that answers
    }

    void answer(const Bytes& payload) { window.apply(EPPAnswerCheck().decode(AnswerPayload(payload))); }
    bool shown(EPPrioraOverlay o) const { return !window.overlay(o)->isHidden(); }
    void showPage(int page) { window.ui.PageControl->setCurrentIndex(page); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(&window, &press);
    }
    void release(int k)
    {
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(&window, &up);
    }
};

} // namespace

// The editor is loaded from the first status answer shown on page 1 once a read is due, never from an
// identification, and only once.
TEST_F(EPPrioraDisplay, EditorLoadsFromTheFirstStatusOnPageOne)
{
    EXPECT_EQ(window.ui.PageControl->currentIndex(), 1);
    EXPECT_EQ(window.editorRows(), (EPPrioraConfiguration::Rows{kNoValue, kNoValue, kNoValue, kNoValue,
                                                                kNoValue, kNoValue, kNoValue}));
    window.ConfigReadPending = 1;
    answer(kIdentification);
    EXPECT_EQ(window.editorRows()[6], kNoValue);
    EXPECT_FALSE(window.BitBtn1->isEnabled());
    EXPECT_EQ(window.StringGrid6->cell(1, 0), QStringLiteral("XTA"));
    // Slots not read yet show empty on the page.
    EXPECT_EQ(window.StringGrid2->cell(1, 0), QString());

    showPage(0);
    answer(statusByte(11, 0x08));
    EXPECT_EQ(window.ConfigReadPending.load(), 1) << "the editor is on page 1";
    showPage(1);
    answer(statusByte(11, 0x08));
    EXPECT_EQ(window.editorRows(), (EPPrioraConfiguration::Rows{kNo, kNo, kNo, kNo, kNo, kNo, kLux}));
    EXPECT_TRUE(window.BitBtn1->isEnabled());
    EXPECT_EQ(window.ConfigReadPending.load(), 0);

    // The user's choice stays until the next read is due.
    window.ConfigValue[0]->setCurrentIndex(0);
    answer(statusByte(11, 0x10));
    EXPECT_EQ(window.editorRows()[0], kYes);
    EXPECT_EQ(window.editorRows()[6], kLux);
}

// The flags go with the command as chosen at the click; the button waits for the next read.
TEST_F(EPPrioraDisplay, WriteCarriesTheFlagsOfTheClick)
{
    window.ConfigReadPending = 1;
    answer(statusByte(11, 0x08));
    window.ConfigValue[1]->setCurrentIndex(0); // "да"
    window.ConfigValue[6]->setCurrentIndex(1); // "норма"
    window.BitBtn1->click();
    EXPECT_EQ(window.WriteRequest.load(), EPPrioraCommands::kWrite | 0x42);
    EXPECT_FALSE(window.BitBtn1->isEnabled());
}

TEST_F(EPPrioraDisplay, WindowLifterShowsOnlyTheArrowOfItsMotion)
{
    using O = EPPrioraOverlay;
    answer(statusByte(6, 0x01));
    EXPECT_TRUE(shown(O::PLdown));
    EXPECT_FALSE(shown(O::PLup));
    answer(statusByte(6, 0x02));
    EXPECT_TRUE(shown(O::PLup));
    EXPECT_FALSE(shown(O::PLdown)) << "the newer arrow of the pair only";
    answer(statusByte(6, 0x00));
    EXPECT_FALSE(shown(O::PLup));
    EXPECT_FALSE(shown(O::PLdown));
    EXPECT_TRUE(shown(O::key)) << "the driver's door lock reads closed";
    answer(statusByte(2, 0x80));
    EXPECT_FALSE(shown(O::key));
    // Other pages leave the picture as it is.
    showPage(0);
    answer(statusByte(6, 0x40));
    EXPECT_FALSE(shown(O::ZPup));
}

// A no-errors answer after a list leaves one row with empty other cells.
TEST_F(EPPrioraDisplay, NoErrorsAfterCodesLeavesOneRow)
{
    answer({0x53, 0x03, 0x80, 0x01, 0x80, 0x02, 0x80, 0x03});
    EXPECT_EQ(window.StringGrid1->rowCount(), 3);
    answer({0x53, 0x00});
    EXPECT_EQ(window.StringGrid1->rowCount(), 1);
    EXPECT_EQ(window.StringGrid1->cell(0, 0), t(epprioradecodetexts::kNoErrors));
    EXPECT_EQ(window.StringGrid1->cell(1, 0), QString());
}

// A release that comes while its press still waits for the thread is carried with it.
TEST_F(EPPrioraDisplay, HotSpotReleaseFollowsItsPress)
{
    QTest::mousePress(window.Mdv[2], Qt::MiddleButton);
    EXPECT_EQ(window.ActuatorPressed.load(), 3);
    QTest::mouseRelease(window.Mdv[2], Qt::MiddleButton);
    EXPECT_EQ(window.ActuatorPressed.load(), 3 | EPPrioraCommands::kReleased);
    EXPECT_EQ(window.ActuatorReleased.load(), 1);

    window.ActuatorReleased = 0;
    window.mdvMouseDown(5);
    window.ActuatorPressed = 0; // taken by the thread
    window.mdvMouseUp(5);
    EXPECT_EQ(window.ActuatorPressed.load(), 0);
    EXPECT_EQ(window.ActuatorReleased.load(), 1);
    EXPECT_EQ(window.Mdv[0]->cursor().shape(), Qt::PointingHandCursor);
}

// S and D press the switch-off and switch-on buttons on page 1, in either keyboard layout.
TEST_F(EPPrioraDisplay, SAndDSwitchOnPageOneOnly)
{
    constexpr int kCyrillicYeru = 0x042B; // on S
    constexpr int kCyrillicVe = 0x0412;   // on D
    window.ComboBox6->setCurrentIndex(4);
    key(Qt::Key_S);
    EXPECT_EQ(window.SwitchOffCode.load(), 5);
    EXPECT_TRUE(window.Button13->isDown());
    release(Qt::Key_S);
    EXPECT_FALSE(window.Button13->isDown());
    EXPECT_EQ(window.focusWidget(), window.ComboBox6);
    key(kCyrillicVe);
    EXPECT_EQ(window.SwitchOnCode.load(), 5);
    release(kCyrillicVe);
    EXPECT_FALSE(window.Button14->isDown());

    window.SwitchOnCode = 0;
    window.SwitchOffCode = 0;
    key(Qt::Key_D, Qt::ShiftModifier);
    for (int page : {0, 2, 3}) {
        showPage(page);
        key(Qt::Key_D);
        key(kCyrillicYeru);
    }
    EXPECT_EQ(window.SwitchOnCode.load(), 0);
    EXPECT_EQ(window.SwitchOffCode.load(), 0);
}

// On a screen 800 pixels wide the grids and fonts shrink; the car picture with its overlays and hot spots
// keeps its design size and positions.
TEST(EPPrioraLayout, PictureKeepsItsSizeOnASmallScreen)
{
    struct Measure
    {
        QSize picture;
        QRect mdv8;
        QRect zpDown;
        int column;
        int font;
        int pictureRight;
        int rightColumn;
        int pageWidth;
    };
    const auto measure = [](int screenWidth) {
        ScreenScale::setScreenWidth(float(screenWidth));
        const auto window = std::make_unique<TEPPriora>();
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        return Measure{window->Panel1->size(),
                       window->Mdv[7]->geometry(),
                       window->overlay(EPPrioraOverlay::ZPdown)->geometry(),
                       window->StringGrid4->columnWidth(0),
                       window->ui.Page[0]->font().pixelSize(),
                       window->Panel1->geometry().right(),
                       window->StringGrid3->geometry().left(),
                       window->ui.Page[1]->minimumWidth()};
    };
    const Measure design = measure(1024);
    const Measure small = measure(800);
    for (const Measure& m : {design, small}) {
        EXPECT_EQ(m.picture, QSize(141, 450));
        EXPECT_EQ(m.mdv8, QRect(88, 356, 32, 23));
        EXPECT_EQ(m.zpDown, QRect(88, 349, 32, 32));
        EXPECT_GT(m.rightColumn, m.pictureRight) << "nothing lies over the picture";
    }
    EXPECT_EQ(design.column, 450);
    EXPECT_EQ(small.column, 351);
    EXPECT_LT(small.font, design.font);
    // The pages are as wide as the other unit windows' (1012 design pixels), so that none scrolls sideways.
    EXPECT_EQ(design.pageWidth, 1012);
    EXPECT_LE(small.pageWidth, 1012 * 800 / 1024);
}
