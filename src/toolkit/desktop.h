#pragma once
// Hands an address (a web page, a mail address, a folder) to the desktop and tells the user when no program
// took it.
#include <QString>
#include <QUrl>

class QWidget;

// Opens url with the desktop's opener program when there is one, else through Qt. When nothing takes it,
// tellWhenNotOpened is told over window, or over the window in front once window is gone or hidden. The
// opener may run as long as the program it started, so it is never waited for: its failure is told whenever
// it comes. Every call hands the address over, also while an earlier opener of it still runs; while the
// failure of an address is being told, the same address failing again adds no message. False when the
// failure was known at once and has been told; true when the address was handed over.
bool openOnDesktop(QWidget* window, const QUrl& url, const QString& tellWhenNotOpened);
