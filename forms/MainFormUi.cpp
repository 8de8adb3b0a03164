/*
 * Lays out the main window in fixed, unscaled pixels. The helpers make a control, name it and
 * place it, and setupUi calls them from top to bottom: tool buttons and options, vehicle, engine
 * unit, extra equipment, progress and status bar. Controls needed later are stored in the struct,
 * while plain captions are left to their parent. The result fields start empty, and the marks, the
 * cancel button and the progress display start hidden. setupUi has to run before the pointers are
 * used.
 */
#include "forms/MainFormUi.h"

#include "widgets/PanelStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace {

// Shared by the engine and the extras box. Rows start at 22, 50, 78 and so on; the sixth extras
// row starts at 22 + 5 * 28 = 162 and ends at 184, inside the box height of 198.
constexpr int RowTop = 22;
constexpr int RowStep = 28;

// Copies the font the widget has now and changes the weight, so the widget needs its parent first:
// family and size are inherited from there.
QFont boldFont(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

// A control made with its text, carrying its design name, at its place.
template <class W> W* placed(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    // W needs a constructor taking text and parent, as QLabel, QCheckBox and QGroupBox have.
    // QToolButton has none, so its helpers do these steps themselves.
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    return placed<QLabel>(parent, name, text, geometry);
}

// A label whose text the survey fills; a double-click opens the unit it names.
QLabel* resultLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* l = label(parent, name, QString(), geometry);
    l->setCursor(Qt::PointingHandCursor);
    l->setFont(boldFont(l));
    l->setStyleSheet("color: #00005a;");
    return l;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon, const QRect& geometry)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, and Tab skips the button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(geometry);
    return b;
}

QToolButton* goToButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowForward));
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(geometry);
    // Disabled at first, as the result beside it is still empty.
    b->setEnabled(false);
    return b;
}

QLabel* mark(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int top)
{
    // The label is 18 high, so top + 2 centres it in a row 22 high. The yes and no marks of a row
    // share this place, so at most one of them should be visible; both start hidden.
    QLabel* l = label(parent, name, QString(), QRect(128, top + 2, 18, 18));
    l->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
    l->hide();
    return l;
}

QCheckBox* optionBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* c = placed<QCheckBox>(parent, name, text, geometry);
    c->setFont(boldFont(c));
    c->setStyleSheet("color: #007800;");
    return c;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    return placed<QGroupBox>(parent, name, title, geometry);
}

} // namespace

