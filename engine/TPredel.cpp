/*
 * Edits the lower-level limit table of the windows: one row per parameter, with a tick flag beside
 * the name and six limit cells. Cells hold text until saving, when they are converted together and
 * stored with the matching labels. Flags take the other path: a click writes them to the windows
 * at once, and closing reads them back from the flag label, which only saving renews. Mouse and
 * key events reach the handlers through an event filter, where a press records the cell that the
 * release and the double click then use. The grid can also be loaded from a file or written to
 * one.
 */
#include "engine/TPredel.h"

#include "decode/EditorTexts.h"
#include "decode/HiddenLabels.h"
#include "engine/TECUStyle.h"
#include "forms/DiagnosisToolBar.h"
#include "link/FileErrorText.h"
#include "link/MainHub.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Cp1251.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "platform/RegularFile.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <cmath>

TPredel* Predel = nullptr;
// Holds column in x and row in y of the last pressed cell, or (-1, -1) for a press outside the
// cells. Being static, it is shared by all instances.
QPoint TPredel::DownCell(0, 0);

using namespace editortexts;
using tecustyle::s;

namespace {

constexpr int kLimitColumns = 6;

// Column c (1..6) holds condition (c - 1) / 2, bound (c - 1) % 2.
int conditionOf(int col)
{
    // Column 1 gives condition 0, bound 0; column 4 gives condition 1, bound 1; column 6 gives
    // condition 2, bound 1. Column 0 holds the name and must not be passed, as its bound would be
    // -1.
    return (col - 1) / 2;
}

int boundOf(int col)
{
    return (col - 1) % 2;
}

// Draws through the editor and hands every cell editor to it for the key filter.
class ToleranceDelegate : public QStyledItemDelegate
{
  public:
    ToleranceDelegate(StringGrid* grid, QObject* keyFilter)
        : QStyledItemDelegate(grid), grid_(grid), keyFilter_(keyFilter)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // drawCell changes the font and pen, which must not carry over to the next cell painted.
        painter->save();
        grid_->drawCell(*painter, index.column(), index.row(), option.rect, StringGrid::CellState{});
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The view asks for an editor each time editing starts, so the filter has to be installed
        // here on each one. The base class may return none.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(keyFilter_);
        return editor;
    }

  private:
    StringGrid* grid_;
    QObject* keyFilter_;
};

QString formatLimit(float v)
{
    // NaN stands for a limit that is not set and shows as an empty cell.
    return std::isnan(v) ? QString() : QString::fromStdString(NumberText::generalExp2(v, 7));
}

} // namespace

