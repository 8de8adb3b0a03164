/*
 * Holds the settings dialog and moves its values between three places: the controls, the shared
 * Hub().Options and the Live() mirror. A change in a control goes straight to the mirror through
 * publishLive, while the shared options get it from copyOut when the save button is pressed. When
 * a settings file is available, copyIn goes the other way on show and close, so unsaved edits are
 * dropped, apart from DTR and RTS. Port search and tuning run behind Hooks, and done() stops them
 * on the way out.
 */
#include "app/TOptionBox.h"

#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "link/TCOMPortFunc.h"
#include "platform/PortMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>

TOptionBox* OptionBox = nullptr;

TOptionBox* createOptionBox(QWidget* parent)
{
    // Later calls return the same dialog and ignore their parent argument. The destroyed signal
    // fires also when the parent deletes the dialog, so OptionBox does not dangle.
    if (!OptionBox) {
        OptionBox = new TOptionBox(parent);
        QObject::connect(OptionBox, &QObject::destroyed, [] { OptionBox = nullptr; });
    }
    return OptionBox;
}

namespace {

int32_t flag(const QAbstractButton* button)
{
    return button->isChecked() ? 1 : 0;
}

bool usable(const QWidget* button)
{
    // isHidden() asks only about the button itself, unlike isVisible(), which is also false while
    // a parent is hidden; keyTarget tests the panel separately.
    return !button->isHidden() && button->isEnabled();
}

} // namespace

TOptionBox::TOptionBox(QWidget* parent) : QDialog(parent)
{
    ui_.setupUi(this);
    // Whole milliseconds 1..100 only; the field can never hold anything else but an empty text.
    ui_.Edit3->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("100|[1-9][0-9]?")), ui_.Edit3));
    connectControls();
    // The signals report only later changes, so the mirror is filled once here with the controls'
    // initial values.
    publishLive();
}

// Every control writes its value into the mirror the worker threads read.
void TOptionBox::connectControls()
{
    auto live = [this] { publishLive(); };
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{ui_.CheckBox1, ui_.CheckBox2, ui_.CheckBox3, ui_.CheckBox4,
                                                 ui_.CheckBox5, ui_.RadioButton5, ui_.RadioButton6})
        connect(box, &QAbstractButton::toggled, this, live);
    for (QComboBox* list : {ui_.ComboBox2, ui_.ComboBox3})
        connect(list, &QComboBox::currentIndexChanged, this, live);
    for (QSpinBox* box : {ui_.Edit1, ui_.Edit2, ui_.Edit4, ui_.Edit5, ui_.Edit6})
        connect(box, &QSpinBox::valueChanged, this, live);
    connect(ui_.Edit3, &QLineEdit::textChanged, this, live);
    for (QComboBox* list : {ui_.ComboBox1, ui_.ComboBox4}) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, list](int index) {
            list->setToolTip(list->itemData(index, Qt::ToolTipRole).toString());
            publishLive();
            ComboBox1Change();
        });
    }
    // toggled fires for switching on and off, so RadioButton1 alone reports a change of its pair;
    // the same holds for RadioButton3 below.
    connect(ui_.RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        publishLive();
        RadioButton1Click(on);
    });
    connect(ui_.RadioButton3, &QRadioButton::toggled, this, [this] {
        publishLive();
        adapterRadioClick();
    });
    connect(ui_.Button1, &QPushButton::clicked, this, &TOptionBox::Button6Click);
    connect(ui_.Button6, &QPushButton::clicked, this, &TOptionBox::Button6Click);
    connect(ui_.BitBtn5, &QPushButton::clicked, this, &TOptionBox::BitBtn1Click);
    connect(ui_.BitBtn1, &QPushButton::clicked, this, &TOptionBox::BitBtn1Click);
    connect(ui_.BitBtn7, &QPushButton::clicked, this, &TOptionBox::BitBtn4Click);
    connect(ui_.BitBtn4, &QPushButton::clicked, this, &TOptionBox::BitBtn4Click);
    connect(ui_.BitBtn3, &QPushButton::clicked, this, &TOptionBox::BitBtn3Click);
    connect(ui_.BitBtn6, &QPushButton::clicked, this, &TOptionBox::BitBtn6Click);
    connect(ui_.BitBtn2, &QPushButton::clicked, this, &TOptionBox::BitBtn2Click);
}

