#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The two service procedures the ABS unit runs itself on command (routine FB): bleeding the brake circuits
// one after another (option 02) and vacuum filling of the hydraulic unit (option 01). Plain data: the
// requests, the in-order count of bled circuits, the status byte a result leaves in the unit, and what the
// polling thread reports to the open dialog.
namespace AbsProcedure {

using Bytes = std::vector<uint8_t>;

inline constexpr int kBleeding = 1; // the window's procedure mode while the bleeding dialog is open
inline constexpr int kFilling = 2;  // ... the filling dialog
inline constexpr int kCircuits = 4;
inline constexpr int kPauseMax = 150;

// The unit's results in 73 FB r q.
inline constexpr uint8_t kDone = 0x02;
inline constexpr uint8_t kIncomplete = 0x04;
inline constexpr uint8_t kFailed = 0x08;

// What the dialog's "Старт" captured. Bleeding: circuit 1..4 and cycles 3..5. Filling: the item of the
// total-time list (0 for 50 s … 10 for 150 s) and the pause 0..150 s.
struct Step
{
    int Mode = 0;
    int First = 0;  // circuit, or time item
    int Second = 0; // cycles, or pause
};

// The command word of the dialogs' button: low byte 4 (bleeding) or 5 (filling), byte 1 start or stop,
// bytes 2 and 3 the step's values.
inline constexpr int kStartAction = 1;
inline constexpr int kStopAction = 2;
int commandOf(int mode);
int32_t startWord(const Step& step);
int32_t stopWord(int mode);
Step stepOf(uint32_t word);
int actionOf(uint32_t word);

// The routine's option for a procedure: 02 bleeding, 01 filling.
uint8_t optionOf(int mode);

Bytes startRequest(int unitCode, const Step& step);
Bytes stopRequest(int unitCode, const Step& step);
Bytes resultRequest(int mode);

// The total time the filling request carries for an item of the time list.
int fillingTime(int unitCode, int item);
// The pause typed in the filling dialog: a whole number 0..150, or none.
std::optional<int> pauseOf(std::string_view text);

// The circuits bled in the prescribed order after circuit (1..4) was bled with success: the first circuit
// always starts the count; the next one in order adds to it; any other circuit ends it.
int nextStage(int stage, int circuit);

// The filling-status byte a result q leaves in the unit, also after a cancel: AA not completed, EE failed,
// 00 a filling done. A bleeding success leaves none (00 goes only after the fourth circuit in order).
std::optional<uint8_t> statusByte(int mode, uint8_t q);

// A result that ends the step: 02, 04 or 08.
bool endsStep(uint8_t q);

// What the polling thread tells the dialog of the running step.
enum class Event : uint8_t {
    Started,    // the start went out
    Progress,   // a result poll of the filling went out
    Done,       // the unit reported success
    Incomplete, // ... not completed
    Failed,     // ... failed
    Refused,    // the unit refused the start or the result: Text is the refusal
    Cancelled,  // the step was stopped (by the user, or by a lost link)
};

struct Report
{
    Event What = Event::Started;
    int Mode = 0;
    int Circuit = 0;  // bleeding: the step's circuit
    std::string Text; // Refused: the unit's refusal
};

// The event of a result that ends the step.
Event eventOf(uint8_t q);

} // namespace AbsProcedure
