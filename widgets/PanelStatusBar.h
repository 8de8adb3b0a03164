#pragma once

#include <QHash>
#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;
class QProgressBar;

// A status bar of fixed-width text panels addressed by index; the last panel takes the rest. A text wider
// than its panel ends in "…" and shows whole as the panel's tooltip.
// With a flexible panel, that one takes the rest instead and may narrow to a quarter of its width, so that a
// window is not held wider than its design by its status bar; every other panel keeps its width, except one
// that the flexible panel lends room to (lendRoomTo). Where even that is not room enough, the bar grows a
// line taller and that panel's text takes two lines.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
  public:
    PanelStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr, int flexible = -1);

    int panelCount() const;
    void setPanelText(int index, const QString& text);
    QString panelText(int index) const; // the whole text, as set
    QLabel* panel(int index) const;
    // Widens a fixed panel, where needed, so that each of these texts shows whole in it.
    void fitPanelTo(int index, const QStringList& texts);
    // A fixed panel beside the flexible one whose text is wider than the panel widens into the flexible
    // panel as far as the text needs, leaving that one the room its own text needs (all of it while it
    // shows nothing). Where that is not room enough, the other fixed panels step aside as far as their texts
    // let them, and where it still is not, the text breaks onto a second line: either for as long as that
    // text and theirs show.
    void lendRoomTo(int index);
    // A hidden progress bar 0..100 lying over the panel, owned by it; the caller deletes it when done.
    QProgressBar* makeProgressBar(int index);

  signals:
    // A panel's text changed (each change, also one replaced before it was painted).
    void panelTextChanged(int index, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static constexpr int kEdgeGap = 2; // QStatusBar's own gap before the first item
    std::vector<QLabel*> panels_;
    int flexible_ = -1;
    int flexibleMinimum_ = 0;
    int borrower_ = -1;
    std::vector<size_t> aside_; // fixed panels hidden or narrowed to give the borrower their room
    int lines_ = 1;             // the panels' height in lines of text: 2 while the borrower's text takes two
    bool sharing_ = false;      // a sharing of the room is due once the bar is laid out
    struct Fits
    {
        int Room = -1;
        int Lines = 1;
        QHash<QString, QString> Shown; // text -> as shown in that room
    };
    static constexpr qsizetype kKeptFits = 64;

    // A fixed panel's texts to show whole, and its designed width: measured again when its font or frame
    // changes (a style sets the frame only when the window is first shown).
    struct WholeTexts
    {
        int DesignWidth = 0;
        QStringList Texts;
    };

    std::vector<QString> texts_;
    std::vector<Fits> fitted_;
    std::vector<WholeTexts> whole_;
    std::vector<int> ownWidths_; // a fixed panel's width before it borrows room

    void fitWhole(size_t index);
    void setOwnWidth(size_t index, int width);
    void shareRoomLater();
    void shareRoom();
    bool stepAside();
    void stepBack();
    void setLines(int lines);
    int linesOf(size_t index) const { return int(index) == borrower_ ? lines_ : 1; }
    bool shows(size_t index) const;
    int wholeWidth(const QLabel* label, const QString& text) const;
    void showText(size_t index);
    QString fitted(size_t index, const QString& text);
    static int textRoom(const QLabel* label, int width);
    static QString inTwoLines(const QLabel* label, const QString& text, int room);
    static void fitHeight(QLabel* label, int lines);
    static void fitProgressBar(QProgressBar* bar, const QLabel* under);
};