void TOptionBox::publishLive() const
{
    // The Bluetooth choice and the log timing go only to the mirror: copyIn and copyOut leave them
    // out.
    LiveSettings& live = Live();
    live.KLineAdapter = ui_.RadioButton3->isChecked();
    live.KLinePortIndex = ui_.ComboBox1->currentIndex();
    live.KLineBaudIndex = ui_.ComboBox2->currentIndex();
    live.UseDtr = ui_.CheckBox1->isChecked();
    live.UseRts = ui_.CheckBox2->isChecked();
    live.InitMethod1 = ui_.RadioButton1->isChecked();
    live.InitCycle = ui_.Edit1->value();
    live.ConnectAttempts = ui_.Edit5->value();
    live.RequestInterval = ui_.Edit2->value();
    live.P3Interval = ui_.Edit4->value();
    if (tiniValid()) // while the field is being retyped the last whole value stays in force
        live.TiniL = ui_.Edit3->text().toInt();
    live.ElmPortIndex = ui_.ComboBox4->currentIndex();
    live.ElmBaudIndex = ui_.ComboBox3->currentIndex();
    live.ElmBluetooth = ui_.RadioButton6->isChecked();
    live.AutoStart = ui_.CheckBox3->isChecked();
    live.KLineTestMethod = ui_.CheckBox5->isChecked();
    live.LogTiming = ui_.CheckBox4->isChecked();
    live.GraphPoints = ui_.Edit6->value();
}

bool TOptionBox::tiniValid() const
{
    bool whole = false;
    // An empty field fails toInt, and 0 or 101 fails the range. The range is tested here as well
    // because setText() in copyIn bypasses the field's validator.
    const int ms = ui_.Edit3->text().toInt(&whole);
    return whole && ms >= 1 && ms <= 100;
}

void TOptionBox::copyIn(const OptionValues& v, CopyIn step)
{
    ui_.ComboBox1->setCurrentIndex(v.KLinePortIndex);
    ui_.ComboBox2->setCurrentIndex(v.KLineBaudIndex);
    ui_.Edit1->setValue(v.InitCycle);
    ui_.Edit2->setValue(v.RequestInterval);
    ui_.Edit4->setValue(v.P3Interval);
    ui_.Edit5->setValue(v.ConnectAttempts);
    ui_.Edit3->setText(QString::number(v.TiniMs));
    if (step == CopyIn::MainWindowShow) { // only the main window puts DTR and RTS back
        // Only a stored 1 ticks the box; any other number clears it. Since the dialog's own show
        // and close skip these two, a change made without saving stays in the boxes and the
        // mirror.
        ui_.CheckBox1->setChecked(v.UseDtr == 1);
        ui_.CheckBox2->setChecked(v.UseRts == 1);
    }
    (v.InitMethod1 == 1 ? ui_.RadioButton1 : ui_.RadioButton2)->setChecked(true);
    setAdapterKind(v.AdapterKind);
    if (step != CopyIn::MainWindowShow)
        showAdapterPanel();
    ui_.ComboBox4->setCurrentIndex(v.ElmPortIndex);
    ui_.ComboBox3->setCurrentIndex(v.ElmBaudIndex);
    ui_.Edit6->setValue(v.GraphPoints);
    ui_.CheckBox3->setChecked(v.AutoStart == 1);
    ui_.CheckBox5->setChecked(v.KLineTestMethod == 1);
}

bool TOptionBox::copyOut(OptionValues& v) const
{
    // Tested before the first write, so a refusal leaves v as it was.
    if (!tiniValid())
        return false;
    v.KLinePortIndex = ui_.ComboBox1->currentIndex();
    v.KLineBaudIndex = ui_.ComboBox2->currentIndex();
    v.InitCycle = ui_.Edit1->value();
    v.RequestInterval = ui_.Edit2->value();
    v.P3Interval = ui_.Edit4->value();
    v.TiniMs = ui_.Edit3->text().toInt();
    v.UseDtr = flag(ui_.CheckBox1);
    v.UseRts = flag(ui_.CheckBox2);
    v.InitMethod1 = flag(ui_.RadioButton1);
    v.ConnectAttempts = ui_.Edit5->value();
    v.AdapterKind = ui_.RadioButton3->isChecked() ? akKLine : akElm327;
    v.ElmPortIndex = ui_.ComboBox4->currentIndex();
    v.ElmBaudIndex = ui_.ComboBox3->currentIndex();
    v.GraphPoints = 300; // whatever the hidden spinner shows
    v.AutoStart = flag(ui_.CheckBox3);
    v.KLineTestMethod = flag(ui_.CheckBox5);
    return true;
}

