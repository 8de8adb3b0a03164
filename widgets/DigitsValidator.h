#pragma once

#include <QValidator>

#include <functional>

// A field of decimal digits only. Whatever would put anything else into it, typed or pasted, is refused
// whole and reported through `refused` (a beep, say).
class DigitsValidator : public QValidator
{
  public:
    DigitsValidator(std::function<void()> refused, QObject* parent);

    State validate(QString& input, int& pos) const override;

  private:
    std::function<void()> refused_;
};
