#pragma once
// Hands an address (a web page, a mail address, a folder) to the desktop and tells the user when no program
// took it.
#include <QString>
#include <QUrl>

class QWidget;

// Opens url with the desktop's opener program when there is one, else through Qt. When nothing takes it,
// tellWhenNotOpened is told over window, or over the window in front once window is gone or hidden. The
// opener may run as long as the program it started, so it is never waited for: its failure is told whenever
// it comes. While the opener tries an address, or its failure is being told, the same address again starts
// nothing and tells nothing. False when the failure was known at once and has been told; true when the
// address was handed over, or is being tried.
bool openOnDesktop(QWidget* window, const QUrl& url, const QString& tellWhenNotOpened);
