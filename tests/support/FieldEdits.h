#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <ostream>
#include <vector>

// Corrections a user makes in a text field by keyboard, key by key, as they come from the keyboard to the
// focused field: typing, moving, selecting, deleting, the clipboard and undo. Each starts from
// kFieldEditStart with the cursor in the middle (where a click into the field puts it).
inline const QString kFieldEditStart = QStringLiteral("XTA21180080123456");

struct FieldEditStep
{
    Qt::Key Key = Qt::Key_unknown; // pressed `Times` times with `Mods`, when Typed is empty
    Qt::KeyboardModifiers Mods = Qt::NoModifier;
    int Times = 1;
    QString Typed; // typed character by character
};

struct FieldEdit
{
    const char* Name;
    QString Clipboard; // put on the clipboard first, when not empty
    std::vector<FieldEditStep> Steps;
    QString Shown;   // the field's text afterwards
    bool Vin = true; // Shown is a vehicle identification number a unit takes
};

inline std::ostream& operator<<(std::ostream& out, const FieldEdit& e)
{
    return out << e.Name;
}

inline FieldEditStep press(Qt::Key key, int times = 1, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return {key, mods, times, {}};
}

inline FieldEditStep typed(const char* text)
{
    return {Qt::Key_unknown, Qt::NoModifier, 1, QString::fromLatin1(text)};
}

inline const std::vector<FieldEdit>& fieldEdits()
{
    static const std::vector<FieldEdit> edits = {
        {"EndThenBackspaceEverything",
         {},
         {press(Qt::Key_End), press(Qt::Key_Backspace, 18), typed("XTA21180080654321")},
         QStringLiteral("XTA21180080654321")},
        {"HomeThenDelete",
         {},
         {press(Qt::Key_Home), press(Qt::Key_Delete, 3), typed("XTB")},
         QStringLiteral("XTB21180080123456")},
        {"ArrowsThenSelectToTheEnd",
         {},
         {press(Qt::Key_End), press(Qt::Key_Left, 6), press(Qt::Key_End, 1, Qt::ShiftModifier),
          typed("654321")},
         QStringLiteral("XTA21180080654321")},
        {"SelectAllThenType",
         {},
         {press(Qt::Key_A, 1, Qt::ControlModifier), typed("XTA21180080654321")},
         QStringLiteral("XTA21180080654321")},
        {"SelectAllThenPaste",
         QStringLiteral("XTA21180080777777"),
         {press(Qt::Key_A, 1, Qt::ControlModifier), press(Qt::Key_V, 1, Qt::ControlModifier)},
         QStringLiteral("XTA21180080777777")},
        {"CutAndPasteAtTheEnd",
         {},
         {press(Qt::Key_Home), press(Qt::Key_Right, 3, Qt::ShiftModifier),
          press(Qt::Key_X, 1, Qt::ControlModifier), press(Qt::Key_End),
          press(Qt::Key_V, 1, Qt::ControlModifier)},
         QStringLiteral("21180080123456XTA")},
        {"UndoTakesTheTypingBack",
         {},
         {press(Qt::Key_A, 1, Qt::ControlModifier), typed("Z"), press(Qt::Key_Z, 1, Qt::ControlModifier)},
         kFieldEditStart},
        {"WindowLettersAreText",
         {},
         {press(Qt::Key_End), press(Qt::Key_Backspace, 6), typed("SDSD12")},
         QStringLiteral("XTA21180080SDSD12")},
        {"PlusAndMinusAreText",
         {},
         {press(Qt::Key_End), press(Qt::Key_Backspace, 2), typed("+-")},
         QStringLiteral("XTA211800801234+-"),
         false},
    };
    return edits;
}

// The same corrections in a field for a number: select all, copy, cut, paste and undo with Ctrl, from
// kNumberEditStart.
inline const QString kNumberEditStart = QStringLiteral("12,5");

inline const std::vector<FieldEdit>& numberFieldEdits()
{
    static const std::vector<FieldEdit> edits = {
        {"SelectAllThenType",
         {},
         {press(Qt::Key_A, 1, Qt::ControlModifier), typed("7")},
         QStringLiteral("7")},
        {"SelectAllThenPaste",
         QStringLiteral("0,25"),
         {press(Qt::Key_A, 1, Qt::ControlModifier), press(Qt::Key_V, 1, Qt::ControlModifier)},
         QStringLiteral("0,25")},
        {"CopyAllThenPasteAtTheEnd",
         {},
         {press(Qt::Key_A, 1, Qt::ControlModifier), press(Qt::Key_C, 1, Qt::ControlModifier),
          press(Qt::Key_End), press(Qt::Key_V, 1, Qt::ControlModifier)},
         QStringLiteral("12,512,5")},
        {"CutAndPasteAtTheEnd",
         {},
         {press(Qt::Key_Home), press(Qt::Key_Right, 1, Qt::ShiftModifier),
          press(Qt::Key_X, 1, Qt::ControlModifier), press(Qt::Key_End),
          press(Qt::Key_V, 1, Qt::ControlModifier)},
         QStringLiteral("2,51")},
        {"UndoTakesTheTypingBack",
         {},
         {press(Qt::Key_A, 1, Qt::ControlModifier), typed("9"), press(Qt::Key_Z, 1, Qt::ControlModifier)},
         kNumberEditStart},
        {"HomeThenDelete",
         {},
         {press(Qt::Key_Home), press(Qt::Key_Delete), typed("3")},
         QStringLiteral("32,5")},
    };
    return edits;
}

// Gives the field the focus, sets the start text, and plays the edit on it as keyboard input.
inline void playFieldEdit(QLineEdit* field, const FieldEdit& edit, const QString& start = kFieldEditStart)
{
    field->setFocus();
    field->setText(start);
    field->setCursorPosition(static_cast<int>(start.size() / 2));
    if (!edit.Clipboard.isEmpty())
        QApplication::clipboard()->setText(edit.Clipboard);
    for (const FieldEditStep& step : edit.Steps) {
        if (!step.Typed.isEmpty()) {
            QTest::keyClicks(field, step.Typed);
            continue;
        }
        for (int i = 0; i < step.Times; ++i)
            QTest::keyClick(field, step.Key, step.Mods);
    }
}
