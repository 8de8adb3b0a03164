#include "forms/GuiBox.h"
#include "link/TCOMPortFunc.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Windows are tested without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Link errors show their box as in the program.
    TCOMPortFunc::SetDefaultBoxFunction(GuiBox::linkBox);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
