#pragma once
// The program's ten pictures, each loaded from the resources folder on first use and kept from then on.
// While a load gives nothing, every later call tries the file again.
#include <QPixmap>
#include <QString>

QPixmap bioGraph();
QPixmap kelo05();
QPixmap paypal();
QPixmap calendarSmall();
QPixmap colorPalette();
QPixmap arrows();
QPixmap arrowsNext();
QPixmap arrowsPrev();
QPixmap arrowsUp();
QPixmap arrowsDown();

namespace Pictures {
// The folder the pictures are read from: "resources" beside the executable, or the installed share folder.
QString folder();
// Points the pictures at another folder and forgets what was loaded (for tests).
void setFolder(const QString& folder);
// How many times a picture file has been read (for tests).
int loadCount();
} // namespace Pictures
