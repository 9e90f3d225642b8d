#pragma once
// The main window: person, dates, address book and names list.
#include "toolkit/implicit_window.h"
#include "toolkit/listbox.h"
#include "toolkit/window.h"

#include <QDate>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class dataWIn : public Window, public ImplicitWindow<dataWIn> {
    Q_OBJECT
public:
    dataWIn();

    // The controls, by name.
    QGroupBox* GroupBox4() const;
    Listbox* Listbox2() const;
    QToolButton* delButton() const;
    QLabel* Label3() const;
    QLineEdit* nameList() const;
    QLabel* isListChanged() const;
    QLabel* fullPath() const;
    QGroupBox* GroupBox1() const;
    QLabel* bioDateLong() const;
    QToolButton* boCalendar() const;
    QPushButton* goBtn() const;
    QPushButton* goPrintBtn() const;
    QGroupBox* GroupBox2() const;
    QLineEdit* bioName() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QToolButton* birthCalendar() const;
    QToolButton* addButton() const;
    QLineEdit* birthDateLong() const;
    QLineEdit* bioLastName() const;
    QLabel* Label4() const;
    QGroupBox* GroupBox3() const;
    Listbox* Listbox1() const;
    QToolButton* BevelButton1() const;
    QToolButton* BevelButton2() const;
    QLabel* bioDateD() const;
    QLabel* bioDateM() const;
    QLabel* bioDateY() const;
    QLabel* LabelX() const;
    QLabel* LabelY() const;
    QLabel* days() const;
    QToolButton* goPrintBtnOLD() const;

    // Names list.
    bool Listbox2_CellClick(int row, int column);
    void Listbox2_Change();
    void Listbox2_DoubleClick(int row, int column);
    void Listbox2_CellTextChange(int row, int column);
    void delButton_Action();
    void addButton_Action();

    // Dates, names and the chart.
    void boCalendar_Action();
    void goBtn_Action();
    void goPrintBtn_Action();
    void bioName_TextChange();
    void birthCalendar_Action();
    void birthDateLong_TextChange();
    void bioLastName_TextChange();

    // Address book.
    bool Listbox1_CellClick(int row, int column);
    void Listbox1_DoubleClick();
    void BevelButton1_Action();
    void BevelButton2_Action();

    void goPrintBtnOLD_Action();

    void Event_Open() override;
    // Closing the window with unsaved names asks first.
    bool CanClose() override;
    void readAddressBook();
    // Whole days from App's birth date to its chart date, also stored in App.daysOfLife; -1 (nothing
    // stored) when the chart date lies before the birth date.
    qint64 calcTheDays();
    // Shows an age from calcTheDays and enables "Display" and "Print" for any age but -1.
    void updateDateFld(qint64 value);
    void goBio();
    qint64 howManyDays();

    // Takes a list row's birthday text as the birth date: shows it, stores it in App and recounts the age
    // when a chart date is set. A text that gives no date leaves no birth date set and shows the error.
    void takeBirthdayText(const QString& text);
    // Makes the chart date this window shows App's chart date again.
    void takeShownChartDate();
    // After a new birth date: stores the age on App's chart date and shows the age on this window's date.
    void countForNewBirthDate();

    // The modal date picker, opening on a date; nullopt when cancelled. Tests answer in its place.
    std::function<std::optional<QDate>(const QDate& date, QWidget* parent)> pickDate;

private:
    void setChartDate(const QDate& date);
    void setBirthDate(const QDate& date);

    QDate d; // the working date both calendar buttons open the picker on
};
