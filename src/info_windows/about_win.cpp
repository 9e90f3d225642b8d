/*
 * Builds the fixed-size, application-modal About window from a control table and wires its
 * handlers. The picture swaps its backdrop while the pointer is over it; the web and mail labels
 * change look under the pointer and, when pressed, hand their address to the desktop, closing the
 * window only when that succeeds. The donate button hands over the donation page and leaves the
 * window open; OK closes it.
 */
#include "info_windows/about_win.h"

#include "app/pictures.h"
#include "toolkit/canvas.h"
#include "toolkit/desktop.h"
#include "toolkit/mouse_label.h"
#include "toolkit/text_functions.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

// webPage and mailAddress are the two link labels' texts, read back from the labels when pressed;
// donationPage is only handed over.
const QString aboutWin::webPage = QStringLiteral("https://www.orvanta.example/");
const QString aboutWin::mailAddress = QStringLiteral("info@orvanta.example");
const QString aboutWin::donationPage = QStringLiteral("https://www.orvanta.example/paypal.php?app=Orvanta");

namespace {

using K = ControlKind;
// The lock field for every control but Rectangle1.
constexpr int NoLock = 0;

// In the order they are created. Canvas1 lies one pixel inside Rectangle1, whose border frames the picture.
// clang-format off
const ControlSpec controlTable[] = {
    {"Rectangle1", K::Rectangle, {20, 22, 319, 240}, LockLeft},
    {"Canvas1", K::Canvas, {21, 23, 317, 238}, NoLock},
    {"Label1", K::Label, {356, 12, 197, 43}, NoLock, QStringLiteral("Orvanta"), 32},
    {"PushButton1", K::PushButton, {416, 243, 80, 20}, NoLock, QStringLiteral("OK")},
    {"Label2", K::Label, {356, 48, 186, 20}, NoLock, QStringLiteral("Version " ORVANTA_VERSION)},
    {"Label3", K::Label, {356, 66, 186, 20}, NoLock, QStringLiteral("Made by the Orvanta project"), 10},
    {"Label4", K::MouseLabel, {356, 214, 197, 12}, NoLock, aboutWin::webPage, 10, false, true, true,
     Align::Center},
    {"Label5", K::MouseLabel, {356, 197, 197, 12}, NoLock, aboutWin::mailAddress, 10, false, true, true,
     Align::Center},
    {"Label6", K::Label, {356, 104, 209, 26}, NoLock,
     QStringLiteral("This application is free,\rbut donate via PayPal if you'd like. ;)"), 11, false, true, true,
     Align::Center},
    {"BevelButton1", K::BevelButton, {356, 135, 200, 50}, NoLock},
};
// clang-format on

const QColor black(0, 0, 0);
// Link text colour under the pointer; black is the text colour elsewhere.
const QColor red(255, 0, 0);

// Hands url to the desktop; false once the user is told that no program took it. A link closes the window
// only when its address was handed over: else the window stays, and the address can still be read there.
bool handedOver(QWidget* window, const QUrl& url, const QString& address) {
    // The message quotes the address, so the user sees which link failed.
    return openOnDesktop(window, url,
                         QStringLiteral("No program could open the link \"%1\".").arg(isolatedText(address)));
}

// The look of a link label under the pointer, and away from it.
void showLinkLook(MouseLabel* label, bool underPointer) {
    label->setUnderline(underPointer);
    setTextColor(label, underPointer ? red : black);
}

} // namespace

