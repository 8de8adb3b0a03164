#pragma once

#include "units/security/aps/Aps61AnswerCheck.h"
#include "units/security/aps/Aps61FormUi.h"
#include "units/security/aps/ApsWindow.h"

// The window of the APS-6.1 immobilizer (code 16) on the unit frame: identification with the black keys as
// the immobilizer and the driver's door module hold them, the error state with clearing, and four output
// tests.
class TAPS61 : public ApsWindow, public Aps61FormUi
{
    Q_OBJECT
  public:
    explicit TAPS61(QWidget* parent = nullptr);
    ~TAPS61() override;

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const Aps61Decoded& answer);

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetDisplay() override;
    StringGrid* errorGrid() override { return StringGrid2; }
};

// The window the catalogue opens, once created.
extern TAPS61* APS61;
