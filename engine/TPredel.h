#pragma once

#include "decode/ToleranceFile.h"
#include "engine/EditedWindow.h"
#include "forms/PredelUi.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

// The tolerance editor: limits for ignition, idle and 3000 rpm and the tolerance flag of every parameter,
// loaded from and written to .prd files. Limit edits live in the grid until "save"; flag clicks reach the
// windows at once and closing without saving takes them back from the flag label.
class TPredel : public QDialog
{
    Q_OBJECT
  public:
    TPredel(EditedWindows windows, QWidget* parent = nullptr);
    ~TPredel() override;

    PredelUi ui;

    // Message boxes, file choices and the refusal sound; tests replace them.
    std::function<void(const QString& caption, const QString& text)> showBox;
    std::function<QString()> chooseOpenFile; // empty = cancelled
    std::function<QString()> chooseSaveFile;
    std::function<void()> beep;

    static QPoint DownCell; // (column, row) of the last press on the grid, program-wide

    void FormShow();
    void BitBtn7Click(); // save into the windows and close
    void BitBtn8Click(); // close
    void BitBtn1Click(); // load from file
    void BitBtn2Click(); // write a file
    void FormClose();

    // Load and write on a given file (the buttons choose it first).
    void loadFile(const QString& path);
    void writeFile(const QString& path);

    bool isLocked(int row) const;
    bool isTicked(int row) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    struct Mark
    {
        bool present = false;
        bool ticked = false;
    };
    EditedWindows windows_;
    std::vector<Mark> marks_;
    bool closed_ = false;

    void FormCreate();
    void StringGrid1MouseDown(const QPoint& cell);
    void StringGrid1MouseUp(const QPoint& cell);
    void StringGrid1DblClick();
    // True when the key was taken (dropped or replaced).
    bool StringGrid1KeyPress(QKeyEvent* key, const QString& editedText, QObject* editor);
    void drawCell(QPainter& p, int col, int row, const QRect& rect) const;
    QPoint cellAt(const QPoint& viewportPos) const;
    void setFlag(int row, bool on);
    // Every limit cell as a number (NaN = no limit), row by row; nothing when a cell is no number.
    std::optional<std::vector<std::array<float, 6>>> limitsOfGrid() const;
    void refuseLockedRow();
};

extern TPredel* Predel;
