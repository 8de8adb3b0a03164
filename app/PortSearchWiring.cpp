#include "app/PortSearchWiring.h"

#include "app/TOptionBox.h"
#include "forms/GuiBox.h"
#include "link/PortSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

void resetBar(QProgressBar* bar, int maximum)
{
    bar->setMaximum(maximum);
    bar->setValue(0);
    bar->show();
}

void stepBar(QProgressBar* bar)
{
    bar->setValue(bar->value() + 1);
}

void enableShown(QPushButton* button, bool enabled)
{
    button->setEnabled(enabled);
    button->setVisible(enabled);
}

QComboBox* portList(OptionBoxUi& ui, bool kLine)
{
    return kLine ? ui.ComboBox1 : ui.ComboBox4;
}

// The dialog's steps act only while it is showing.
template <class Fn> auto whileShowing(TOptionBox* box, Fn fn)
{
    return [box, fn](auto... args) {
        if (box->isVisible())
            fn(box->ui(), args...);
    };
}

SearchView dialogView(TOptionBox* box)
{
    SearchView view;
    view.context = box;
    view.ScanStarted = whileShowing(box, [](OptionBoxUi& ui, bool kLine) {
        if (kLine) {
            ui.Button6->setEnabled(false);
            enableShown(ui.BitBtn3, false);
            if (ui.RadioButton2->isChecked())
                ui.BitBtn2->setEnabled(false);
            resetBar(ui.ProgressBar2, 99);
        } else {
            enableShown(ui.BitBtn6, false);
            resetBar(ui.ProgressBar4, 99);
        }
    });
    view.ScanProgress = whileShowing(
        box, [](OptionBoxUi& ui, bool kLine) { stepBar(kLine ? ui.ProgressBar2 : ui.ProgressBar4); });
    view.ScanFinished = whileShowing(box, [](OptionBoxUi& ui, bool kLine) {
        if (kLine) {
            ui.Button6->setEnabled(true);
            enableShown(ui.BitBtn3, true);
            if (ui.RadioButton2->isChecked())
                ui.BitBtn2->setEnabled(true);
            ui.ProgressBar2->hide();
        } else {
            enableShown(ui.BitBtn6, true);
            ui.ProgressBar4->hide();
        }
    });
    // While the search runs the live settings lead and the list only follows: its change signal would
    // write a stale entry back into them.
    view.ShowPort = whileShowing(box, [](OptionBoxUi& ui, bool kLine, int index) {
        QComboBox* list = portList(ui, kLine);
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    });
    // Once the search is over the list's own handlers see its final entry, and the live settings take
    // it again: after a cancel that is the entry the closing dialog put back, not the port last tried.
    view.SearchEnded = [box](bool kLine) {
        QComboBox* list = portList(box->ui(), kLine);
        const int index = list->currentIndex();
        {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(-1);
        }
        list->setCurrentIndex(index);
    };
    view.TuningStarted = whileShowing(box, [](OptionBoxUi& ui) {
        ui.Button6->setEnabled(false);
        enableShown(ui.BitBtn2, false);
        ui.BitBtn3->setEnabled(false);
        resetBar(ui.ProgressBar1, 21);
    });
    view.TuningProgress = whileShowing(box, [](OptionBoxUi& ui) { stepBar(ui.ProgressBar1); });
    view.TuningFinished = whileShowing(box, [](OptionBoxUi& ui) {
        ui.Button6->setEnabled(true);
        enableShown(ui.BitBtn2, true);
        ui.BitBtn3->setEnabled(true);
        ui.ProgressBar1->hide();
    });
    view.SetTiniL = [box](int ms) { box->ui().Edit3->setText(QString::number(ms)); };
    view.Report = [box](const SearchBox& report, std::stop_token stop) {
        GuiBox::showAndWait(report.warning ? QMessageBox::Warning : QMessageBox::Information, report.caption,
                            report.text, box, stop);
    };
    return view;
}

} // namespace

void connectPortSearch(TOptionBox* box)
{
    box->Hooks.StartSearch = [] { PortSearch::startSearch(); };
    box->Hooks.StartTuning = [] { PortSearch::startTuning(); };
    box->Hooks.SearchRunning = [] { return PortSearch::searchRunning(); };
    box->Hooks.TuningRunning = [] { return PortSearch::tuningRunning(); };
    // The threads close what they opened themselves; the GUI thread never waits for a port.
    box->Hooks.StopSearch = [](bool) { PortSearch::stopSearch(); };
    box->Hooks.StopTuning = [] { PortSearch::stopTuning(); };
    PortSearch::setView(dialogView(box));
    QObject::connect(box, &QObject::destroyed, [] {
        PortSearch::setView({});
        PortSearch::shutdown();
    });
}