void TOptionBox::setAdapterKind(int kind)
{
    (kind == akKLine ? ui_.RadioButton3 : ui_.RadioButton4)->setChecked(true);
}

void TOptionBox::showPortDevices(const PortMap& ports)
{
    for (QComboBox* list : {ui_.ComboBox1, ui_.ComboBox4}) {
        // Entry 0 is not a fixed port and gets no device name; entry 3 shows ports.device(3).
        for (int i = 1; i < list->count(); ++i)
            list->setItemData(i, QString::fromStdString(ports.device(i)), Qt::ToolTipRole);
        // The selection has not changed, so no signal refreshes the list's own tooltip; it is done
        // by hand.
        list->setToolTip(list->itemData(list->currentIndex(), Qt::ToolTipRole).toString());
    }
}

void TOptionBox::showAdapterPanel()
{
    const bool kLine = ui_.RadioButton3->isChecked();
    ui_.Panel1->setVisible(kLine);
    ui_.Panel2->setVisible(!kLine);
}

// The panels follow the adapter buttons only while the dialog is up; otherwise its show step
// switches them.
void TOptionBox::adapterRadioClick()
{
    if (isVisible())
        showAdapterPanel();
}

// Cycle and attempts only count for a fixed port. Either port list lands here; only the
// K-Line list decides.
void TOptionBox::ComboBox1Change()
{
    const bool fixedPort = ui_.ComboBox1->currentIndex() != 0;
    ui_.Edit1->setEnabled(fixedPort);
    ui_.Edit5->setEnabled(fixedPort);
}

void TOptionBox::RadioButton1Click(bool method1)
{
    ui_.BitBtn2->setEnabled(!method1);
}

void TOptionBox::showEvent(QShowEvent* event)
{
    if (OptionFile::available())
        copyIn(Hub().Options, CopyIn::DialogShow);
    // Without a settings file the copy is skipped; the page must still show the selected adapter.
    showAdapterPanel();
    // Called by hand because setting a list to the index it already has emits no signal, and the
    // two fields would keep their old state.
    ComboBox1Change();
    QDialog::showEvent(event);
}

void TOptionBox::Button6Click()
{
    // On success the values are already in the shared options when SaveOptions() runs, and the
    // copy in done() reads the same ones back. On refusal the dialog stays open with the text to
    // correct.
    if (!copyOut(Hub().Options)) {
        QMessageBox::critical(this, QCoreApplication::applicationName(),
                              QStringLiteral("«%1» не является целым числом").arg(ui_.Edit3->text()));
        return;
    }
    TCOMPortFunc::SaveOptions();
    accept();
}

void TOptionBox::restoreAfterTuning()
{
    ui_.Button6->setEnabled(true);
    ui_.BitBtn2->setEnabled(ui_.RadioButton2->isChecked());
    ui_.BitBtn2->show();
    ui_.BitBtn3->setEnabled(true);
    ui_.ProgressBar1->hide();
}

void TOptionBox::restoreAfterSearch()
{
    ui_.Button6->setEnabled(true);
    ui_.BitBtn2->setEnabled(ui_.RadioButton2->isChecked());
    for (QPushButton* search : {ui_.BitBtn3, ui_.BitBtn6}) {
        search->setEnabled(true);
        search->show();
    }
    ui_.ProgressBar2->hide();
    ui_.ProgressBar4->hide();
}

void TOptionBox::stopLinkWork(bool closeSearchPort)
{
    // Work that is not running is left alone, so done() can call this on every close, also right
    // after BitBtn1Click has called it.
    if (Hooks.TuningRunning && Hooks.TuningRunning()) {
        if (Hooks.StopTuning)
            Hooks.StopTuning();
        restoreAfterTuning();
    }
    if (Hooks.SearchRunning && Hooks.SearchRunning()) {
        if (Hooks.StopSearch)
            Hooks.StopSearch(closeSearchPort);
        restoreAfterSearch();
    }
}

