#pragma once

#include <QString>

// The digital-display font of the engine windows' read-outs. INI/Crystal.ttf in the program folder
// when present, else the seven-segment DSEG7 font of the system; a plain font when neither loads.
class DisplayFont
{
public:
    static constexpr const char* SystemFontFile = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf";
    static constexpr const char* FallbackFamily = "DejaVu Sans Mono";

    // Registers the font for the rest of the run (until unregister) and returns its family.
    static QString registerFont(const QString& programDir);
    static void unregisterFont();
    static QString family();

private:
    static int id_;
    static QString family_;
};
