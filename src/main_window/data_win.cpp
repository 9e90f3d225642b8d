#include "main_window/data_win.h"

#include "app/app.h"
#include "app/menu.h"
#include "app/pictures.h"
#include "date_picker/calendar.h"
#include "toolkit/character_limit.h"
#include "toolkit/graphics.h"
#include "toolkit/text_functions.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int NoLock = 0;
using K = ControlKind;

// Every control in window coordinates, also those inside a group box: the boxes are frames drawn beneath
// their controls. A control in a group box keeps to the edges of its box (see dataWIn()).
// Columns: name, kind, rectangle, locks, text, text size, bold, visible, enabled, alignment.
const ControlSpec controlTable[] = {
    {"GroupBox4", K::GroupBox, {40, 411, 583, 269}, LockAll, "... ore use your Name's list", 0, true},
    {"Listbox2", K::Listbox, {60, 468, 543, 168}, LockAll},
    {"delButton",
     K::BevelButton,
     {539, 648, 61, 18},
     LockRight | LockBottom,
     "Delete",
     10,
     false,
     true,
     false},
    {"Label3", K::Label, {60, 441, 70, 20}, LockTopLeft, "List name:"},
    {"nameList", K::TextField, {135, 441, 251, 22}, LockTopLeft, "Untitled"},
    {"isListChanged", K::Label, {395, 442, 24, 20}, LockTopLeft, "no", 0, false, false},
    {"fullPath", K::Label, {234, 413, 382, 14}, LockTopLeft, "", 10},
    {"GroupBox1",
     K::GroupBox,
     {414, 25, 209, 125},
     LockTop | LockRight,
     "Date for the biorhythm graph",
     0,
     true},
    {"bioDateLong", K::Label, {419, 86, 200, 22}, NoLock, "00.00.0000", 12, true, true, true, Align::Center},
    {"boCalendar", K::BevelButton, {507, 57, 24, 22}, NoLock},
    {"goBtn", K::PushButton, {431, 116, 80, 20}, LockTop | LockRight, "Display", 0, false, true, false},
    {"goPrintBtn", K::PushButton, {520, 118, 80, 20}, LockTopLeft, "Print", 0, false, true, false},
    {"GroupBox2", K::GroupBox, {20, 25, 382, 125}, LockTopLeft, "Fill in your name and birthday", 0, true},
    {"bioName", K::TextField, {94, 87, 81, 22}, NoLock, "", 0, true},
    {"Label1", K::Label, {32, 87, 55, 22}, NoLock, "Name:", 0, false, true, true, Align::Right},
    {"Label2", K::Label, {32, 56, 55, 22}, NoLock, "Birthday:", 0, false, true, true, Align::Right},
    {"birthCalendar", K::BevelButton, {306, 56, 24, 22}, NoLock},
    {"addButton",
     K::BevelButton,
     {285, 123, 101, 18},
     LockLeft | LockBottom,
     "Add to the list",
     10,
     false,
     true,
     false},
    {"birthDateLong", K::TextField, {96, 56, 198, 22}, LockTopLeft, "", 0, true},
    {"bioLastName", K::TextField, {264, 87, 122, 22}, NoLock, "", 0, true},
    {"Label4", K::Label, {182, 90, 73, 22}, NoLock, "Last name:", 0, false, true, true, Align::Right},
    {"GroupBox3",
     K::GroupBox,
     {20, 171, 603, 228},
     LockLeft | LockTop | LockRight,
     "... or choose from the Address Book",
     0,
     true},
    {"Listbox1", K::Listbox, {40, 199, 563, 151}, LockAll},
    {"BevelButton1", K::BevelButton, {40, 362, 83, 18}, LockTopLeft, "Refresh list", 10},
    {"BevelButton2", K::BevelButton, {486, 362, 117, 18}, LockTop | LockRight, "Open Address Book", 10},
    {"bioDateD", K::Label, {519, 154, 22, 22}, NoLock, "00", 12, true, false, true, Align::Center},
    {"bioDateM", K::Label, {546, 154, 22, 22}, NoLock, "00", 12, true, false, true, Align::Center},
    {"bioDateY", K::Label, {576, 154, 47, 22}, NoLock, "0000", 12, true, false, true, Align::Center},
    {"LabelX", K::Label, {10, 424, 18, 20}, LockTopLeft, "x", 0, false, false},
    {"LabelY", K::Label, {10, 450, 18, 20}, LockTopLeft, "y", 0, false, false},
    // Added last: the age label, and the older print button beyond the window's opening width.
    {"days", K::Label, {388, 154, 107, 20}, NoLock, "", 0, true, true, true, Align::Center},
    {"goPrintBtnOLD", K::BevelButton, {688, 116, 23, 22}, LockTopLeft, "P"},
};

