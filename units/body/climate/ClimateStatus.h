#pragma once

#include "answer/AnswerPayload.h"
#include "units/body/climate/ClimateVariants.h"

#include <optional>
#include <string>
#include <vector>

// One cell the answer writes: its row (or read-out) index and its new text.
struct ClimateCell
{
    int Index = 0;
    std::string Text;
    bool operator==(const ClimateCell&) const = default;
};

// The status record [61 01] of a climate unit, read by its variant's rows: the grid rows and read-outs it
// writes. A row whose value has no text (a set-point dial between positions) is left out: its cell keeps
// what it shows.
struct ClimateStatus
{
    std::vector<ClimateCell> Rows;
    std::vector<ClimateCell> Readouts;

    static ClimateStatus decode(const ClimateVariant& variant, const AnswerPayload& payload);
    // What a status record cut short of the variant's layout shows: every row and read-out "---".
    static ClimateStatus unread(const ClimateVariant& variant);
    // The four variants answer at one address, each with a status record of its own length (as far as its
    // rows and read-outs read): what the record says of the unit for the window of the variant
    // (RecordNaming::of). Only the window's own record is decoded.
    static std::optional<std::string> naming(const ClimateVariant& variant, const AnswerPayload& payload);
};
