#pragma once
// The names list lives in the main window's controls: the list, its name, its file's path and the hidden
// unsaved-changes flag. These read and write them as one.
#include "names_list/names_file.h"

#include <QList>
#include <QString>

class dataWIn;

struct NamesListState {
    QString name;      // "Untitled", the file's name, or "OrvantaNames" for an imported list
    QString path;      // the list's file; empty when it has none
    QString isChanged; // "yes" or "no"
};

// Both end an edit in progress first, so that what is being typed is part of the list.
NamesListState namesListState(dataWIn* window);
void setNamesListState(dataWIn* window, const NamesListState& state);
void setListChanged(dataWIn* window, bool changed);

QList<Person> listedPeople(dataWIn* window);
// Replaces the rows; filling the list is not a change of the user's.
void showPeople(dataWIn* window, const QList<Person>& people);
