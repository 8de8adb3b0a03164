#pragma once

#include <QRect>
#include <QString>

// The 17 properties of the engine window kept in its INI file: placement, page shown, the six combo
// choices of the list and graph pages, the chart layout and the two user sets. Values read back are
// checked before use: the file is the user's to edit.
struct EngineStoredProps
{
    int Height = 0, Left = 0, PixelsPerInch = 96, Top = 0, Width = 0, WindowState = 2;
    int ActivePage = 0, TabIndex = 0;
    int ComboBox1 = 0, ComboBox2 = 0, ComboBox3 = 0, ComboBox4 = 0, ComboBox5 = 0, ComboBox6 = 0;
    QString GHeight_label, ComboList10, ComboList9;
    bool Loaded = false; // a file was there

    static constexpr int kProperties = 17;

    // Missing keys keep the values the struct holds. A named pipe or a device at path is refused unopened,
    // and *error then says so, with the path; a folder reads as no file (saving into it is what fails).
    bool load(const QString& path, QString* error = nullptr);
    // Replaces the file whole; on failure the old file stays and *error says why, with the path.
    bool save(const QString& path, QString* error = nullptr) const;

    // An index outside 0..count-1 becomes 0.
    static int clampIndex(int index, int count);
    // The window state is 0 normal, 1 minimised, 2 maximised; a placement is kept on the given screen.
    void clampPlacement(const QRect& screen);
};
