#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The lines the link writes into the exchange log (Hub().LogFile).
namespace LinkLog {
// Writes a text that ends with a line feed, as one line.
void text(std::string_view textWithNewline);
// "Запрос:\t" and the frame without its checksum, two lower-case digits and a blank per byte.
std::string requestLine(const uint8_t* frame, int length);
// "Ответ:\t" and the answer frame without its checksum, or "NO DATA" when the bytes are no frame.
std::string answerLine(const uint8_t* frame, int received);
// "Ответ:\t" and the words of an adapter's reply on one line: its line ends and its prompt are left out.
std::string answerTextLine(std::string_view reply);
// "WakeUp: 50,123 (50) мс\tИнтервал: 50" (the caller adds the blank line).
std::string wakeUpLine(float wakeupTimeMs, int elapsedMs, int interval);
// "Time: " and six times with 3 decimals, then the idle count.
std::string timingLine(const std::array<double, 6>& timesMs, int idle);
} // namespace LinkLog
