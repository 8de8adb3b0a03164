#pragma once

#include "app/TOptionBox.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"

#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// A program folder of its own, a fresh settings copy and a fresh dialog for every test.
class OptionBoxFixture : public ::testing::Test
{
  protected:
    using Bytes = std::vector<uint8_t>;

    QTemporaryDir dir;
    std::unique_ptr<TOptionBox> box;
    OptionBoxUi* ui = nullptr;

    void SetUp() override
    {
        Hub().ProgramDir = dir.path().toStdString() + "/";
        Hub().Options = OptionValues{};
        storeFile(OptionValues{});
        box = std::make_unique<TOptionBox>();
        ui = &box->ui();
    }

    std::string cfgPath() const { return Hub().ProgramDir + "option.cfg"; }

    // The settings copy and the file both hold v, as after a main-window show that read the file.
    void storeFile(const OptionValues& v)
    {
        Hub().Options = v;
        ASSERT_TRUE(OptionFile::write(cfgPath(), v));
    }
    // As after a main-window show that found no settings file.
    void noFile()
    {
        std::remove(cfgPath().c_str());
        OptionValues ignored;
        ASSERT_EQ(OptionFile::read(cfgPath(), ignored), OptionFile::ReadResult::Missing);
    }
    Bytes fileBytes() const
    {
        std::ifstream in(cfgPath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static Bytes imageOf(const OptionValues& v)
    {
        const auto image = OptionFile::image(v);
        return Bytes(image.begin(), image.end());
    }
    void showAdapterPage()
    {
        ui->PageControl1->setCurrentWidget(ui->TabSheet2);
        box->show();
    }
    // Closes the next modal message box and keeps its text.
    static void captureNextBox(QString* text)
    {
        QTimer::singleShot(0, [text] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(message, nullptr);
            *text = message->text();
            message->close();
        });
    }
};