// 574 by 283 is also given below as both the minimum and the maximum content size, so the window
// cannot be resized.
aboutWin::aboutWin() : Window(574, 283) {
    setObjectName(QStringLiteral("aboutWin"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setContentSizeLimits(QSize(574, 283), QSize(574, 283));

    // Creates the controls in table order; the accessors below find them by these names.
    addControls(controlTable);

    auto* frame = Rectangle1();
    frame->setFillColor(QColor(255, 255, 255));
    frame->setBorderColor(black);
    // Canvas1_MouseEnter swaps this backdrop and Canvas1_MouseExit restores it.
    Canvas1()->setBackdrop(bioGraph());
    // The casts give the braced list one element type, so it deduces as a list of QLabel pointers.
    for (QLabel* label : {Label1(), Label2(), Label3(), static_cast<QLabel*>(Label4()),
                          static_cast<QLabel*>(Label5()), Label6()})
        setTextColor(label, black);
    setDefaultButton(PushButton1());
    QToolButton* donate = BevelButton1();
    const QPixmap picture = paypal();
    donate->setIcon(QIcon(picture));
    // In points: the double-size picture of a high-density screen has twice the pixels.
    donate->setIconSize(picture.isNull() ? QSize(180, 40) : picture.deviceIndependentSize().toSize());
    // The donate button never takes keyboard focus, so tabbing passes over it.
    donate->setFocusPolicy(Qt::NoFocus);

    Canvas* canvas = Canvas1();
    // The lambdas hand the sender to handlers that take it as a parameter.
    connect(canvas, &Canvas::MouseEnter, this, [this, canvas] { Canvas1_MouseEnter(canvas); });
    connect(canvas, &Canvas::MouseExit, this, [this, canvas] { Canvas1_MouseExit(canvas); });
    connect(PushButton1(), &QPushButton::clicked, this, &aboutWin::PushButton1_Action);
    MouseLabel* web = Label4();
    connect(web, &MouseLabel::MouseDown, this, [this, web] { Label4_MouseDown(web); });
    connect(web, &MouseLabel::MouseEnter, this, [this, web] { Label4_MouseEnter(web); });
    connect(web, &MouseLabel::MouseExit, this, [this, web] { Label4_MouseExit(web); });
    MouseLabel* mail = Label5();
    connect(mail, &MouseLabel::MouseDown, this, [this, mail] { Label5_MouseDown(mail); });
    connect(mail, &MouseLabel::MouseEnter, this, [this, mail] { Label5_MouseEnter(mail); });
    connect(mail, &MouseLabel::MouseExit, this, [this, mail] { Label5_MouseExit(mail); });
    connect(donate, &QToolButton::clicked, this, &aboutWin::BevelButton1_Action);
}

RectangleControl* aboutWin::Rectangle1() const {
    return control<RectangleControl>("Rectangle1");
}
Canvas* aboutWin::Canvas1() const {
    return control<Canvas>("Canvas1");
}
QLabel* aboutWin::Label1() const {
    return control<QLabel>("Label1");
}
QPushButton* aboutWin::PushButton1() const {
    return control<QPushButton>("PushButton1");
}
QLabel* aboutWin::Label2() const {
    return control<QLabel>("Label2");
}
QLabel* aboutWin::Label3() const {
    return control<QLabel>("Label3");
}
MouseLabel* aboutWin::Label4() const {
    return control<MouseLabel>("Label4");
}
MouseLabel* aboutWin::Label5() const {
    return control<MouseLabel>("Label5");
}
QLabel* aboutWin::Label6() const {
    return control<QLabel>("Label6");
}
QToolButton* aboutWin::BevelButton1() const {
    return control<QToolButton>("BevelButton1");
}

void aboutWin::Canvas1_MouseEnter(Canvas* canvas) {
    // Shown only while the pointer is over the picture.
    canvas->setBackdrop(kelo05());
}

void aboutWin::Canvas1_MouseExit(Canvas* canvas) {
    canvas->setBackdrop(bioGraph());
}

void aboutWin::PushButton1_Action() {
    close();
}

bool aboutWin::Label4_MouseDown(MouseLabel* label) {
    // The label's text is both the link and the address quoted in any failure message.
    if (handedOver(this, QUrl(label->text()), label->text())) close();
    return false;
}

void aboutWin::Label4_MouseEnter(MouseLabel* label) {
    showLinkLook(label, true);
}

void aboutWin::Label4_MouseExit(MouseLabel* label) {
    showLinkLook(label, false);
}

bool aboutWin::Label5_MouseDown(MouseLabel* label) {
    // The label shows the bare address; the mailto: prefix makes it a mail link.
    if (handedOver(this, QUrl(QStringLiteral("mailto:") + label->text()), label->text())) close();
    return false;
}

void aboutWin::Label5_MouseEnter(MouseLabel* label) {
    showLinkLook(label, true);
}

void aboutWin::Label5_MouseExit(MouseLabel* label) {
    showLinkLook(label, false);
}

void aboutWin::BevelButton1_Action() {
    // The result is not used: the window stays open whether or not the page was handed over.
    handedOver(this, QUrl(donationPage), donationPage);
}
