#pragma once

#include <QString>

// The digital-display font of the engine windows' read-outs. INI/Crystal.ttf in the program folder
// when present, else the seven-segment DSEG7 font of the system; a plain font when neither loads.
// Seven segments cannot draw letters ("RUS" would read "rub"): with DSEG7, a read-out showing a word
// draws it in the fourteen-segment DSEG14 face of the same family of fonts.
class DisplayFont
{
  public:
    static constexpr const char* SystemFontFile = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf";
    static constexpr const char* WordFontFile = "/usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf";
    static constexpr const char* FallbackFamily = "DejaVu Sans Mono";

    // Registers the font for the rest of the run (until unregister) and returns its family.
    static QString registerFont(const QString& programDir);
    static void unregisterFont();
    static QString family();
    // The family a read-out draws `text` in: the display font for a number (digits, sign, separator,
    // exponent, "---"), the word face for anything else.
    static QString familyFor(const QString& text);

  private:
    static int id_;
    static int wordId_;
    static QString family_;
    static QString wordFamily_;

    static int load(const QString& file, QString& family);
    static bool isNumber(const QString& text);
};