TPredel::TPredel(EditedWindows windows, QWidget* parent) : QDialog(parent), windows_(std::move(windows))
{
    ui.setupUi(this);
    setModal(true);
    showBox = [this](const QString& caption, const QString& text) {
        DiagnosisToolBar::errorBox(this, caption, text);
    };
    // Returns the chosen path, or an empty string when the user cancels. The filter text is cut at
    // its first '|' and given the .prd pattern.
    const auto fileDialog = [this](const char* title, bool save) {
        QFileDialog dialog(this, t(title), QString::fromStdString(Hub().ProgramDir),
                           t(kFileFilter).section(u'|', 0, 0) + QStringLiteral(" (*.prd)"));
        dialog.setDefaultSuffix(QStringLiteral("prd"));
        if (save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.selectFile(QStringLiteral("*.prd"));
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    chooseOpenFile = [fileDialog] { return fileDialog(kOpenTitle, false); };
    chooseSaveFile = [fileDialog] { return fileDialog(kSaveTitle, true); };
    beep = [] { QApplication::beep(); };

    ui.StringGrid1->setItemDelegate(new ToleranceDelegate(ui.StringGrid1, this));
    ui.StringGrid1->setDrawCell([this](QPainter& p, int col, int row, const QRect& rect,
                                       StringGrid::CellState) { drawCell(p, col, row, rect); });
    // Mouse events arrive at the viewport and key presses at the grid itself, so both need the
    // filter.
    ui.StringGrid1->viewport()->installEventFilter(this);
    ui.StringGrid1->installEventFilter(this);
    connect(ui.BitBtn7, &QPushButton::clicked, this, &TPredel::BitBtn7Click);
    connect(ui.BitBtn8, &QPushButton::clicked, this, &TPredel::BitBtn8Click);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TPredel::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TPredel::BitBtn2Click);
    FormCreate();
    Predel = this;
}

TPredel::~TPredel()
{
    if (Predel == this)
        Predel = nullptr;
}

void TPredel::FormCreate()
{
    ScreenScale::scaleFixedDialog(this);
    StringGrid* grid = ui.StringGrid1;
    grid->setRowCount(0);
    grid->setColumnWidth(0, s(370));
    for (int c = 1; c <= kLimitColumns; ++c)
        grid->setColumnWidth(c, s(49));
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(std::max(1, s(22)));
    // The grid fills what the frame leaves below the header label, and keeps a height of at least
    // 1.
    grid->resize(grid->width(), std::max(1, ui.Shape1->height() - ui.Label1->height() - 2));
}

void TPredel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The grid from the windows: names, flags and limits of every named parameter (at most 100).
void TPredel::FormShow()
{
    // Set again on each showing, otherwise FormClose would skip its work when the same dialog is
    // closed a second time.
    closed_ = false;
    StringGrid* grid = ui.StringGrid1;
    // Each window refills the grid from nothing, so the last one decides what is shown.
    for (const EditedWindow& w : windows_) {
        const EngineWindowState& state = *w.State;
        grid->setRowCount(0);
        const int rows = state.paramCount();
        grid->setRowCount(rows);
        // marks_ must keep one entry per grid row, because row numbers index it directly.
        marks_.assign(static_cast<size_t>(rows), Mark{});
        for (int r = 0; r < rows; ++r) {
            const auto k = static_cast<size_t>(r);
            grid->setCell(0, r, state.ParamName[k]);
            marks_[k] = Mark{true, state.ToleranceFlag[k] == 1};
            for (int c = 1; c <= kLimitColumns; ++c)
                grid->setCell(c, r,
                              formatLimit(state.Tolerance[static_cast<size_t>(conditionOf(c))]
                                                         [static_cast<size_t>(boundOf(c))][k]));
        }
    }
}

// A row is locked as soon as one window holds it as text or as a checksum name. Rows outside the
// parameter slots count as locked too, and that test has to come before the arrays are indexed.
bool TPredel::isLocked(int row) const
{
    for (const EditedWindow& w : windows_) {
        if (row < 0 || row >= enginemodel::kParamSlots)
            return true;
        const auto k = static_cast<size_t>(row);
        if (static_cast<int>(w.State->ParamScale[k].Kind) == TParamScale::Text ||
            w.State->ParamName[k].startsWith(t(kChecksumPrefix)))
            return true;
    }
    return false;
}

bool TPredel::isTicked(int row) const
{
    return row >= 0 && row < static_cast<int>(marks_.size()) && marks_[static_cast<size_t>(row)].ticked;
}

// Limit cells are centred on white. Name cells are grey and get a check box if the row has a mark.
void TPredel::drawCell(QPainter& p, int col, int row, const QRect& rect) const
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, s(9) * 4 / 3));
    p.setFont(font);
    p.setPen(Qt::black);
    const QString text = ui.StringGrid1->cell(col, row);
    if (col != 0) {
        p.fillRect(rect, Qt::white);
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        return;
    }
    p.fillRect(rect, tecustyle::kGrey);
    QRect textRect = rect;
    if (row >= 0 && row < static_cast<int>(marks_.size()) && marks_[static_cast<size_t>(row)].present) {
        const int side = std::max(1, s(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth)));
        QStyleOptionButton box;
        box.rect = QRect(rect.left() + s(5), rect.top() + s(5), side, side);
        box.state = QStyle::State_Enabled | (isTicked(row) ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p);
        // Moves the name clear of the box. With no scaling and a 13-pixel indicator, the box
        // covers offsets 5 to 17 and the text starts at 23.
        textRect.setLeft(rect.left() + side + s(10));
    }
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
}

