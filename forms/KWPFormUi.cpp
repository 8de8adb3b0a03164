/*
 * Lays out the protocol research window at fixed, unscaled pixel positions. setupUi sets the
 * owner's size and font, creates the controls as its children and stores their pointers; the
 * captions come from ResearchTexts and pass through t().
 */
#include "forms/KWPFormUi.h"

#include "forms/FormParts.h"
#include "link/ResearchTexts.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string_view>

namespace {

using formparts::make;

// Overload for controls with a caption: the string_view after the name selects it, and the inner
// call without one goes to formparts::make. W must have setText.
template <class W>
W* make(QWidget* parent, const char* name, std::string_view caption, int x, int y, int w, int h)
{
    auto* widget = make<W>(parent, name, x, y, w, h);
    widget->setText(t(caption));
    return widget;
}

} // namespace

void KWPFormUi::setupUi(QDialog* owner)
{
    using namespace ResearchTexts;
    owner->setObjectName(QStringLiteral("KWPForm"));
    owner->setWindowTitle(t(kCaption));
    owner->setFixedSize(ClientWidth, ClientHeight);
    // The form font of the other dialogs: the button captions are made for it.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    owner->setFont(font);

    // Qt's default tab order follows creation, so these lines also set the keyboard order: fields,
    // check boxes, then Button1, Button3, Button2 from top to bottom.
    Label1 = make<QLabel>(owner, "Label1", kAddressLabel, 16, 16, 170, 20);
    Edit1 = make<QLineEdit>(owner, "Edit1", 200, 14, 40, 24);
    Label2 = make<QLabel>(owner, "Label2", kRequestLabel, 16, 50, 170, 20);
    Edit2 = make<QLineEdit>(owner, "Edit2", 200, 48, 170, 24);
    // Label4, Edit3 and Label3 form one row, with the entry between the two parts of its label.
    Label4 = make<QLabel>(owner, "Label4", kStepLabel, 16, 84, 130, 20);
    Edit3 = make<QLineEdit>(owner, "Edit3", 150, 82, 32, 24);
    Label3 = make<QLabel>(owner, "Label3", kStepLabelTail, 190, 84, 180, 20);
    CheckBox2 = make<QCheckBox>(owner, "CheckBox2", 16, 116, 20, 20);
    Label5 = make<QLabel>(owner, "Label5", kInitLabel, 40, 116, 330, 20);
    CheckBox3 = make<QCheckBox>(owner, "CheckBox3", 16, 142, 20, 20);
    Label6 = make<QLabel>(owner, "Label6", kLoopLabel, 40, 142, 330, 20);

    Button1 = make<QPushButton>(owner, "Button1", kStartButton, 384, 14, 136, 30);
    Button3 = make<QPushButton>(owner, "Button3", kScanButton, 384, 54, 136, 30);
    Button2 = make<QPushButton>(owner, "Button2", kStopButton, 384, 94, 136, 30);

    // 512 wide and 224 high from y 176, so it ends at 400 with a margin of 8 below, as at the
    // sides.
    Memo1 = make<QPlainTextEdit>(owner, "Memo1", 8, 176, ClientWidth - 16, ClientHeight - 184);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFocusPolicy(Qt::ClickFocus); // not in the tab order
    formparts::readOnly(Memo1);            // the threads own its lines
}
