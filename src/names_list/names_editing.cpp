// Editing the names list in the main window.
#include "app/app.h"
#include "main_window/birthday_text.h"
#include "main_window/data_win.h"
#include "names_list/names_file.h"
#include "names_list/names_list_controls.h"
#include "toolkit/text_functions.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

bool dataWIn::Listbox2_CellClick(int row, int column) {
    const Listbox* list = Listbox2();
    if (row < 0 || row >= list->ListCount()) return false;
    LabelX()->setText(Str(row));
    LabelY()->setText(Str(column));
    bioName()->setText(list->Cell(row, 0));
    bioLastName()->setText(list->Cell(row, 1));
    takeBirthdayText(list->Cell(row, 2));
    return false;
}

void dataWIn::Listbox2_Change() {
    delButton()->setEnabled(Listbox2()->ListIndex() >= 0);
    if (Listbox2()->ListCount() == 0 && fullPath()->text().isEmpty()) setListChanged(this, false);
}

void dataWIn::Listbox2_DoubleClick(int row, int column) {
    // Only a name cell of an existing row is edited in place, and only the one double-clicked.
    if (row < 0 || row >= Listbox2()->ListCount() || column < 0 || column > 1) return;
    Listbox2()->EditCell(row, column);
}

void dataWIn::Listbox2_CellTextChange(int row, int column) {
    // A tab or line break would split the person's line in the names-list file; a paste longer than a
    // name could be is cut, as the name fields cut it.
    const QString typed = Listbox2()->Cell(row, column);
    const QString plain = leftCharacters(plainCellText(typed), maxNameLength);
    if (plain != typed) Listbox2()->setCell(row, column, plain);
    setListChanged(this, true);
}

void dataWIn::delButton_Action() {
    Listbox* list = Listbox2();
    const int row = list->ListIndex();
    if (row < 0) return;
    list->RemoveRow(row);
    // An emptied list without a file has nothing to save; one with a file still holds the people removed.
    setListChanged(this, list->ListCount() > 0 || !fullPath()->text().isEmpty());
}

void dataWIn::addButton_Action() {
    Listbox2()->AddRow({plainCellText(bioName()->text()), plainCellText(bioLastName()->text()),
                        birthdayTextOf(*App::instance())});
    setListChanged(this, true);
}

bool dataWIn::CanClose() {
    App* app = App::instance();
    return !app || app->askToSaveNamesList(this);
}
