/*
 * Builds the complete widget tree of the engine or gearbox window: a tool bar with two drop-down
 * menus, six tabbed pages and a status bar, stacked in one vertical layout. Small helpers create
 * the named controls, and setupUi() arranges them and leaves their addresses in the struct for the
 * window's code. The window kind decides some captions, the arrangement of two pages, the page
 * opened first and whether the ADC controls exist. No signal is connected here, and apart from the
 * set names the lists and choices stay empty.
 */
#include "forms/ECUUi.h"

#include "forms/DiagnosisToolBar.h"
#include "forms/FormParts.h"
#include "forms/GraphPanelsUi.h"

#include "answer/DecodeTexts.h"
#include "decode/EngineTexts.h"
#include "platform/QtText.h"
#include "widgets/ComboWholeText.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/StateLabel.h"
#include "widgets/StringGrid.h"
#include "widgets/XYPlot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace enginetexts;

namespace {

using formparts::action;
using formparts::named;
using formparts::toolButton;

// Sets the focus policy explicitly, since Qt takes a push button's default from the style: with
// StrongFocus both Tab and a click give it the focus.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = named(new QPushButton(t(caption), parent), name);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// No request of the unit's for these writes is known: the button stays off and says so.
QPushButton* notWritten(QPushButton* b)
{
    // The tool tip still appears over a disabled button, so the reason can be read. Returning the
    // button lets the call wrap button() in one expression.
    b->setEnabled(false);
    b->setToolTip(t(kNotWrittenHint));
    return b;
}

// The text goes in as it stands, not through t() as captions do. The fixed width keeps a row of
// these narrow; the "?" buttons are made here too.
QPushButton* arrowButton(QWidget* parent, const char* name, const char* arrow)
{
    auto* b = named(new QPushButton(QString::fromUtf8(arrow), parent), name);
    b->setFixedWidth(34);
    return b;
}

// The actuator's state under its controls: "---", on, off, handed back to the unit, or a value with its unit;
// the column keeps its width whichever it shows.
QLabel* actuatorState(QWidget* parent, const char* name)
{
    using namespace decodetexts;
    // Samples of the longest texts the label may show, for reserving its width. 65535 is the
    // largest unsigned 16-bit number, and -3276,8 is -32768 tenths; each has its unit appended, as
    // the unit takes room too.
    const QStringList widest{t(kSwitchedOff), t(enginetexts::kHandBack),
                             QStringLiteral("65535") + t(kRpmWide),
                             QStringLiteral("-3276,8") + t(kCrankDegrees)};
    return named(new StateLabel(QStringLiteral("---"), widest, parent), name);
}

// Makes bold a copy of the label's own font, so that family and size stay those of the rest of the
// window.
QLabel* heading(QWidget* parent, const char* name, const char* caption)
{
    auto* l = named(new QLabel(t(caption), parent), name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Makes the content fill the page through a frameless scroll area. The area takes ownership of the
// content, and the layout is installed on the page itself, so the page must not have one already.
QScrollArea* scrollBox(QWidget* page, const char* name, QWidget* content)
{
    auto* box = named(new QScrollArea(page), name);
    // The content grows with the area; scroll bars come only when its minimum size no longer fits.
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    return box;
}

} // namespace

// Call it once, on an owner that has no layout yet. The struct does not own the controls: they
// belong to their Qt parents, so the pointers are valid only as long as the owner lives. Controls
// that one kind lacks keep their null initial value.
void ECUUi::setupUi(QWidget* owner, EcuWindowKind kind)
{
    const bool engine = kind == EcuWindowKind::Engine;
    owner->setObjectName(engine ? QStringLiteral("ECU") : QStringLiteral("ECUuni"));
    auto* root = new QVBoxLayout(owner);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Tool bar and its two drop-down menus.
    DiagnosisToolBar& common = Bar;
    // Must come first: the buttons and menu items below need its ToolBar1, Layout and
    // RxPopupMenu1. No spacer is asked for, so Bar.Label8 stays null.
    common.build(owner, false);
    // These are second names for the same objects, not copies, so a change made through Bar, as by
    // showRunning(), shows here as well.
    ToolBar1 = common.ToolBar1;
    SpeedButton1 = common.SpeedButton1;
    SpeedButton2 = common.SpeedButton2;
    SpeedButton3 = common.SpeedButton3;
    SpeedButton7 = common.SpeedButton7;
    RxSpeedButton1 = common.RxSpeedButton1;
    RxPopupMenu1 = common.RxPopupMenu1;
    // The window's own buttons follow the common ones; the stretch after them keeps the whole row
    // at the left.
    RxSpeedButton3 = toolButton(ToolBar1, "RxSpeedButton3", kGraphs);
    SpeedButton4 = toolButton(ToolBar1, "SpeedButton4", kPause);
    SpeedButton4->setCheckable(true);
    SpeedButton5 = toolButton(ToolBar1, "SpeedButton5", kWider);
    SpeedButton6 = toolButton(ToolBar1, "SpeedButton6", kNarrower);
    for (QToolButton* b : {RxSpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        common.Layout->addWidget(b);
    common.Layout->addStretch(1);

    // N1 to N5 go in before addSettingsItems(), which appends the adapter sub-menu and program
    // settings at the end. N4, Kline1, ELM3271 and N6 are null in Bar until that call, so they are
    // copied after it.
    N1 = action(RxPopupMenu1, "N1", kSetEditor);
    N2 = action(RxPopupMenu1, "N2", kToleranceEditor);
    N3 = action(RxPopupMenu1, "N3", kToleranceIndication);
    N3->setCheckable(true);
    // A separator is an action as well, which is why it can carry a name and be kept in N5.
    N5 = named(RxPopupMenu1->addSeparator(), "N5");
    common.addSettingsItems();
    N4 = common.N4;
    Kline1 = common.Kline1;
    ELM3271 = common.ELM3271;
    N6 = common.N6;

    RxPopupMenu2 = named(new QMenu(owner), "RxPopupMenu2");
    N7 = action(RxPopupMenu2, "N7", kSaveGraphs);
    N8 = action(RxPopupMenu2, "N8", kLoadGraphs);
    // Saving and loading graphs start greyed; the other items of this menu are usable from the
    // start.
    N7->setEnabled(false);
    N8->setEnabled(false);
    N12 = action(RxPopupMenu2, "N12", kPrint);
    N9 = named(RxPopupMenu2->addSeparator(), "N9");
    // Menu counterparts of SpeedButton4, SpeedButton5 and SpeedButton6. They are separate objects:
    // disabling or checking one does not change the other.
    Pause1 = action(RxPopupMenu2, "Pause1", kPauseMenu);
    N10 = action(RxPopupMenu2, "N10", kWiderMenu);
    N11 = action(RxPopupMenu2, "N11", kNarrowerMenu);
    // As with the settings menu, the button only refers to the menu; the owner keeps it alive.
    RxSpeedButton3->setMenu(RxPopupMenu2);
    RxSpeedButton3->setPopupMode(QToolButton::InstantPopup);
    root->addWidget(ToolBar1);

    PageControl2 = named(new QTabWidget(owner), "PageControl2");
    // The pages are created without a parent and handed over by addTab(). The order of those calls
    // fixes the page indexes, 0 for TabSheet1 up to 5 for TabSheet6; the choice of the first page
    // further down relies on it.
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    TabSheet3 = named(new QWidget, "TabSheet3");
    TabSheet4 = named(new QWidget, "TabSheet4");
    TabSheet5 = named(new QWidget, "TabSheet5");
    TabSheet6 = named(new QWidget, "TabSheet6");
    PageControl2->addTab(TabSheet1, t(kPage0));
    PageControl2->addTab(TabSheet2, t(kPage1));
    PageControl2->addTab(TabSheet3, t(kPage2));
    PageControl2->addTab(TabSheet4, t(kPage3));
    PageControl2->addTab(TabSheet5, t(kPage4));
    PageControl2->addTab(TabSheet6, t(kPage5));
    // The only stretch in the root layout: the pages take all spare height, while tool bar and
    // status bar keep theirs.
    root->addWidget(PageControl2, 1);

    // Page 0: value list, ADC codes, sets, actuator and plot.
    auto* list = new QWidget;
    ScrollBox1 = scrollBox(TabSheet1, "ScrollBox1", list);
    auto* listLayout = new QHBoxLayout(list);
    auto* left = new QVBoxLayout;
    Label6 = heading(list, "Label6", kGrid1Hint);
    StringGrid1 = named(new StringGrid(2, list), "StringGrid1");
    StringGrid1->setToolTip(t(kGrid1Hint));
    // An empty set hides the grid; the columns beside it and its heading stay where they were.
    QSizePolicy keepPlace = StringGrid1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    StringGrid1->setSizePolicy(keepPlace);
    left->addWidget(Label6);
    left->addWidget(StringGrid1, 1);
    // Stretch factors share the width as far as minimum sizes allow. The engine window has 5 : 4 :
    // 3, so the list gets 5 of 12 parts; the gearbox has 5 : 3 : 3, which gives it 5 of 11.
    listLayout->addLayout(left, 5);

    // The plot of one parameter against another, with its two axis choices.
    auto* plot = new QVBoxLayout;
    // The plot's layout has no parent yet; it is hung into the page in one of the two branches
    // below. Its widgets are already children of the list, so only their position waits for that.
    Chart1 = named(new XYPlot(list), "Chart1");
    Chart1->setMinimumHeight(200);
    StaticText7 = named(new QLabel(t(engine ? kVertical : kAxisY), list), "StaticText7");
    StaticText8 = named(new QLabel(t(engine ? kHorizontal : kAxisX), list), "StaticText8");
    ComboBox2 = named(new QComboBox(list), "ComboBox2");
    ComboBox3 = named(new QComboBox(list), "ComboBox3");
    // Parameter names are longer than the boxes beside the plot.
    for (QComboBox* axis : {ComboBox2, ComboBox3})
        ComboWholeText::follow(axis);
    auto* axes = new QGridLayout;
    axes->addWidget(StaticText7, 0, 0);
    axes->addWidget(ComboBox2, 0, 1);
    axes->addWidget(StaticText8, 1, 0);
    axes->addWidget(ComboBox3, 1, 1);
    plot->addWidget(Chart1, 3);
    if (!engine) {
        // The gearbox shows a plain caption where the engine has its ADC codes.
        StaticText3 = named(new QLabel(t(kParamChoice), list), "StaticText3");
        plot->addWidget(StaticText3);
    }
    // The axis choices are added after the gearbox's caption, which so stands between plot and
    // choices.
    plot->addLayout(axes);

    auto* right = new QVBoxLayout;
    ComboBox4 = named(new QComboBox(list), "ComboBox4");
    // Set n stands at index n - 1: set 1 at 0, set 9 at 8. The user's set is appended after them
    // at index 9, so adding a numbered set would move it.
    for (int i = 1; i <= 9; ++i)
        ComboBox4->addItem(t(kSetPrefix) + QString::number(i));
    ComboBox4->addItem(t(kUserSet));
    CheckParamList = named(new QListWidget(list), "CheckParamList");
    Button6 = button(list, "Button6", kSelectAll);
    Button7 = button(list, "Button7", kRemoveAll);
    auto* setButtons = new QHBoxLayout;
    setButtons->addWidget(Button6);
    setButtons->addWidget(Button7);
    right->addWidget(ComboBox4);
    right->addWidget(CheckParamList, 1);
    right->addLayout(setButtons);

    // The actuator controls are children of the group box, so hiding or disabling the box acts on
    // all of them at once.
    auto* actuator = new QGroupBox(t(kActuatorControl), list);
    auto* act = new QGridLayout(actuator);
    ComboBox1 = named(new QComboBox(actuator), "ComboBox1");
    Button1 = button(actuator, "Button1", engine ? kSwitchOnAmp : kOnShort);
    Button11 = button(actuator, "Button11", engine ? kSwitchOff : kOffShort);
    BitBtn1 = arrowButton(actuator, "BitBtn1", "\u25B2");
    BitBtn2 = arrowButton(actuator, "BitBtn2", "\u25BC");
    BitBtn3 = button(actuator, "BitBtn3", engine ? kValueEntry : kEntry);
    BitBtn7 = arrowButton(actuator, "BitBtn7", "?");
    Label3 = actuatorState(actuator, "Label3");
    // Two columns: the group leaves the analogue codes beside it the room for their names on the design
    // screen.
    auto* arrows = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn7})
        arrows->addWidget(b);
    arrows->addStretch(1);
    // The choice spans both columns, on and off share the next row, the arrow row spans both
    // again, and value entry sits beside the state label.
    act->addWidget(ComboBox1, 0, 0, 1, 2);
    act->addWidget(Button1, 1, 0);
    act->addWidget(Button11, 1, 1);
    act->addLayout(arrows, 2, 0, 1, 2);
    act->addWidget(BitBtn3, 3, 0);
    act->addWidget(Label3, 3, 1);
    right->addWidget(actuator);

    if (engine) {
        // Value list, then ADC codes over the plot, then sets and actuator.
        auto* middle = new QVBoxLayout;
        // The engine's ADC controls are created only in this branch; in the gearbox window their
        // pointers stay null, so code serving both kinds must test them before use.
        auto* adcHead = new QHBoxLayout;
        Label7 = heading(list, "Label7", kAdcHeading);
        CheckBox1 = named(new QCheckBox(t(kShowAdc), list), "CheckBox1");
        adcHead->addWidget(Label7);
        adcHead->addWidget(CheckBox1);
        adcHead->addStretch(1);
        StringGrid2 = named(new StringGrid(2, list), "StringGrid2");
        StringGrid2->setToolTip(t(kAdcCodes));
        middle->addLayout(adcHead);
        // Codes and plot share the height 2 : 3. Within the plot's layout the chart alone has a
        // stretch, so it takes the extra room rather than the axis choices.
        middle->addWidget(StringGrid2, 2);
        middle->addLayout(plot, 3);
        listLayout->addLayout(middle, 4);
        listLayout->addLayout(right, 3);
    } else {
        // Value list, then sets and actuator, then the plot.
        listLayout->addLayout(right, 3);
        listLayout->addLayout(plot, 3);
    }

    // Page 1: graph sets and actuator; the panels live in ScrollBox3.
    auto* graphs = new QWidget;
    ScrollBox2 = scrollBox(TabSheet2, "ScrollBox2", graphs);
    auto* graphLayout = new QHBoxLayout(graphs);
    ScrollBox3 = named(new QScrollArea(graphs), "ScrollBox3");
    ScrollBox3->setWidgetResizable(true);
    // An empty widget so that the area has content from the start. Setting another one later
    // deletes this one, so no pointer to it should be kept.
    ScrollBox3->setWidget(new QWidget);
    graphLayout->addWidget(ScrollBox3, 4);
    auto* graphRight = new QVBoxLayout;
    ComboBox5 = named(new QComboBox(graphs), "ComboBox5");
    // Indexed as in ComboBox4: sets 1 to 9 at 0 to 8, the user's graph set at 9.
    for (int i = 1; i <= 9; ++i)
        ComboBox5->addItem(t(kSetPrefix) + QString::number(i));
    ComboBox5->addItem(t(kUserGraphSet));
    CheckParamList1 = named(new QListWidget(graphs), "CheckParamList1");
    Button10 = button(graphs, "Button10", kRemoveAll);
    graphRight->addWidget(ComboBox5);
    graphRight->addWidget(CheckParamList1, 1);
    graphRight->addWidget(Button10);
    // A second, separate set of actuator controls. ComboBox6 matches ComboBox1, Button14 and
    // Button13 match Button1 and Button11, BitBtn6, BitBtn5, BitBtn4 and BitBtn8 match BitBtn1,
    // BitBtn2, BitBtn3 and BitBtn7, and Label4 matches Label3. Nothing here ties the pairs
    // together, and the captions are the short ones for both kinds.
    auto* actuatorG = new QGroupBox(t(kActuatorControl), graphs);
    auto* actG = new QGridLayout(actuatorG);
    ComboBox6 = named(new QComboBox(actuatorG), "ComboBox6");
    Button14 = button(actuatorG, "Button14", kOnShort);
    Button13 = button(actuatorG, "Button13", kOffShort);
    BitBtn6 = arrowButton(actuatorG, "BitBtn6", "\u25B2");
    BitBtn5 = arrowButton(actuatorG, "BitBtn5", "\u25BC");
    BitBtn4 = button(actuatorG, "BitBtn4", kEntry);
    BitBtn8 = arrowButton(actuatorG, "BitBtn8", "?");
    Label4 = actuatorState(actuatorG, "Label4");
    // Four columns instead of page 0's two, so the arrows share a row with on and off.
    actG->addWidget(ComboBox6, 0, 0, 1, 4);
    actG->addWidget(Button14, 1, 0);
    actG->addWidget(Button13, 1, 1);
    actG->addWidget(BitBtn6, 1, 2);
    actG->addWidget(BitBtn5, 1, 3);
    actG->addWidget(BitBtn4, 2, 0, 1, 2);
    actG->addWidget(BitBtn8, 2, 2);
    actG->addWidget(Label4, 2, 3);
    graphRight->addWidget(actuatorG);
    graphLayout->addLayout(graphRight, 1);
    // The window is not made so low that the panels lose their read-outs: the page scrolls only in a
    // window lower than that.
    ScrollBox3->setMinimumHeight(GraphPanelsUi::minimumHeight());
    // Read only after the page is filled and ScrollBox3 has its minimum, because the hint is
    // worked out from both; taken earlier it would come out too small.
    ScrollBox2->setMinimumHeight(graphs->minimumSizeHint().height());

    // Page 2: trouble codes and the service commands.
    auto* errors = new QHBoxLayout(TabSheet3);
    StringGrid3 = named(new StringGrid(4, TabSheet3), "StringGrid3");
    StringGrid3->setToolTip(t(kGrid3Hint));
    // One row to begin with; the four columns are fixed at construction.
    StringGrid3->setRowCount(1);
    errors->addWidget(StringGrid3, 1);
    auto* commands = new QVBoxLayout;
    Button2 = button(TabSheet3, "Button2", kClearErrors);
    Button8 = button(TabSheet3, "Button8", kClearAllGroups);
    Button12 = button(TabSheet3, "Button12", kResetController);
    Button4 = button(TabSheet3, "Button4", kResetWithInit);
    Button15 = button(TabSheet3, "Button15", kResetAbsEsp);
    Button17 = button(TabSheet3, "Button17", kPrintErrors);
    // The gearbox lists its print button first.
    if (!engine)
        commands->addWidget(Button17);
    // These five keep the same order in both windows; only the place of Button17 differs, first
    // for the gearbox and last for the engine.
    for (QPushButton* b : {Button2, Button8, Button12, Button4, Button15})
        commands->addWidget(b);
    if (engine)
        commands->addWidget(Button17);
    commands->addStretch(1);
    errors->addLayout(commands);

    // Page 3: passport, identification write, launch characteristics.
    auto* passport = new QHBoxLayout(TabSheet4);
    // The three grids share the column's height 3 : 2 : 2, and the column shares the page's width
    // 3 : 2 with the write groups.
    auto* grids = new QVBoxLayout;
    StringGrid4 = named(new StringGrid(2, TabSheet4), "StringGrid4");
    StringGrid5 = named(new StringGrid(2, TabSheet4), "StringGrid5");
    StringGrid9 = named(new StringGrid(2, TabSheet4), "StringGrid9");
    StringGrid4->setToolTip(t(kGrid4Hint));
    StringGrid5->setToolTip(t(kGrid5Hint));
    StringGrid9->setToolTip(t(kGrid9Hint));
    StringGrid9->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid4->setRowCount(8);
    StringGrid5->setRowCount(3);
    grids->addWidget(StringGrid4, 3);
    grids->addWidget(StringGrid5, 2);
    grids->addWidget(StringGrid9, 2);
    passport->addLayout(grids, 3);
    // The identification-write group: heading and frame in one, so that it shows or hides whole.
    Shape15 = named(new QGroupBox(t(kIdentTitle), TabSheet4), "Shape15");
    QGroupBox* ident = Shape15;
    auto* identLayout = new QGridLayout(ident);
    // Five parallel arrays read with one index, so an entry added to one needs its partner in the
    // others and a new loop bound. The label numbers do not run along with the fields: i = 4 gives
    // Edit5, Label9, kEdit5Caption and length 10.
    const char* editNames[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    const char* captionNames[] = {"Label10", "Label11", "Label12", "Label13", "Label9"};
    const char* editCaptions[] = {kEdit1Caption, kEdit2Caption, kEdit3Caption, kEdit4Caption, kEdit5Caption};
    // The limit also cuts text set by the program, not just typed text: an 18-character value in
    // Edit1 would lose its last character.
    const int editLengths[] = {17, 7, 7, 7, 10};
    // Addresses of the struct's members, so that the loop can store each new field in its own
    // pointer.
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 5; ++i) {
        *edits[i] = named(new QLineEdit(ident), editNames[i]);
        (*edits[i])->setMaxLength(editLengths[i]);
        formparts::readOnly(*edits[i]); // nothing typed here could be written
        identLayout->addWidget(named(new QLabel(t(editCaptions[i]), ident), captionNames[i]), i, 0);
        identLayout->addWidget(*edits[i], i, 1);
    }
    Button3 = notWritten(button(ident, "Button3", kWrite));
    // The fields fill rows 0 to 4, so the button goes in row 5, under them.
    identLayout->addWidget(Button3, 5, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(ident);
    // Title, choices and button are children of this frame and show or hide with it.
    Shape17 = named(new QFrame(TabSheet4), "Shape17");
    Shape17->setFrameShape(QFrame::StyledPanel);
    auto* launch = new QVBoxLayout(Shape17);
    Label16 = named(new QLabel(t(kLaunchTitle), Shape17), "Label16");
    // The two are exclusive because they share Shape17 as parent. Neither is checked here.
    RadioButton1 = named(new QRadioButton(t(kRussia), Shape17), "RadioButton1");
    RadioButton2 = named(new QRadioButton(t(kEurope), Shape17), "RadioButton2");
    // Has the same caption as Button3 but does not pass through notWritten(), so it stays enabled.
    Button16 = button(Shape17, "Button16", kWrite);
    // The element type is spelled out because the list mixes label, radio button and push button
    // pointers, from which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Label16, RadioButton1, RadioButton2, Button16})
        launch->addWidget(w);
    side->addWidget(Shape17);
    side->addStretch(1);
    passport->addLayout(side, 2);

    // Page 4: misfire and knock.
    auto* extra = new QHBoxLayout(TabSheet5);
    // Misfire and knock are two columns of one pattern, a bold heading over its grid, and the
    // heading's text is also the grid's tool tip.
    auto* misfire = new QVBoxLayout;
    StaticText14 = heading(TabSheet5, "StaticText14", kGrid6Hint);
    StringGrid6 = named(new StringGrid(2, TabSheet5), "StringGrid6");
    StringGrid6->setToolTip(t(kGrid6Hint));
    misfire->addWidget(StaticText14);
    misfire->addWidget(StringGrid6, 1);
    auto* knock = new QVBoxLayout;
    StaticText15 = heading(TabSheet5, "StaticText15", kGrid7Hint);
    StringGrid7 = named(new StringGrid(2, TabSheet5), "StringGrid7");
    StringGrid7->setToolTip(t(kGrid7Hint));
    knock->addWidget(StaticText15);
    knock->addWidget(StringGrid7, 1);
    extra->addLayout(misfire);
    extra->addLayout(knock);

    // Page 5: service records.
    auto* records = new QHBoxLayout(TabSheet6);
    auto* recordGrid = new QVBoxLayout;
    StaticText2 = heading(TabSheet6, "StaticText2", kPage5);
    StringGrid10 = named(new StringGrid(2, TabSheet6), "StringGrid10");
    recordGrid->addWidget(StaticText2);
    recordGrid->addWidget(StringGrid10, 1);
    records->addLayout(recordGrid, 3);
    auto* recordButtons = new QVBoxLayout;
    Button5 = notWritten(button(TabSheet6, "Button5", kActivate));
    Button9 = notWritten(button(TabSheet6, "Button9", kDeactivate));
    // An explicit hide() outlasts the showing of the page. A hidden widget takes no room in the
    // layout, so Button18 moves up under Button5.
    Button9->hide();
    Button18 = button(TabSheet6, "Button18", kPrint);
    for (QWidget* w : std::initializer_list<QWidget*>{Button5, Button9, Button18})
        recordButtons->addWidget(w);
    recordButtons->addStretch(1);
    records->addLayout(recordButtons, 2);

    // The gearbox opens on its trouble codes until a stored page is restored.
    if (!engine)
        PageControl2->setCurrentIndex(2);

    // Design widths; the last three leave room for this platform's wider default font. The progress bar's
    // panel gives way, so that the window still fits the design screen's width.
    constexpr int kProgressPanel = 2;
    // One entry per panel. kProgressPanel is an index into this list and picks the 424 entry, so a
    // panel inserted before it would require a new index.
    std::vector<int> widths;
    for (int w : {200, 200, 424, 120, 60, 75})
        widths.push_back(ScreenScale::scaled(w));
    StatusBar1 = named(new PanelStatusBar(widths, owner, kProgressPanel), "StatusBar1");
    root->addWidget(StatusBar1);
}
