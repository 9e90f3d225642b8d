#include "names_list/names_list_controls.h"

#include "main_window/data_win.h"
#include "toolkit/listbox.h"

#include <QLabel>
#include <QLineEdit>

NamesListState namesListState(dataWIn* window) {
    // A name still being edited is part of the list: it counts as a change and is saved with it.
    window->Listbox2()->commitEditing();
    return {window->nameList()->text(), window->fullPath()->text(), window->isListChanged()->text()};
}

void setNamesListState(dataWIn* window, const NamesListState& state) {
    window->nameList()->setText(state.name);
    window->fullPath()->setText(state.path);
    window->isListChanged()->setText(state.isChanged);
}

void setListChanged(dataWIn* window, bool changed) {
    window->isListChanged()->setText(changed ? QStringLiteral("yes") : QStringLiteral("no"));
}

QList<Person> listedPeople(dataWIn* window) {
    Listbox* list = window->Listbox2();
    list->commitEditing();
    QList<Person> people;
    people.reserve(list->ListCount());
    for (int row = 0; row < list->ListCount(); ++row)
        people.append({list->Cell(row, 0), list->Cell(row, 1), list->Cell(row, 2)});
    return people;
}

void showPeople(dataWIn* window, const QList<Person>& people) {
    Listbox* list = window->Listbox2();
    list->setUpdatesEnabled(false);
    list->DeleteAllRows();
    for (const Person& person : people)
        list->AddRow({person.firstName, person.lastName, person.birthday});
    list->setUpdatesEnabled(true);
}
