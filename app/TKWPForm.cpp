/*
 * Runs the protocol research and the address scan from one modal window and shows their log. Both
 * start buttons pass through startThread, which checks the adapter, reads the input, takes the
 * link and gives the new thread a pane of callbacks. Log lines come back through that pane into
 * the text box, and its end notice joins the thread. A close asked for while a thread runs is only
 * noted, and threadEnded completes it.
 */
#include "app/TKWPForm.h"

#include "link/LinkOwner.h"
#include "link/LiveSettings.h"
#include "link/ResearchTexts.h"
#include "link/ShortMessage.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

TKWPForm* KWPForm = nullptr;

namespace {

void criticalBox(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::critical(parent, caption, text);
}

TKWPForm::ErrorBoxFunction& errorBox()
{
    static TKWPForm::ErrorBoxFunction box = criticalBox;
    return box;
}

} // namespace

TKWPForm::TKWPForm(QWidget* parent)
    : ZoomDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    ui_.setupUi(this);
    if (parent)
        move(parent->geometry().center() - rect().center());
    connect(ui_.Button1, &QPushButton::clicked, this, &TKWPForm::Button1Click);
    connect(ui_.Button3, &QPushButton::clicked, this, &TKWPForm::Button3Click);
    connect(ui_.Button2, &QPushButton::clicked, this, &TKWPForm::Button2Click);
}

TKWPForm::~TKWPForm()
{
    if (KWPForm == this)
        KWPForm = nullptr;
    research_.reset();
    scan_.reset();
}

void TKWPForm::openResearchWindow(QWidget* parent)
{
    TKWPForm form(parent);
    KWPForm = &form;
    form.exec();
}

void TKWPForm::setErrorBox(ErrorBoxFunction box)
{
    // An empty function brings the standard message box back, so refuse() can call the result
    // without a check.
    errorBox() = box ? std::move(box) : ErrorBoxFunction(criticalBox);
}

bool TKWPForm::threadsRunning() const
{
    return (research_ && research_->running()) || (scan_ && scan_->running());
}

void TKWPForm::Button1Click()
{
    startThread(research_, false);
}

void TKWPForm::Button3Click()
{
    startThread(scan_, true);
}

void TKWPForm::Button2Click()
{
    // The end of a stopped thread is reported through the pane's Finished, so nothing is joined or
    // reset here.
    if (research_)
        research_->terminate();
    if (scan_)
        scan_->terminate();
}

// Closing (close box, Esc, or the program) first stops the threads; the window goes once they have ended.
void TKWPForm::reject()
{
    if (threadsRunning()) {
        closePending_ = true;
        Button2Click();
        return;
    }
    QDialog::reject();
}

template <class Thread> void TKWPForm::startThread(std::unique_ptr<Thread>& slot, bool scan)
{
    if (!Live().KLineAdapter) {
        refuse(ResearchTexts::kKLineOnly);
        return;
    }
    ResearchJob job;
    if (!readJob(scan, job))
        return;
    // The link is taken only after the input has passed, so a refused address never holds it. On
    // success the ownership moves into the thread.
    LinkOwner owner(scan ? "address scan" : "research");
    if (!owner) {
        ShortMessage::show(LinkOwner::busyText());
        return;
    }
    slot.reset(); // the thread of the last run has ended; it is joined here
    // The end notice of an earlier run may still be queued: it must not join this one.
    auto started = std::make_shared<Thread*>(nullptr);
    // The pointer in started is filled in after construction but before start(), so the end notice
    // can tell its own run from a newer one in the same slot.
    slot = std::make_unique<Thread>(job, pane([&slot, started] {
                                        if (slot.get() == *started)
                                            slot->join();
                                    }),
                                    std::move(owner));
    *started = slot.get();
    slot->start();
}

bool TKWPForm::readJob(bool scan, ResearchJob& job)
{
    const std::string address = ui_.Edit1->text().toStdString();
    ResearchInput::Error error = ResearchInput::Error::None;
    // A scan needs only the address; Edit2 and Edit3 are left unread, so bad text in them cannot
    // stop it.
    if (scan) {
        if (!ResearchInput::readAddress(address, job.address))
            error = ResearchInput::Error::Address;
    } else {
        error = ResearchInput::read(address, ui_.Edit2->text().toStdString(), ui_.Edit3->text().toStdString(),
                                    job);
    }
    if (error != ResearchInput::Error::None) {
        refuse(ResearchInput::errorText(error));
        return false;
    }
    job.wake = ui_.CheckBox2->isChecked();
    job.loop = ui_.CheckBox3->isChecked();
    return true;
}

void TKWPForm::refuse(std::string_view text)
{
    errorBox()(this, t(ResearchTexts::kErrorCaption), t(text));
}

ResearchPane TKWPForm::pane(std::function<void()> joinThread)
{
    ResearchPane p;
    p.context = this;
    p.Append = [this](const std::string& line) { appendLine(QString::fromStdString(line)); };
    p.SetLine = [this](int index, const std::string& line) { setLine(index, QString::fromStdString(line)); };
    p.Clear = [this] { clearPane(); };
    p.Finished = [this, joinThread] {
        joinThread();
        threadEnded();
    };
    return p;
}

void TKWPForm::threadEnded()
{
    if (closePending_ && !threadsRunning()) {
        // Cleared before the second reject(), which now finds no thread running and closes the
        // dialog.
        closePending_ = false;
        reject();
    }
}

void TKWPForm::clearPane()
{
    ui_.Memo1->clear();
    lineCount_ = 0;
}

void TKWPForm::appendLine(const QString& line)
{
    QTextCursor cursor(ui_.Memo1->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, so the first line goes into it without a new one.
    // Line n thus stays block n, which setLine() relies on; a line must hold no line feed, as
    // insertText would split it into two blocks.
    if (lineCount_ > 0)
        cursor.insertBlock();
    cursor.insertText(line);
    ++lineCount_;
    ui_.Memo1->moveCursor(QTextCursor::End);
    ui_.Memo1->ensureCursorVisible();
}

void TKWPForm::setLine(int index, const QString& line)
{
    // Missing lines are filled with empty ones: with 2 lines and index 4, three are appended and
    // block 4 exists.
    while (lineCount_ <= index)
        appendLine({});
    QTextCursor cursor(ui_.Memo1->document()->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
}
