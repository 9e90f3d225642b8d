#pragma once
// Control arrays: controls that share one objectName and are told apart by their "Index" property, so that
// one handler serves every member. The picker's day buttons and weekday labels are two such arrays.
#include <QObject>
#include <QString>
#include <QWidget>

void setControlIndex(QObject* control, int index);

// The member's index; -1 for a control that belongs to no array.
int controlIndex(const QObject* control);

// Member index of the array called name among window's own controls; nullptr when there is none.
template <typename T> T* controlByNameIndex(const QWidget* window, const QString& name, int index) {
    for (T* control : window->findChildren<T*>(name, Qt::FindDirectChildrenOnly))
        if (controlIndex(control) == index) return control;
    return nullptr;
}
