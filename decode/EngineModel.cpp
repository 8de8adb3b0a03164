/*
 * Sets up and clears the data that the answer thread fills and the window draws, with "---"
 * standing for a value not read. Of the methods here, publishLimits alone takes the mutex; those
 * of EngineData and GridColumn rely on the caller for locking.
 */
#include "decode/EngineModel.h"

#include <limits>

ToleranceLimits::ToleranceLimits()
{
    for (auto& condition : Tolerance)
        for (auto& bound : condition)
            bound.fill(std::numeric_limits<float>::quiet_NaN());
}

void GridColumn::setRowCount(int rows)
{
    // A negative count empties the column; cast directly to size_t it would become a huge size.
    cells_.resize(rows > 0 ? static_cast<size_t>(rows) : 0, enginemodel::kNoValue);
}

void GridColumn::fill(const std::string& text)
{
    for (auto& cell : cells_)
        cell = text;
}

bool GridColumn::set(int row, std::string text)
{
    if (row < 0 || row >= rowCount())
        return false;
    cells_[static_cast<size_t>(row)] = std::move(text);
    return true;
}

const std::string& GridColumn::at(int row) const
{
    // The result is a reference, so the empty text for a bad row must outlive the call.
    static const std::string none;
    if (row < 0 || row >= rowCount())
        return none;
    return cells_[static_cast<size_t>(row)];
}

EngineData::EngineData()
{
    resetValueTexts();
    resetGridStores();
    StringGrid3.resize(1);
}

void EngineData::resetValueTexts()
{
    ValueText.fill(enginemodel::kNoValue);
}

void EngineData::resetGridStores()
{
    MisfireText.fill(enginemodel::kNoValue);
    KnockText.fill(enginemodel::kNoValue);
    AdcText.fill(enginemodel::kNoValue);
}

void EngineData::forgetReadings()
{
    resetValueTexts();
    resetGridStores();
    LimitAlarm.fill(0);
    // Filling replaces the texts but keeps the row counts laid out by the set-up.
    for (GridColumn* column :
         {&StringGrid2, &StringGrid6, &StringGrid7, &StringGrid4, &StringGrid5, &StringGrid9, &StringGrid10})
        column->fill(enginemodel::kNoValue);
    Label3 = enginemodel::kNoValue;
    Label4 = enginemodel::kNoValue;
    ActuatorValue = 0;
    ActuatorValueG = 0;
}

void EngineModel::publishLimits(const ToleranceLimits& limits)
{
    // The mutex is not recursive, so a thread already inside lock() or with() must not call this.
    std::lock_guard<std::mutex> guard(mutex_);
    data_.Limits = limits;
}
