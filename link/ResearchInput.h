#pragma once

#include "link/TCOMPortFunc.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One run of the research window, taken from its fields when a button is pressed.
struct ResearchJob
{
    uint8_t address = 0;
    std::array<uint8_t, TCOMPortFunc::BodySize> body{};
    int length = 0;       // bytes sent: half the characters typed, separators included
    int stepPosition = 0; // 1-based byte stepped through its values; 0 = no stepping
    bool wake = false;    // "Инициализация устройства"
    bool loop = false;    // "Зациклить передачу запроса"
};

namespace ResearchInput {
enum class Error { None, Address, TooLong, Step };

// The unit address: exactly two characters holding a non-zero hexadecimal byte.
bool readAddress(std::string_view text, uint8_t& address);
// Reads the address, the request and the step field into job (the check boxes are the caller's).
Error read(std::string_view address, std::string_view request, std::string_view step, ResearchJob& job);
std::string_view errorText(Error error);

// The log pane's lines: "Запрос : " and the whole K-Line request frame; "Ответ   : " and the answer
// frame (without its checksum when the length is in the fourth byte). Lengths never pass what was
// sent or received.
std::string requestLine(const uint8_t* frame, int sent);
std::string answerLine(const uint8_t* frame, int received);
// An address in upper-case hexadecimal without a leading zero: "A", "1F", "7E".
std::string addressText(int address);
} // namespace ResearchInput
