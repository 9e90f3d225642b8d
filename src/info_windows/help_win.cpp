#include "info_windows/help_win.h"

#include "info_windows/help_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

using K = ControlKind;
constexpr int NoLock = 0;

// clang-format off
const ControlSpec controlTable[] = {
    {"okBtn", K::PushButton, {320, 483, 80, 20}, LockBottom, QStringLiteral("OK")},
    {"EditField1", K::TextArea, {20, 62, 680, 121}, LockLeft | LockTop | LockRight, birthdayHelpText()},
    {"EditField2", K::TextArea, {26, 255, 680, 216}, LockAll, biorhythmHelpText()},
    {"Label1", K::Label, {26, 21, 627, 20}, NoLock,
     QStringLiteral("Add a birthday in KDE\u2019s or GNOME\u2019s address book and see it in your calendar"), 14, true},
    {"Label2", K::Label, {26, 38, 282, 20}, NoLock, QStringLiteral("Written for Orvanta")},
    {"Label3", K::Label, {20, 223, 282, 20}, LockTopLeft, QStringLiteral("What are biorhythms?\r"), 14, true},
};
// clang-format on

} // namespace

helpWIn::helpWIn() : Window(720, 523) {
    setObjectName(QStringLiteral("helpWIn"));
    setWindowTitle(QStringLiteral("Orvanta: some informations..."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setContentSizeLimits(QSize(360, 340), QSize(32000, 32000));

    addControls(controlTable);
    // The first heading keeps its width: a narrow window cuts its end rather than losing it.
    cutAtEdge({"Label1"});

    // The headings are drawn from the top: "What are biorhythms?" carries a second, empty line.
    for (QLabel* heading : {Label1(), Label3()})
        heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QTextEdit* area : {EditField1(), EditField2()}) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    setDefaultButton(okBtn());
    connect(okBtn(), &QPushButton::clicked, this, &helpWIn::okBtn_Action);
}

QPushButton* helpWIn::okBtn() const {
    return control<QPushButton>("okBtn");
}
QTextEdit* helpWIn::EditField1() const {
    return control<QTextEdit>("EditField1");
}
QTextEdit* helpWIn::EditField2() const {
    return control<QTextEdit>("EditField2");
}
QLabel* helpWIn::Label1() const {
    return control<QLabel>("Label1");
}
QLabel* helpWIn::Label2() const {
    return control<QLabel>("Label2");
}
QLabel* helpWIn::Label3() const {
    return control<QLabel>("Label3");
}

void helpWIn::okBtn_Action() {
    close();
}

void helpWIn::Event_Resizing() {
    QPushButton* button = okBtn();
    if (!button) return; // the controls are not made yet
    const int width = content()->width();
    // Half the spare width, the fraction dropped: at an odd difference the right margin is one pixel wider.
    button->move(static_cast<int>(button->width() * -0.5 + width * 0.5), button->y());
}