QPoint TPredel::cellAt(const QPoint& viewportPos) const
{
    const QModelIndex index = ui.StringGrid1->indexAt(viewportPos);
    // The pair (-1, -1) stands for no cell; the handlers test for it through the sign of the
    // column or row.
    return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
}

bool TPredel::eventFilter(QObject* watched, QEvent* event)
{
    StringGrid* grid = ui.StringGrid1;
    if (watched == grid->viewport()) {
        switch (event->type()) {
        // Press and release are noted here and still passed on, so the grid's own selection keeps
        // working.
        case QEvent::MouseButtonPress:
            StringGrid1MouseDown(cellAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
            break;
        case QEvent::MouseButtonRelease:
            StringGrid1MouseUp(cellAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
            break;
        // Qt sends a double click in place of the second press, so the press handler is run here
        // to set DownCell. Returning true keeps the view from handling the double click as well.
        // The second release still follows, so double-clicking a name toggles its flag twice and
        // leaves it as it was.
        case QEvent::MouseButtonDblClick:
            StringGrid1MouseDown(cellAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
            StringGrid1DblClick();
            return true;
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With no editor open there is no edited text yet, which is why the text is empty and the
        // editor null.
        if (watched == grid)
            return StringGrid1KeyPress(key, QString(), nullptr);
        if (auto* editor = qobject_cast<QLineEdit*>(watched))
            return StringGrid1KeyPress(key, editor->text(), editor);
    }
    return QDialog::eventFilter(watched, event);
}

void TPredel::StringGrid1MouseDown(const QPoint& cell)
{
    DownCell = cell;
    // The filter runs before the grid handles the press, so the triggers already suit the new
    // cell. Typing may start an edit only in a limit column of an unlocked row.
    const bool typing = cell.x() > 0 && !isLocked(cell.y());
    ui.StringGrid1->setEditTriggers(typing
                                        ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

void TPredel::refuseLockedRow()
{
    showBox(t(kLoadError), t(kTextValued));
}

void TPredel::StringGrid1MouseUp(const QPoint& cell)
{
    // Only a press and release on the same name cell count as a click; dragging to another cell
    // cancels it.
    if (DownCell.x() != 0 || cell != DownCell)
        return;
    const int row = cell.y();
    if (isLocked(row)) {
        refuseLockedRow();
        return;
    }
    if (row < 0 || row >= static_cast<int>(marks_.size()) || !marks_[static_cast<size_t>(row)].present)
        return;
    setFlag(row, !isTicked(row));
    ui.StringGrid1->viewport()->update();
}

// The flag reaches the windows at once: a running check already uses it.
void TPredel::setFlag(int row, bool on)
{
    // The row must already be checked by the caller, as it indexes marks_ and the flags directly.
    marks_[static_cast<size_t>(row)].ticked = on;
    for (const EditedWindow& w : windows_) {
        w.State->ToleranceFlag[static_cast<size_t>(row)] = on ? 1 : 0;
        if (w.PublishLimits)
            w.PublishLimits();
    }
}

void TPredel::StringGrid1DblClick()
{
    // DownCell was set by the press handler just before, so it is the cell that was
    // double-clicked.
    const QPoint cell = DownCell;
    if (cell.x() <= 0 || cell.y() < 0)
        return;
    if (isLocked(cell.y())) {
        refuseLockedRow();
        return;
    }
    StringGrid* grid = ui.StringGrid1;
    if (!grid->item(cell.y(), cell.x()))
        grid->setCell(cell.x(), cell.y(), QString());
    grid->edit(grid->model()->index(cell.y(), cell.x()));
}

// Digits, backspace and "-" pass; "." and "," give one decimal comma; every other character is
// dropped with the sound. Keys without a character (arrows, Tab) move as usual.
bool TPredel::StringGrid1KeyPress(QKeyEvent* key, const QString& editedText, QObject* editor)
{
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const QChar c = text.front();
    // isDigit also accepts digits of other scripts, so the range is limited to ASCII.
    if (c.isDigit() && c.unicode() < 128)
        return false;
    // Backspace carries a control character as its text and would otherwise be dropped below.
    if (c == u'-' || key->key() == Qt::Key_Backspace)
        return false;
    if (c == u'.' || c == u',') {
        // One comma is the limit: in "1,5" a further "." or "," is refused, while in "15" either
        // key inserts a comma at the cursor.
        if (editedText.contains(u',')) {
            beep();
            return true;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->insert(QStringLiteral(","));
            return true;
        }
        return false; // opens the cell editor, which takes the same key
    }
    beep();
    return true;
}

// Converts all cells or none: the first one that limitValue rejects ends the work with nullopt. A
// grid without rows gives an empty vector, which is still a success. Column c is stored at index c
// - 1.
std::optional<std::vector<std::array<float, 6>>> TPredel::limitsOfGrid() const
{
    std::vector<std::array<float, 6>> rows(static_cast<size_t>(ui.StringGrid1->rowCount()));
    for (int r = 0; r < ui.StringGrid1->rowCount(); ++r)
        for (int c = 1; c <= kLimitColumns; ++c) {
            const auto value = ToleranceFile::limitValue(ui.StringGrid1->cell(c, r).toStdString());
            if (!value)
                return std::nullopt;
            rows[static_cast<size_t>(r)][static_cast<size_t>(c - 1)] = *value;
        }
    return rows;
}

// Every cell is converted first; a bad one stops the save before anything is stored.
void TPredel::BitBtn7Click()
{
    StringGrid* grid = ui.StringGrid1;
    // An open cell editor hands its text to the grid when it loses the focus.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != grid && grid->isAncestorOf(focus))
        focus->clearFocus();
    // Has to follow the focus change above, or the text still in an open editor would be missed.
    const auto limits = limitsOfGrid();
    if (!limits) {
        showBox(t(kError), t(kBadLimit));
        return;
    }
    const size_t rows = limits->size();
    for (const EditedWindow& w : windows_) {
        EngineWindowState& state = *w.State;
        // Only the rows of the grid are overwritten; limits in slots beyond them stay as they are.
        for (size_t r = 0; r < rows; ++r)
            for (int c = 1; c <= kLimitColumns; ++c)
                state.Tolerance[static_cast<size_t>(conditionOf(c))][static_cast<size_t>(boundOf(c))][r] =
                    (*limits)[r][static_cast<size_t>(c - 1)];
        // The label must be renewed before accept(), because closing reads the flags back from it
        // and would otherwise undo the new ticks.
        state.visio_label = HiddenLabels::formatFlags({state.ToleranceFlag.data(), rows});
        for (int c = 1; c <= kLimitColumns; ++c) {
            const auto& bound =
                state.Tolerance[static_cast<size_t>(conditionOf(c))][static_cast<size_t>(boundOf(c))];
            state.limitLabel(conditionOf(c), boundOf(c)) = HiddenLabels::formatLimits({bound.data(), rows});
        }
        // Called once the limits and labels of this window are complete, so no half-filled table
        // is published.
        if (w.PublishLimits)
            w.PublishLimits();
    }
    accept();
}

void TPredel::BitBtn8Click()
{
    // Edited cells are simply dropped, while ticks already in the windows are taken back by
    // FormClose.
    reject();
}

// accept() and reject() both end here, so the flags are settled whichever way the dialog is
// closed.
void TPredel::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Flags come back from the flag label: after "save" the new ones, otherwise those from before.
void TPredel::FormClose()
{
    // Keeps a repeated done() from parsing and publishing a second time.
    if (closed_)
        return;
    closed_ = true;
    for (const EditedWindow& w : windows_) {
        HiddenLabels::parseFlags(w.State->visio_label, w.State->ToleranceFlag);
        if (w.PublishLimits)
            w.PublishLimits();
    }
}

void TPredel::BitBtn1Click()
{
    // An empty path means the choice was cancelled.
    const QString path = chooseOpenFile ? chooseOpenFile() : QString();
    if (!path.isEmpty())
        loadFile(path);
}

// The whole file is checked before anything is taken: a file that does not fit changes nothing.
void TPredel::loadFile(const QString& path)
{
    const auto refuse = [&](const char* text) {
        showBox(t(kLoadError), QString::fromStdString(FileErrorText::withPath(text, path.toStdString())));
    };
    RegularFile file(QFile::encodeName(path).toStdString());
    // One byte more than the limit is requested, so that a file over the limit can be told from
    // one that just reaches it.
    const std::optional<std::string> bytes = file.read(ToleranceFile::kMaxFileBytes + 1);
    if (!bytes) {
        refuse(FileErrorText::kCannotRead);
        return;
    }
    const ToleranceFile::ParseResult parsed = ToleranceFile::parse(*bytes);
    if (!parsed.ok()) {
        refuse(parsed.Fault == ToleranceFile::Error::NotWindows1251 ? kNotWindows1251 : kDamagedFile);
        return;
    }
    // A readable file made for another unit is refused too, before a cell or flag is touched.
    if (parsed.File.UnitCode != Hub().UnitType) {
        showBox(t(kLoadError), t(kWrongUnit));
        return;
    }
    StringGrid* grid = ui.StringGrid1;
    // A file of 60 rows fills only 40 in a grid of 40; a shorter file leaves the remaining grid
    // rows unchanged.
    const int rows = std::min<int>(grid->rowCount(), static_cast<int>(parsed.File.Rows.size()));
    for (int r = 0; r < rows; ++r) {
        const ToleranceFile::Row& row = parsed.File.Rows[static_cast<size_t>(r)];
        // Field c goes to column c, so field 0 replaces the displayed name. The limits are only
        // text in the grid so far and reach the windows on saving.
        for (int c = 0; c < ToleranceFile::kFields; ++c)
            grid->setCell(c, r, QString::fromStdString(row.Fields[static_cast<size_t>(c)]));
        marks_[static_cast<size_t>(r)].present = true;
        // A locked row stays unticked even if the file sets its flag.
        const bool on = row.Flag == 1 && !isLocked(r);
        marks_[static_cast<size_t>(r)].ticked = on;
        // Unlike the limits, flags go live at once; closing without saving restores them from the
        // flag label.
        for (const EditedWindow& w : windows_)
            w.State->ToleranceFlag[static_cast<size_t>(r)] = on ? 1 : 0;
    }
    // Published once after the last row, not for each row.
    for (const EditedWindow& w : windows_)
        if (w.PublishLimits)
            w.PublishLimits();
    grid->viewport()->update();
}

void TPredel::BitBtn2Click()
{
    const QString path = chooseSaveFile ? chooseSaveFile() : QString();
    if (!path.isEmpty())
        writeFile(path);
}

// Cells are written as they stand, so loading the file gives the same grid; a cell that is no number
// would make a file that cannot be loaded, so it stops the write as it stops a save.
void TPredel::writeFile(const QString& path)
{
    // The converted values are not used; the call only checks that every limit cell can be read.
    if (!limitsOfGrid()) {
        showBox(t(kError), t(kBadLimit));
        return;
    }
    ToleranceFile::Content content;
    // loadFile compares this code with the current unit and refuses the file if they differ.
    content.UnitCode = Hub().UnitType;
    // setFlag and loadFile give each window the same flags, so the first one can speak for them.
    // Without windows the flags are written as 0.
    const EngineWindowState* state = windows_.empty() ? nullptr : windows_.front().State;
    for (int r = 0; r < ui.StringGrid1->rowCount(); ++r) {
        ToleranceFile::Row row;
        row.Flag = state && state->ToleranceFlag[static_cast<size_t>(r)] ? 1 : 0;
        for (int c = 0; c < ToleranceFile::kFields; ++c)
            row.Fields[static_cast<size_t>(c)] = ui.StringGrid1->cell(c, r).toStdString();
        content.Rows.push_back(std::move(row));
    }
    // The content is complete in memory before the target is opened.
    const std::string bytes = ToleranceFile::write(content);
    // Not QSaveFile: it links its file in place even when the buffered write failed (a full disk), and
    // an older file of the same name is then lost to an empty one.
    const std::string target = QFile::encodeName(path).toStdString();
    AtomicFileWriter file(target);
    // The steps stop at the first failure, and the message is then built from the writer's own
    // state.
    if (!file.create() || !file.write(bytes.data(), bytes.size()) || !file.commit())
        showBox(t(kError), QString::fromStdString(FileErrorText::forWriter(file, target)));
}