void TOptionBox::BitBtn1Click()
{
    stopLinkWork(true);
    reject();
}

void TOptionBox::done(int result)
{
    // Every close ends here, however the dialog is closed. The search closes the ports it probed.
    stopLinkWork(false);
    // Puts the controls, and through their signals the mirror, back to the shared options. After a
    // save these are the values just stored; after a cancel this undoes the edits.
    if (OptionFile::available())
        copyIn(Hub().Options, CopyIn::DialogClose);
    QDialog::done(result);
}

void TOptionBox::kLineDefaults()
{
    ui_.ComboBox1->setCurrentIndex(0);
    ui_.ComboBox2->setCurrentIndex(0);
    ui_.CheckBox1->setChecked(false);
    ui_.CheckBox2->setChecked(false);
    ui_.RadioButton1->setChecked(true);
    ui_.Edit1->setValue(1);
    ui_.Edit2->setValue(200);
    ui_.Edit4->setValue(100);
    ui_.Edit5->setValue(3);
    ui_.Edit3->setText(QStringLiteral("24"));
    // These three are written to the shared options at once, so the copy in done() does not bring
    // the former init method back. The other defaults here change only the controls and the
    // mirror.
    Hub().Options.UseDtr = 0;
    Hub().Options.UseRts = 0;
    Hub().Options.InitMethod1 = 1;
    ComboBox1Change();
}

void TOptionBox::elmDefaults()
{
    ui_.ComboBox4->setCurrentIndex(0);
    ui_.ComboBox3->setCurrentIndex(1);
}

void TOptionBox::programDefaults()
{
    ui_.CheckBox3->setChecked(true);
    ui_.Edit6->setValue(300);
    ui_.CheckBox5->setChecked(true);
}

// Nothing is saved: the values act at once and reach the file with the next save by anyone.
void TOptionBox::BitBtn4Click()
{
    // The page is asked first because Panel1 and Panel2 keep their own shown or hidden state while
    // another page is in front, and isHidden() reports just that.
    if (ui_.PageControl1->currentWidget() == ui_.TabSheet1)
        programDefaults();
    else if (!ui_.Panel1->isHidden())
        kLineDefaults();
    else if (!ui_.Panel2->isHidden())
        elmDefaults();
}

void TOptionBox::BitBtn3Click()
{
    if (Hooks.StartSearch)
        Hooks.StartSearch();
}

void TOptionBox::BitBtn6Click()
{
    BitBtn3Click(); // the search itself follows the adapter buttons
}

void TOptionBox::BitBtn2Click()
{
    if (Hooks.StartTuning)
        Hooks.StartTuning();
}

// Enter and Esc: the visible panel's search button while it can be pressed, then the tuning
// button; otherwise each page has its own pair.
QPushButton* TOptionBox::keyTarget(bool enter) const
{
    if (ui_.PageControl1->currentWidget() == ui_.TabSheet1)
        return enter ? ui_.BitBtn7 : ui_.BitBtn5;
    if (!ui_.Panel1->isHidden()) {
        // Both keys reach the search button first. While it is hidden or disabled the tuning
        // button takes its place. With method 1, which disables that too, the last line decides:
        // Enter loads the defaults, Esc saves.
        if (usable(ui_.BitBtn3))
            return ui_.BitBtn3;
        if (usable(ui_.BitBtn2))
            return ui_.BitBtn2;
    } else if (!ui_.Panel2->isHidden() && usable(ui_.BitBtn6)) {
        return ui_.BitBtn6;
    }
    return enter ? ui_.BitBtn4 : ui_.Button6;
}

void TOptionBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that flag is masked out; any other
    // modifier, as in Shift+Enter, leaves the key to QDialog.
    if (event->modifiers() & ~Qt::KeypadModifier || (!enter && key != Qt::Key_Escape)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter presses the focused button if there is one; Esc does not look at the focus.
    QPushButton* target = enter ? qobject_cast<QPushButton*>(focusWidget()) : nullptr;
    if (!target)
        target = keyTarget(enter);
    // A target that cannot be pressed swallows the key: QDialog is not called, so Esc does not
    // close the dialog by itself.
    if (usable(target))
        target->click();
}
