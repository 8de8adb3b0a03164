/*
 * Takes one typed actuator value from the key press to the window it is meant for. Keys reach
 * Edit1 through the event filter; Button2Click then hands the whole text to the engine path, the
 * climate path or both, depending on which windows are visible. Each path has ValueEntry convert
 * the text and passes a stored result to its host. The hosts are looked up through current() on
 * each use, and the store functions use that pointer unchecked, so the visibility tests must come
 * first.
 */
#include "frame/TIMForm.h"

#include "forms/DiagnosisToolBar.h"
#include "forms/IMFormTexts.h"
#include "frame/ClimateActuatorHost.h"
#include "frame/EngineActuatorHost.h"
#include "link/MainHub.h"
#include "widgets/DecimalFieldKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TIMForm* IMForm = nullptr;

TIMForm::TIMForm(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    setModal(true);
    showError = [this](const QString& caption, const QString& text) {
        DiagnosisToolBar::errorBox(this, caption, text);
    };
    beep = [] { QApplication::beep(); };
    ui.Edit1->installEventFilter(this);
    connect(ui.Button1, &QPushButton::clicked, this, &TIMForm::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TIMForm::Button2Click);
}

TIMForm* TIMForm::instance()
{
    if (!IMForm)
        IMForm = new TIMForm;
    return IMForm;
}

int TIMForm::showFor(QWidget* owner)
{
    if (owner) {
        const QRect frame = owner->frameGeometry();
        // rect().center() is half the dialog's own size. With the owner centred at (500, 400) and
        // a 200 by 100 dialog, the position is (401, 351).
        move(frame.center() - rect().center());
    }
    return exec();
}

void TIMForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TIMForm::FormShow()
{
    ui.Edit1->setFocus();
}

void TIMForm::Button1Click()
{
    // Qualified on purpose: the class's own reject() calls Button1Click(), so an unqualified call
    // would recurse without end.
    QDialog::reject();
    ui.Edit1->clear();
}

// Escape closes the dialog as "Отмена" does.
void TIMForm::reject()
{
    Button1Click();
}

bool TIMForm::engineVisible() const
{
    const EngineActuatorHost* engine = EngineActuatorHost::current();
    return engine && engine->engineWindowVisible();
}

bool TIMForm::climateVisible() const
{
    const ClimateActuatorHost* climate = ClimateActuatorHost::current();
    return climate && climate->climateWindowVisible();
}

void TIMForm::Button2Click()
{
    const QString text = ui.Edit1->text();
    if (text.isEmpty())
        return;
    bool stored = false;
    if (engineVisible())
        stored = storeForEngine(text);
    // The call stands left of ||, so the climate window gets its value even when the engine has
    // already stored one.
    if (climateVisible())
        stored = storeForClimate(text) || stored;
    // The field is emptied after a failure too; the dialog then stays open for a fresh entry.
    ui.Edit1->clear();
    ui.Edit1->setFocus();
    if (stored)
        accept();
}

// The error box for an entry out of range; true when there is a value to store.
bool TIMForm::accepted(const ValueEntry::Result& result)
{
    if (result.kind == ValueEntry::Result::Refused) {
        showError(QString::fromUtf8(imformtexts::kErrorCaption), QString::fromUtf8(result.Message));
        ui.Edit1->setFocus();
    }
    return result.kind == ValueEntry::Result::Stored;
}

bool TIMForm::storeForEngine(const QString& text)
{
    EngineActuatorHost* engine = EngineActuatorHost::current();
    const int page = engine->actuatorPage();
    // On other pages nothing is stored and no error box appears.
    if (page != 0 && page != 1)
        return false;
    const uint8_t id = engine->selectedActuator(page);
    const ValueEntry::Result result = ValueEntry::engine(Hub().UnitType, id, text.toStdString());
    if (!accepted(result))
        return false;
    engine->storeActuatorValue(page, result.Value);
    return true;
}

bool TIMForm::storeForClimate(const QString& text)
{
    ClimateActuatorHost* climate = ClimateActuatorHost::current();
    const ValueEntry::Result result = ValueEntry::climate(climate->selectedActuator(), text.toStdString());
    if (!accepted(result))
        return false;
    climate->sendActuatorValue(result.Value);
    return true;
}

bool TIMForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// The number filter works only while the engine or the climate window is shown.
bool TIMForm::Edit1KeyPress(QKeyEvent* key)
{
    // False passes the key on to the field unfiltered.
    if (!engineVisible() && !climateVisible())
        return false;
    return DecimalFieldKeys::filter(ui.Edit1, key, beep);
}
