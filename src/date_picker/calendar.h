#pragma once
// "Choose a Date": the modal picker behind the main window's two calendar buttons. Each request builds a
// new window, shows it on one month and returns the day the user presses.
#include "date_picker/month_grid.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;

class Calendar : public QDialog {
    Q_OBJECT
public:
    explicit Calendar(QWidget* parent = nullptr);

    // Shows the picker modally on the month of date (moved into 1904-2039; today's month for an invalid
    // date) and returns the day pressed, or nullopt when the user closed the window or pressed Escape.
    static std::optional<QDate> GetDate(const QDate& date, QWidget* parent = nullptr);

    // The controls, looked up by name, and by name and index for the two arrays.
    QComboBox* PopupMonth() const;
    QComboBox* PopupYear() const;
    QAbstractButton* BevelButton1(int index) const;
    QPushButton* PushButton1() const; // ">"
    QPushButton* PushButton2() const; // "<"
    QPushButton* PushButton3() const; // "Go this month"
    QLabel* Label1(int index) const;

    // Shows the month of whichDate in both popups and in the day grid. QWidget's repaint overloads stay
    // reachable beside it.
    using QDialog::update;
    void update();

private:
    void CreateControls();
    void Event_Open();
    void connectHandlers();

    // Makes firstOfMonth the month on show; an invalid date changes nothing.
    void showMonth(const QDate& firstOfMonth);
    // Moves the popups, year first, so that their Change handlers bring whichDate and the grid along.
    void selectInPopups(YearMonth month);
    YearMonth monthInPopups() const;

    void PopupMonth_Change(QComboBox* popup);
    void PopupYear_Change(QComboBox* popup);
    void BevelButton1_Action(QAbstractButton* button);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    // The first day of the month on show until a day button sets the chosen day.
    QDate whichDate;
};
