/*
 * Builds the value-entry dialog: one line edit and two buttons in a row at scaled fixed positions,
 * with the owner as parent of the three. setupUi fills the struct's pointers, so it comes before
 * their use.
 */
#include "forms/IMFormUi.h"

#include "forms/IMFormTexts.h"
#include "platform/QtText.h"
#include "widgets/ScreenScale.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

int s(double v)
{
    return ScreenScale::scaled(v);
}

QPushButton* button(QDialog* owner, const char* name, const char* caption, int x)
{
    auto* b = new QPushButton(t(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    // With x 227 the right button ends at 302, which leaves the same 16 of the 318 width as there
    // is left of the entry.
    b->setGeometry(s(x), s(16), s(75), s(21));
    // Enter in the entry presses neither button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

void IMFormUi::setupUi(QDialog* owner)
{
    using namespace imformtexts;
    owner->setObjectName(QStringLiteral("IMForm"));
    owner->setWindowTitle(t(kCaption));
    // Fixed dialog border without title-bar buttons.
    owner->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    owner->setFixedSize(s(318), s(49));

    Edit1 = new QLineEdit(owner);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(s(16), s(16), s(121), s(21));
    Button1 = button(owner, "Button1", kCancel, 144);
    Button2 = button(owner, "Button2", kOk, 227);
}
