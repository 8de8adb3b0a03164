/*
 * Builds the two-page settings dialog: program options on the first page, adapter options on the
 * second. The small helpers create one kind of control each with its range, items or caption, and
 * setupUi calls them page by page, parents before children, storing the pointers in OptionBoxUi.
 * The adapter page holds two panels at the same place, one for K-Line and one for ELM327. The
 * values set here are only starting values: nothing is loaded or saved, and no signals are
 * connected.
 */
#include "forms/OptionBoxUi.h"

#include "forms/FormParts.h"
#include "platform/PortMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

using formparts::make;

// Adds a caption to formparts::make and overloads it: a text between the name and the coordinates
// selects this version, and without one the call goes to formparts::make. W must have setText, so
// it serves labels, buttons and line edits, but not group boxes, which take a title through
// group().
template <class W> W* make(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h)
{
    auto* widget = make<W>(parent, name, x, y, w, h);
    widget->setText(QString::fromUtf8(text));
    return widget;
}

QGroupBox* group(QWidget* parent, const char* name, const char* title, int x, int y, int w, int h)
{
    auto* box = make<QGroupBox>(parent, name, x, y, w, h);
    box->setTitle(QString::fromUtf8(title));
    return box;
}

QSpinBox* spinner(QWidget* parent, const char* name, int y, int lowest, int highest, int step, int value)
{
    auto* box = make<QSpinBox>(parent, name, 280, y, 70, 22);
    // The range has to come before the value, because a spin box clamps to its current range and a
    // new one ends at 99. Edit2 starts at 200 within 100 to 1000; set first, the 200 would be cut
    // to 99 and then raised to 100 by the new range.
    box->setRange(lowest, highest);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

QProgressBar* progress(QWidget* parent, const char* name, int x, int y, int w, int maximum)
{
    auto* bar = make<QProgressBar>(parent, name, x, y, w, 8);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    // An explicit hide outlasts the showing of the parent, so the bar stays invisible until
    // something calls show() on it.
    bar->hide();
    return bar;
}

QComboBox* portList(QWidget* parent, const char* name, int y)
{
    auto* list = make<QComboBox>(parent, name, 60, y, 90, 22);
    // The loop includes MaxIndex, so the list has MaxIndex + 1 rows and the row number equals the
    // index given to PortMap::itemText. Sorting the list or inserting a row would break that
    // match.
    for (int i = 0; i <= PortMap::MaxIndex; ++i)
        list->addItem(QString::fromStdString(PortMap::itemText(i)));
    list->setMaxVisibleItems(16);
    return list;
}

// The current argument is a row and not a rate: for ComboBox3, 1 selects the second item, 38400.
// It has to change along with the items if their order changes.
QComboBox* baudList(QWidget* parent, const char* name, int y, std::initializer_list<const char*> items,
                    int current)
{
    auto* list = make<QComboBox>(parent, name, 180, y, 80, 22);
    for (const char* item : items)
        list->addItem(QString::fromLatin1(item));
    list->setCurrentIndex(current);
    return list;
}

// "ОК", "Отмена" and "Настройки по умолчанию" sit at the same places on both pages.
void pageButtons(QWidget* page, QPushButton*& ok, const char* okName, QPushButton*& cancel,
                 const char* cancelName, QPushButton*& defaults, const char* defaultsName)
{
    ok = make<QPushButton>(page, okName, "ОК", 8, 296, 80, 25);
    cancel = make<QPushButton>(page, cancelName, "Отмена", 96, 296, 80, 25);
    defaults = make<QPushButton>(page, defaultsName, "Настройки по умолчанию", 212, 296, 165, 25);
    for (QPushButton* button : {ok, cancel, defaults})
        button->setAutoDefault(false); // the dialog routes Enter and Esc itself
}

// Labels start at x 10, and the default width of 260 ends them at 270, just short of the spin
// boxes at 280. Rows with a nearer control pass a smaller width: 50 ends at the port list at 60,
// and 170 at the rate list at 180.
QLabel* label(QWidget* parent, const char* name, const char* text, int y, int w = 260)
{
    return make<QLabel>(parent, name, text, 10, y, w, 18);
}

} // namespace

