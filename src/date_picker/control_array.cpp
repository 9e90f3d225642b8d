/*
 * Stores a control's array index as its "Index" property and reads it back, giving -1 when it is
 * absent or not an integer.
 */
#include "date_picker/control_array.h"

#include <QVariant>

namespace {
constexpr const char* IndexProperty = "Index";
}

void setControlIndex(QObject* control, int index) {
    control->setProperty(IndexProperty, index);
}

int controlIndex(const QObject* control) {
    bool ok = false;
    const int index = control->property(IndexProperty).toInt(&ok);
    return ok ? index : -1;
}
