#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Sizes of the engine window's stores. The check covers the first 100 parameters; tolerances exist for 200.
namespace enginemodel {
constexpr int kParamSlots = 300;
constexpr int kCheckedParams = 100;
constexpr int kToleranceParams = 200;
constexpr int kMisfireTexts = 50;
constexpr int kKnockTexts = 50;
constexpr int kAdcTexts = 30;
constexpr int kConditions = 3; // 0 ignition on at rest, 1 idle, 2 near 3000 rpm
constexpr int kActuatorIds = 36;
constexpr const char* kNoValue = "---";
} // namespace enginemodel

// Engine conditions under which the tolerances are checked.
enum EngineCondition : int { ConditionIgnition = 0, ConditionIdle = 1, ConditionRpm3000 = 2 };

// The limits the tolerance editor publishes for the check: [condition][0 min, 1 max][parameter], NaN = no
// limit, and the per-parameter switch. The editor replaces the whole snapshot at once.
struct ToleranceLimits
{
    using Bounds = std::array<std::array<float, enginemodel::kToleranceParams>, 2>;
    std::array<Bounds, enginemodel::kConditions> Tolerance;
    std::array<uint8_t, enginemodel::kParamSlots> ToleranceFlag{};

    ToleranceLimits(); // every bound NaN, every flag 0
};

// Column 1 of a two-column grid whose rows the unit set-up lays out. Writes past the row count are dropped.
class GridColumn
{
  public:
    int rowCount() const { return static_cast<int>(cells_.size()); }
    // New rows read "---"; rows kept keep their text.
    void setRowCount(int rows);
    void fill(const std::string& text);
    bool set(int row, std::string text);
    const std::string& at(int row) const;
    const std::vector<std::string>& cells() const { return cells_; }

  private:
    std::vector<std::string> cells_;
};

// One row of the trouble-code grid: code, current-fault word, stored-fault word, description.
struct TroubleCodeRow
{
    std::string Code;
    std::string Current;
    std::string Stored;
    std::string Description;
    bool operator==(const TroubleCodeRow&) const = default;
};

// What the answer thread writes and the engine window draws. Names follow the window's members and grids.
struct EngineData
{
    using ValueArray = std::array<std::string, enginemodel::kParamSlots>;

    ValueArray ValueText;                                            // by parameter slot
    std::array<int, enginemodel::kParamSlots> LimitAlarm{};          // 1 = outside its tolerance
    std::array<std::string, enginemodel::kMisfireTexts> MisfireText; // stores behind the grids
    std::array<std::string, enginemodel::kKnockTexts> KnockText;
    std::array<std::string, enginemodel::kAdcTexts> AdcText;

    GridColumn StringGrid2; // ADC codes, filled from AdcText by the grid step
    GridColumn StringGrid6; // misfire grid, from MisfireText
    GridColumn StringGrid7; // knock grid, from KnockText (misfire continuation for Mikas 11/12)
    std::vector<TroubleCodeRow> StringGrid3; // trouble codes, one row at least
    GridColumn StringGrid4;                  // unit identification
    GridColumn StringGrid5;                  // vehicle passport
    GridColumn StringGrid9;                  // engine configuration
    GridColumn StringGrid10;                 // service records

    std::string Label3 = enginemodel::kNoValue; // actuator state under the list-page actuator list
    std::string Label4 = enginemodel::kNoValue; // the same on the graph page
    int ActuatorValue = 0;
    int ActuatorValueG = 0;

    ToleranceLimits Limits; // snapshot published by the tolerance editor

    EngineData();
    // "---" into every value text, as each showing of the window does.
    void resetValueTexts();
    // "---" into the ADC, misfire and knock stores, as the unit set-up does.
    void resetGridStores();
    // Nothing read from a unit: "---" in every value, store and grid column, no alarm, the actuator
    // states not known.
    void forgetReadings();
};

// The engine window's model shared by the GUI thread and the answer thread.
//
// Rule: EngineData is touched only with the model's mutex held. The answer thread takes it to decode one
// answer (microseconds) and releases it before any display step; it never holds it while waiting for the
// GUI thread. The GUI thread takes it while it copies or draws from the data, and to publish new limits or
// lay out grids. The small values below are atomics that one thread writes and others read without the lock.
class EngineModel
{
  public:
    EngineModel() = default;
    EngineModel(const EngineModel&) = delete;
    EngineModel& operator=(const EngineModel&) = delete;

    std::unique_lock<std::mutex> lock() const { return std::unique_lock<std::mutex>(mutex_); }

    // Runs fn(data) under the lock and returns its result.
    template <class Fn> decltype(auto) with(Fn&& fn)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return fn(data_);
    }
    template <class Fn> decltype(auto) with(Fn&& fn) const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return fn(static_cast<const EngineData&>(data_));
    }

    // Only while lock() is held by the caller.
    EngineData& data() { return data_; }
    const EngineData& data() const { return data_; }

    void publishLimits(const ToleranceLimits& limits);

    // Mirrors and decoder state.
    std::atomic<int> ActivePage{0};    // page index of PageControl2, kept current by the GUI thread
    std::atomic<int> DiagnosisUnit{0}; // unit code captured when the diagnosis started
    std::atomic<int> MemoryBlock{0};   // last memory read of the MP7.0 pass (polling thread)
    std::atomic<uint8_t> SelectedActuator{0};
    std::atomic<uint8_t> SelectedActuatorG{0};

  private:
    mutable std::mutex mutex_;
    EngineData data_;
};