// Keyboard focus runs through each parent's controls in their tab order, parents in theirs.
const char* const focusOrder[] = {"goBtn",       "goPrintBtn", "bioName",  "birthDateLong",
                                  "bioLastName", "Listbox1",   "Listbox2", "nameList"};

void setUpList(Listbox* list) {
    list->setColumns({QStringLiteral("First name"), QStringLiteral("Last name"), QStringLiteral("Birthday")});
    // Column widths "*,*,100": the birthday column is 100 wide, the name columns share the rest.
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, 100);
    header->setSectionsClickable(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace

dataWIn::dataWIn() : Window(640, 700) {
    setObjectName(QStringLiteral("dataWIn"));
    setWindowTitle(QStringLiteral("Orvanta"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Menu::instance()->installInto(menuBar());
    setContentSizeLimits(QSize(640, 450), QSize(1024, 1400));

    addControls(controlTable);
    placeInGroup("GroupBox4", {"Listbox2", "delButton", "Label3", "nameList", "isListChanged", "fullPath"});
    placeInGroup("GroupBox1", {"bioDateLong", "boCalendar", "goBtn", "goPrintBtn"});
    placeInGroup("GroupBox2", {"bioName", "Label1", "Label2", "birthCalendar", "addButton", "birthDateLong",
                               "bioLastName", "Label4"});
    placeInGroup("GroupBox3", {"Listbox1", "BevelButton1", "BevelButton2"});
    pickDate = [](const QDate& date, QWidget* parent) { return Calendar::GetDate(date, parent); };

    // What the table does not say.
    for (QToolButton* button : content()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* button : {boCalendar(), birthCalendar()}) {
        button->setIcon(calendarSmall());
        button->setIconSize(QSize(16, 16));
    }
    setDefaultButton(goBtn());
    birthDateLong()->setReadOnly(true);
    nameList()->setReadOnly(true);
    for (QLineEdit* field : {bioName(), bioLastName()})
        field->setValidator(new CharacterLimit(maxNameLength, field));
    setTextColor(fullPath(), RGB(80, 80, 80));
    setUpList(Listbox1());
    setUpList(Listbox2());
    QWidget* previous = nullptr;
    for (const char* name : focusOrder) {
        QWidget* next = control<QWidget>(name);
        if (previous) setTabOrder(previous, next);
        previous = next;
    }

    // Handlers are wired after every control has its creation values, so creating them runs none.
    Listbox* names = Listbox2();
    connect(names, &Listbox::CellClick, this, &dataWIn::Listbox2_CellClick);
    connect(names, &QTreeWidget::itemSelectionChanged, this, &dataWIn::Listbox2_Change);
    connect(names, &Listbox::DoubleClick, this, &dataWIn::Listbox2_DoubleClick);
    connect(names, &Listbox::CellTextChange, this, &dataWIn::Listbox2_CellTextChange);
    connect(delButton(), &QToolButton::clicked, this, &dataWIn::delButton_Action);
    connect(boCalendar(), &QToolButton::clicked, this, &dataWIn::boCalendar_Action);
    connect(goBtn(), &QPushButton::clicked, this, &dataWIn::goBtn_Action);
    connect(goPrintBtn(), &QPushButton::clicked, this, &dataWIn::goPrintBtn_Action);
    connect(bioName(), &QLineEdit::textChanged, this, &dataWIn::bioName_TextChange);
    connect(birthCalendar(), &QToolButton::clicked, this, &dataWIn::birthCalendar_Action);
    connect(addButton(), &QToolButton::clicked, this, &dataWIn::addButton_Action);
    connect(birthDateLong(), &QLineEdit::textChanged, this, &dataWIn::birthDateLong_TextChange);
    connect(bioLastName(), &QLineEdit::textChanged, this, &dataWIn::bioLastName_TextChange);
    connect(Listbox1(), &Listbox::CellClick, this, &dataWIn::Listbox1_CellClick);
    connect(Listbox1(), &Listbox::DoubleClick, this, &dataWIn::Listbox1_DoubleClick);
    connect(BevelButton1(), &QToolButton::clicked, this, &dataWIn::BevelButton1_Action);
    connect(BevelButton2(), &QToolButton::clicked, this, &dataWIn::BevelButton2_Action);
    connect(goPrintBtnOLD(), &QToolButton::clicked, this, &dataWIn::goPrintBtnOLD_Action);
}

QGroupBox* dataWIn::GroupBox4() const {
    return control<QGroupBox>("GroupBox4");
}
Listbox* dataWIn::Listbox2() const {
    return control<Listbox>("Listbox2");
}
QToolButton* dataWIn::delButton() const {
    return control<QToolButton>("delButton");
}
QLabel* dataWIn::Label3() const {
    return control<QLabel>("Label3");
}
QLineEdit* dataWIn::nameList() const {
    return control<QLineEdit>("nameList");
}
QLabel* dataWIn::isListChanged() const {
    return control<QLabel>("isListChanged");
}
QLabel* dataWIn::fullPath() const {
    return control<QLabel>("fullPath");
}
QGroupBox* dataWIn::GroupBox1() const {
    return control<QGroupBox>("GroupBox1");
}
QLabel* dataWIn::bioDateLong() const {
    return control<QLabel>("bioDateLong");
}
QToolButton* dataWIn::boCalendar() const {
    return control<QToolButton>("boCalendar");
}
QPushButton* dataWIn::goBtn() const {
    return control<QPushButton>("goBtn");
}
QPushButton* dataWIn::goPrintBtn() const {
    return control<QPushButton>("goPrintBtn");
}
QGroupBox* dataWIn::GroupBox2() const {
    return control<QGroupBox>("GroupBox2");
}
QLineEdit* dataWIn::bioName() const {
    return control<QLineEdit>("bioName");
}
QLabel* dataWIn::Label1() const {
    return control<QLabel>("Label1");
}
QLabel* dataWIn::Label2() const {
    return control<QLabel>("Label2");
}
QToolButton* dataWIn::birthCalendar() const {
    return control<QToolButton>("birthCalendar");
}
QToolButton* dataWIn::addButton() const {
    return control<QToolButton>("addButton");
}
QLineEdit* dataWIn::birthDateLong() const {
    return control<QLineEdit>("birthDateLong");
}
QLineEdit* dataWIn::bioLastName() const {
    return control<QLineEdit>("bioLastName");
}
QLabel* dataWIn::Label4() const {
    return control<QLabel>("Label4");
}
QGroupBox* dataWIn::GroupBox3() const {
    return control<QGroupBox>("GroupBox3");
}
Listbox* dataWIn::Listbox1() const {
    return control<Listbox>("Listbox1");
}
QToolButton* dataWIn::BevelButton1() const {
    return control<QToolButton>("BevelButton1");
}
QToolButton* dataWIn::BevelButton2() const {
    return control<QToolButton>("BevelButton2");
}
QLabel* dataWIn::bioDateD() const {
    return control<QLabel>("bioDateD");
}
QLabel* dataWIn::bioDateM() const {
    return control<QLabel>("bioDateM");
}
QLabel* dataWIn::bioDateY() const {
    return control<QLabel>("bioDateY");
}
QLabel* dataWIn::LabelX() const {
    return control<QLabel>("LabelX");
}
QLabel* dataWIn::LabelY() const {
    return control<QLabel>("LabelY");
}
QLabel* dataWIn::days() const {
    return control<QLabel>("days");
}
QToolButton* dataWIn::goPrintBtnOLD() const {
    return control<QToolButton>("goPrintBtnOLD");
}
