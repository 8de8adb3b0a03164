#pragma once

#include "engine/EditedWindow.h"
#include "forms/NaborUi.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

// The parameter-set editor: which parameters the nine list sets and the nine graph sets hold, and in
// which order. It edits a private copy; only "save" writes the sets back, rebuilds the pages and records
// the sets in the windows' labels.
class TNabor : public QDialog
{
    Q_OBJECT
  public:
    static constexpr int kEntries = 100; // a count and up to 99 indices per set
    using Sets = std::array<std::array<int32_t, kEntries>, enginewindow::kSetRows>;

    TNabor(EditedWindows windows, QWidget* parent = nullptr);
    ~TNabor() override;

    NaborUi ui;
    Sets ListSets{};
    Sets GraphSets{};

    // Message boxes; tests replace it.
    std::function<void(const QString& caption, const QString& text)> showBox;

    void FormShow();
    void naborChange();
    void SpisokClick();
    void GrafClick();
    void ShowCurrentSet();
    void BitBtn6Click(); // add the selected name
    void BitBtn1Click(); // add all names
    void BitBtn5Click(); // remove the selected entries
    void BitBtn2Click(); // remove all entries
    void BitBtn3Click(); // move up
    void BitBtn4Click(); // move down
    void BitBtn7Click(); // save and close
    void BitBtn8Click(); // close

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    EditedWindows windows_;

    void FormCreate();
    std::array<int32_t, kEntries>& currentSet();
    bool graphView() const;
    void move(int from, int to);
};

extern TNabor* Nabor;