void OptionBoxUi::setupUi(QDialog* owner)
{
    owner->setObjectName(QStringLiteral("OptionBox"));
    owner->setWindowTitle(QString::fromUtf8(" Настройка параметров"));
    owner->setFixedSize(393, 365);
    // setWindowFlags replaces the whole set of flags, so a title bar button not listed here is not
    // requested. Only the system menu and the close button are.
    owner->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette grey = owner->palette();
    grey.setColor(QPalette::Window, QColor(208, 208, 208));
    grey.setColor(QPalette::Button, QColor(208, 208, 208));
    owner->setPalette(grey);
    owner->setAutoFillBackground(true);
    owner->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    PageControl1 = make<QTabWidget>(owner, "PageControl1", 0, 0, 393, 365);
    // Two tabs of 195 pixels take 390 of the 393 pixels of width, so both captions fit side by
    // side without scroll arrows.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { width: 195px; background: rgb(208, 208, 208); color: black; font-weight: normal; }"
        "QTabBar::tab:selected { font-weight: bold; }"));
    // The pages are created without a parent; addTab below hands them to the tab widget, which
    // then owns them.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QString::fromUtf8("Настройки программы"));
    PageControl1->addTab(TabSheet2, QString::fromUtf8("Настройки адаптера"));
    for (QWidget* page : {TabSheet1, TabSheet2}) {
        // Filling the background is not inherited from the dialog, so each page has to turn it on
        // to be painted in the grey of its palette.
        page->setAutoFillBackground(true);
        page->setPalette(grey);
    }

    // program page
    CheckBox3 = make<QCheckBox>(TabSheet1, "CheckBox3", "Автоматический запуск диагностики", 16, 16, 340, 20);
    CheckBox3->setChecked(true);
    CheckBox5 = make<QCheckBox>(TabSheet1, "CheckBox5", "Тестовый метод обмена по к-линии", 16, 42, 340, 20);
    Label10 = make<QLabel>(TabSheet1, "Label10", "Количество элементов в графиках", 16, 72, 220, 18);
    Label10->hide();
    // The field is hidden but still exists, so code reading it gets 300 until another value is
    // set. It is built by hand because spinner() places its boxes at x 280, and the range again
    // precedes the value.
    Edit6 = make<QSpinBox>(TabSheet1, "Edit6", 250, 70, 70, 22);
    Edit6->setRange(300, 6000);
    Edit6->setSingleStep(100);
    Edit6->setValue(300);
    Edit6->hide();
    Bevel1 = make<QFrame>(TabSheet1, "Bevel1", 8, 186, 369, 2);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // No text is passed here, which selects the plain make; the two-line caption is joined with a
    // line break and set afterwards.
    Label11 = make<QLabel>(TabSheet1, "Label11", 16, 194, 361, 48);
    Label11->setText(QString::fromUtf8("Опции для отладки") + QLatin1Char('\n') +
                     QString::fromUtf8("(не следует включать эти опции в режиме нормальной работы)"));
    Label11->setWordWrap(true);
    CheckBox4 = make<QCheckBox>(TabSheet1, "CheckBox4", "Логирование временных интервалов", 16, 250, 340, 20);
    pageButtons(TabSheet1, Button1, "Button1", BitBtn5, "BitBtn5", BitBtn7, "BitBtn7");

    // adapter page
    RadioButton3 = make<QRadioButton>(TabSheet2, "RadioButton3", "KL-Line", 16, 6, 100, 20);
    RadioButton3->setChecked(true);
    RadioButton4 = make<QRadioButton>(TabSheet2, "RadioButton4", "ELM327", 140, 6, 100, 20);
    pageButtons(TabSheet2, Button6, "Button6", BitBtn1, "BitBtn1", BitBtn4, "BitBtn4");

    // K-Line panel
    Panel1 = make<QWidget>(TabSheet2, "Panel1", 4, 30, 377, 262);
    // Both panels start hidden, even though RadioButton3 is already checked. Panel1 and Panel2
    // cover the same rectangle, so the code that shows one must hide the other, and must do so
    // once at the start as well as when the choice changes.
    Panel1->hide();
    GroupBox1 = group(Panel1, "GroupBox1", "   Параметры COM-порта ", 0, 0, 377, 80);
    Label1 = label(GroupBox1, "Label1", "Порт:", 22, 50);
    ComboBox1 = portList(GroupBox1, "ComboBox1", 20);
    CheckBox1 = make<QCheckBox>(GroupBox1, "CheckBox1", "DTR", 160, 22, 50, 20);
    CheckBox2 = make<QCheckBox>(GroupBox1, "CheckBox2", "RTS", 212, 22, 50, 20);
    Label2 = label(GroupBox1, "Label2", "Скорость передачи данных:", 52, 170);
    ComboBox2 = baudList(GroupBox1, "ComboBox2", 50, {"10400"}, 0);
    BitBtn3 = make<QPushButton>(GroupBox1, "BitBtn3", "Найти адаптер", 270, 18, 100, 26);
    ProgressBar2 = progress(GroupBox1, "ProgressBar2", 270, 54, 100, 98);

    GroupBox2 = group(Panel1, "GroupBox2", "   Параметры инициализации и протокола связи ", 0, 84, 377, 178);
    RadioButton1 = make<QRadioButton>(GroupBox2, "RadioButton1", "Метод 1 (рекомендуемый)", 10, 20, 190, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = make<QRadioButton>(GroupBox2, "RadioButton2", "Метод 2", 210, 20, 120, 20);
    Label3 = label(GroupBox2, "Label3", "Цикл инициализации:", 46);
    Edit1 = spinner(GroupBox2, "Edit1", 44, 0, 10, 1, 1);
    Label4 = label(GroupBox2, "Label4", "Количество попыток соединения:", 70);
    Edit5 = spinner(GroupBox2, "Edit5", 68, 1, 100, 1, 3);
    Label5 = label(GroupBox2, "Label5", "Интервал между запросами тестера (мс):", 94);
    Edit2 = spinner(GroupBox2, "Edit2", 92, 100, 1000, 10, 200);
    Label6 = label(GroupBox2, "Label6", "Интервал P3 (мс):", 118);
    // The starting value of 55 is also the lowest allowed, so the first step down has no effect
    // and the first step up gives 60.
    Edit4 = spinner(GroupBox2, "Edit4", 116, 55, 1000, 5, 55);
    Label7 = label(GroupBox2, "Label7", "TiniL/TiniH ", 146, 70);
    Edit3 = make<QLineEdit>(GroupBox2, "Edit3", "25", 82, 144, 40, 22);
    Edit3->setFocusPolicy(Qt::ClickFocus); // outside the tab order
    BitBtn2 = make<QPushButton>(GroupBox2, "BitBtn2", "Подстройка инициализации", 140, 142, 180, 24);
    BitBtn2->setEnabled(false); // method 1 needs no tuning
    ProgressBar1 = progress(GroupBox2, "ProgressBar1", 140, 168, 180, 21);

    // ELM327 panel
    Panel2 = make<QWidget>(TabSheet2, "Panel2", 4, 30, 377, 262);
    Panel2->hide();
    GroupBox3 = group(Panel2, "GroupBox3", "   Тип интерфейса", 0, 0, 377, 72);
    RadioButton5 = make<QRadioButton>(GroupBox3, "RadioButton5", "Универсальный (СОМ-порт, USB, BlueTooth®) ",
                                      10, 20, 340, 20);
    RadioButton5->setChecked(true);
    RadioButton6 = make<QRadioButton>(GroupBox3, "RadioButton6", "BlueTooth (поддержка только Microsoft)", 10,
                                      44, 340, 20);
    // With this button hidden, RadioButton5 is the only visible choice in the group and stays
    // checked.
    RadioButton6->hide();
    GroupBox4 = group(Panel2, "GroupBox4", "   Параметры", 0, 76, 377, 84);
    Label8 = label(GroupBox4, "Label8", "Порт:", 22, 50);
    ComboBox4 = portList(GroupBox4, "ComboBox4", 20);
    Label9 = label(GroupBox4, "Label9", "Скорость передачи данных:", 52, 170);
    ComboBox3 = baudList(GroupBox4, "ComboBox3", 50, {"19200", "38400", "57600", "115200"}, 1);
    BitBtn6 = make<QPushButton>(GroupBox4, "BitBtn6", "Найти адаптер", 270, 18, 100, 26);
    ProgressBar4 = progress(GroupBox4, "ProgressBar4", 270, 54, 100, 98);

    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them. pageButtons does the same for its own six, so a new push button on either page
    // needs this too.
    for (QPushButton* button : {BitBtn2, BitBtn3, BitBtn6})
        button->setAutoDefault(false);
    PageControl1->setCurrentIndex(0);
}