void MainFormUi::setupUi(QWidget* owner)
{
    owner->setObjectName("MainForm");
    owner->setFixedSize(ClientWidth, ClientHeight);
    // Set before the children exist, because boldFont copies the font they have inherited at that
    // moment.
    owner->setFont(QFont("Arial", 8));

    SpeedButton1 =
        toolButton(owner, "SpeedButton1", "Определение комплектации", "Определение комплектации автомобиля",
                   QStyle::SP_FileDialogContentsView, QRect(8, 6, 170, 56));
    // Takes exactly the place of SpeedButton1, so the two have to be shown in turn.
    SpeedButton6 = toolButton(owner, "SpeedButton6", "Отменить опр. комплектации",
                              "Отменить процесс определения комплектации автомобиля", QStyle::SP_BrowserStop,
                              QRect(8, 6, 170, 56));
    // An explicit hide also keeps a child hidden when the window itself is shown.
    SpeedButton6->hide();
    SpeedButton2 = toolButton(owner, "SpeedButton2", "Выбор блока", "Выбор блока для диагностики",
                              QStyle::SP_FileDialogListView, QRect(182, 6, 100, 56));
    SpeedButton3 = toolButton(owner, "SpeedButton3", "Настройки", "Настройки программы",
                              QStyle::SP_FileDialogDetailedView, QRect(286, 6, 100, 56));
    SpeedButton4 = toolButton(owner, "SpeedButton4", "О программе", "Информация о программе",
                              QStyle::SP_MessageBoxInformation, QRect(390, 6, 100, 56));
    SpeedButton5 = toolButton(owner, "SpeedButton5", "Реверсинг протокола", QString(),
                              QStyle::SP_FileDialogInfoView, QRect(494, 6, 100, 56));
    // Its rectangle, x 494 to 594, runs into the option boxes that start at x 500, so showing it
    // would need other positions.
    SpeedButton5->hide();
    SpeedButton5->setEnabled(false);

    CheckBox1 = optionBox(owner, "CheckBox1", "Определять доп . оборудование", QRect(500, 12, 250, 20));
    CheckBox2 = optionBox(owner, "CheckBox2", "Определять блоки на шине CAN", QRect(500, 36, 250, 20));

    GroupBoxCar = groupBox(owner, "GroupBoxCar", "   Автомобиль ", QRect(8, 68, 738, 50));
    Label9 = label(GroupBoxCar, "Label9", QString(), QRect(16, 22, 320, 18));
    Label9->setFont(boldFont(Label9));
    label(GroupBoxCar, "CaptionModel", "Модель:", QRect(360, 22, 120, 18));
    Label16 = label(GroupBoxCar, "Label16", QString(), QRect(484, 22, 240, 18));

    GroupBoxEngine =
        groupBox(owner, "GroupBoxEngine", "   Блок управления  двигателем", QRect(8, 124, 738, 100));
    label(GroupBoxEngine, "CaptionController", "Контроллер:", QRect(16, RowTop, 120, 22));
    Label11 = resultLabel(GroupBoxEngine, "Label11", QRect(140, RowTop, 300, 22));
    label(GroupBoxEngine, "CaptionSerial", "Заводской номер:", QRect(16, RowTop + RowStep, 120, 22));
    Label12 = label(GroupBoxEngine, "Label12", QString(), QRect(140, RowTop + RowStep, 300, 22));
    label(GroupBoxEngine, "CaptionFirmware", "Версия прошивки:", QRect(16, RowTop + 2 * RowStep, 120, 22));
    Label14 = label(GroupBoxEngine, "Label14", QString(), QRect(140, RowTop + 2 * RowStep, 300, 22));
    // Caption and button share the centre line y 55: 44 + 22 / 2 and 40 + 30 / 2.
    QLabel* goToCaption = label(GroupBoxEngine, "CaptionGoTo", "Переход к диагностике блока ----------",
                                QRect(456, 44, 232, 22));
    goToCaption->setFont(boldFont(goToCaption));
    SpeedButton7 = goToButton(GroupBoxEngine, "SpeedButton7", QRect(694, 40, 30, 30));

    GroupBoxExtras =
        groupBox(owner, "GroupBoxExtras", "   Дополнительное оборудование", QRect(8, 230, 738, 198));
    // One table entry per unit. The double pointers hold the addresses of struct members, which
    // lets the loop store the new controls in them; a name string has to match the member beside
    // it, as nothing checks this.
    struct Row
    {
        const char* caption;
        const char* detailCaption;
        QLabel** yes;
        const char* yesName;
        QLabel** no;
        const char* noName;
        QLabel** result;
        const char* resultName;
        QLabel** detail;
        const char* detailName;
        QToolButton** goTo;
        const char* goToName;
    };
    // Button numbers do not follow the rows: the first uses SpeedButton13 and the next five
    // SpeedButton8 to SpeedButton12, so they cannot be derived from the index.
    const Row rows[] = {
        {"Иммобилайзер:", "Состояние иммо:", &YesIMMO, "YesIMMO", &NoIMMO, "NoIMMO", &Label17, "Label17",
         &Label29, "Label29", &SpeedButton13, "SpeedButton13"},
        {"Электропакет:", "Идентификатор:", &YesEL, "YesEL", &NoEL, "NoEL", &Label18, "Label18", &Label30,
         "Label30", &SpeedButton8, "SpeedButton8"},
        {"САУО/САУКУ:", "Заводской номер:", &YesSAUO, "YesSAUO", &NoSAUO, "NoSAUO", &Label19, "Label19",
         &Label31, "Label31", &SpeedButton9, "SpeedButton9"},
        {"Усилитель руля:", "Заводской номер:", &YesEUR, "YesEUR", &NoEUR, "NoEUR", &Label20, "Label20",
         &Label32, "Label32", &SpeedButton10, "SpeedButton10"},
        {"Система ABS:", "Заводской номер:", &YesABS, "YesABS", &NoABS, "NoABS", &Label21, "Label21",
         &Label33, "Label33", &SpeedButton11, "SpeedButton11"},
        {"Система НПБ:", "Заводской номер:", &YesPB, "YesPB", &NoPB, "NoPB", &Label22, "Label22", &Label34,
         "Label34", &SpeedButton12, "SpeedButton12"},
    };
    int top = RowTop;
    for (const Row& row : rows) {
        // In the third row top is 78: texts at y 78, marks at 80 and the go-to button at 74, which
        // centres its 30 pixels on the 22 of the row.
        label(GroupBoxExtras, "", QString::fromUtf8(row.caption), QRect(16, top, 110, 22));
        *row.yes = mark(GroupBoxExtras, row.yesName, QStyle::SP_DialogApplyButton, top);
        *row.no = mark(GroupBoxExtras, row.noName, QStyle::SP_DialogCancelButton, top);
        *row.result = resultLabel(GroupBoxExtras, row.resultName, QRect(152, top, 210, 22));
        label(GroupBoxExtras, "", QString::fromUtf8(row.detailCaption), QRect(372, top, 116, 22));
        *row.detail = label(GroupBoxExtras, row.detailName, QString(), QRect(492, top, 196, 22));
        *row.goTo = goToButton(GroupBoxExtras, row.goToName, QRect(694, top - 4, 30, 30));
        top += RowStep;
    }

    Label10 =
        label(owner, "Label10",
              "Подождите! Процесс определения ЭБУ и дополнительного оборудования  займет некоторое время",
              QRect(8, 432, 738, 16));
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setFont(boldFont(Label10));
    Label10->hide();
    ProgressBar1 = new QProgressBar(owner);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 450, 738, 16);
    // Lets the value be set as a percentage; a range of 0 to 0 would turn the bar into a busy
    // indicator.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    StatusBar1 = new PanelStatusBar({180, 300, 57}, owner);
    StatusBar1->setObjectName("StatusBar1");
    // Placed by hand at y 494 - 22 = 472, six below the end of the progress bar, because no layout
    // manages this window.
    StatusBar1->setGeometry(0, ClientHeight - 22, ClientWidth, 22);
}
