/*
 * Drives a two-page test window from a polling thread. The window's command fields carry requests
 * to the thread, whose passes take them and send the matching exchanges. Answers go through the
 * decoder built in decoderFor, which returns display closures for the grids or a write
 * acknowledgement count. Results of the write sequences go back into window fields, where a test
 * can read them. Hooks and addresses must be set before makeThread runs, because it copies them
 * into the thread's setup.
 */
#include "TestUnit.h"

#include "link/TCOMPortFunc.h"
#include "widgets/StringGrid.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <optional>

namespace {

QString hex4(uint8_t hi, uint8_t lo)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X", hi, lo);
    return QString::fromLatin1(text);
}

class TestUnitThread : public UnitPollingThread
{
  public:
    TestUnitThread(Setup setup, TestUnit& window) : UnitPollingThread(std::move(setup)), window_(window) {}
    // Joins here rather than leaving it to the base class, because a running pass uses this
    // class's overrides and window_, which are gone once this destructor has finished.
    ~TestUnitThread() override { stopAndJoin(); }

  protected:
    void startRequests() override
    {
        if (window_.readsIdentification)
            request({0x1A, 0x80});
    }

    void pass(int page) override
    {
        if (page == 0) {
            // A neighbour exchange takes the whole pass: the early return skips the value read and
            // leaves a pending WriteRequest for a later pass.
            if (take(window_.NeighbourRequest) == 1) {
                LinkSupervisor::fillBody(std::array<uint8_t, 2>{0x21, 0x01});
                Exchange(TestUnit::Neighbour, 2);
                return;
            }
            request({0x21, 0x01});
            const int32_t writeRequest = take(window_.WriteRequest);
            if (writeRequest == 1)
                write();
            else if (writeRequest == 2 || writeRequest == 3)
                judgedWrite(writeRequest == 2);
            return;
        }
        // The clear goes out before the code read below, so that the same pass already asks for
        // the list as it stands after clearing.
        if (take(window_.CommandCode) == 1) {
            request({0x14, 0xFF, 0x00});
            ClearErrorGrid();
        }
        request({0x18, 0x00, 0xFF, 0x00});
    }

  private:
    TestUnit& window_;

    void write()
    {
        window_.Writing = true;
        DecodeEachAnswer oneByOne;
        COMPortFunc.TesterPresentOk = 0;
        request({0x3E});
        window_.TesterPresentDecoded = COMPortFunc.TesterPresentOk == 1;
        // Zeroed just before the write request, so that the count read afterwards holds no
        // acknowledgements from earlier ones.
        COMPortFunc.WriteAckCount = 0;
        request({0x3B, 0x01, 0x0F});
        window_.WriteExchanged = true;
        // -2 marks answers that were not decoded, which keeps that case apart from a true count of
        // 0.
        window_.WriteAcks = answersDecoded() ? COMPortFunc.WriteAckCount.load() : -2;
        window_.Writing = false;
    }

    void judgedWrite(bool oneByOne)
    {
        // The optional lets the mode be chosen at run time yet last until the method ends; an
        // object declared inside the if would be destroyed before the first request.
        std::optional<DecodeEachAnswer> mode;
        if (oneByOne)
            mode.emplace();
        request({0x3E});
        countWrites();
        request({0x3B, 0x01, 0x0F});
        window_.WriteAcknowledged = writeAcknowledged(1) ? 1 : 0;
    }
};

// Values go to the value grid, codes to the code grid; the window is reached only on the GUI thread.
UnitDecoder decoderFor(TestUnit* window)
{
    QPointer<TestUnit> w(window);
    return {[w, onAnswer = window->onAnswer](const AnswerPayload& p, UnitAnswer& answer) {
        if (onAnswer)
            onAnswer(p);
        if (p.sid() == 0x61 && p.lid() == 0x01) {
            const QString a = QString::number(p.byte(2));
            const QString b = QString::number(p.byte(3));
            answer.Display = [w, a, b] {
                w->StringGrid2->setCell(1, 0, a);
                w->StringGrid2->setCell(1, 1, b);
            };
        } else if (p.sid() == 0x7B) {
            answer.Link.WriteAckAdded = 1;
        } else if (p.sid() == 0x58) {
            const int n = p.byte(1);
            QStringList codes;
            // Records are three bytes long and start at offset 2, and one is used only if all its
            // bytes arrived. With n = 2, a size of 8 gives both codes, while a size of 7 stops
            // after the first, since 7 < 7 fails.
            for (int i = 0; i < n && 2 + 3 * i + 2 < static_cast<int>(p.size()); ++i)
                codes << hex4(p.byte(2 + 3 * i), p.byte(3 + 3 * i));
            answer.Display = [w, codes] {
                w->StringGrid1->setRowCount(std::max<int>(1, static_cast<int>(codes.size())));
                for (int r = 0; r < codes.size(); ++r)
                    w->StringGrid1->setCell(0, r, codes[r]);
            };
        }
    }};
}

} // namespace

TestUnit::TestUnit() : UnitWindow(Frame{"TestUnit", {"Values", "Codes"}, /*HasProgressBar=*/true, "testunit"})
{
    StringGrid2 = UnitFrameUi::makeGrid(ui.Page[0], "StringGrid2", UnitFrameUi::GridKind::Value, {200, 100});
    StringGrid2->setRowCount(2);
    StringGrid1 = UnitFrameUi::makeGrid(ui.Page[1], "StringGrid1", UnitFrameUi::GridKind::Code, {100, 300});
    StringGrid1->setRowCount(1);
    Button1 = new QPushButton(QStringLiteral("Clear"), ui.Page[1]);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { CommandCode = 1; });
    (new QVBoxLayout(ui.Page[0]))->addWidget(StringGrid2);
    auto* codes = new QVBoxLayout(ui.Page[1]);
    codes->addWidget(StringGrid1);
    codes->addWidget(Button1);
    registerCommands({&CommandCode, &NeighbourRequest, &WriteRequest});
    addUnitControls({Button1});
}

void TestUnit::resetOnShow()
{
    for (int r = 0; r < 2; ++r)
        StringGrid2->setCell(1, r, QStringLiteral("---"));
}

std::unique_ptr<UnitPollingThread> TestUnit::makeThread(UnitPollingThread::Setup base)
{
    base.Unit.Address = Address;
    base.Unit.SecondAddress = secondAddress;
    base.Unit.LostOnSilentPass = lostOnSilentPass;
    base.Pipelined = pipelined;
    base.Answer.Sources = {Address};
    if (secondAddress != 0)
        base.Answer.Sources.push_back(secondAddress);
    base.Answer.Decoder = decoderFor(this);
    base.Answer.Link = answerLink;
    // Writing is raised only around write(), so the hook stays quiet during ordinary polling and
    // judgedWrite().
    base.Answer.OnDecodeAwaited = [this] {
        if (Writing && onDecodeAwaited)
            onDecodeAwaited();
    };
    auto thread = std::make_unique<TestUnitThread>(std::move(base), *this);
    // A plain observer pointer; ownership passes to the caller with the return.
    current_ = thread.get();
    return thread;
}
