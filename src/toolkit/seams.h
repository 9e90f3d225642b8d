#pragma once
// Everything that waits for a person or reaches outside the program goes through here, so that tests can
// answer in the person's place. The defaults are the real dialogs and services; a seam left empty is answered
// by the code that calls it, with its own real dialog.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;
class QPrinter;

enum class Answer { Yes, No, Cancel };

struct Seams {
    // The current date.
    std::function<QDate()> today;
    // An existing file to open; empty when cancelled. filters: "Text files (*.txt);;All files (*)".
    std::function<QString(QWidget* parent, const QString& title, const QString& folder,
                          const QString& filters)>
        openFile;
    // A file to save into; empty when cancelled. suggested is a full path. The dialog asks nothing about an
    // existing file chosen: the caller does.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filters)>
        saveFile;
    // A question with Yes, No and Cancel; Escape and the close box answer Cancel.
    std::function<Answer(QWidget* parent, const QString& text)> askYesNoCancel;
    // A message the user only acknowledges.
    std::function<void(QWidget* parent, const QString& text)> tell;
    // The desktop's opener program (xdg-open), which tells by how it ends whether a program took an address;
    // empty where there is none.
    std::function<QString()> urlOpener;
    // Hands an address to the desktop where there is no opener program. False when nothing took it.
    std::function<bool(const QUrl& url)> openUrl;
    // Starts a program without waiting for it. False when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> launch;
    // The page setup and print dialogs are empty by default: printing runs its own.
    // The page setup dialog on the given printer; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter* printer)> pageSetup;
    // The print dialog on the given printer; its result code: QDialog::Accepted, QDialog::Rejected or one of
    // the dialog's own.
    std::function<int(QWidget* parent, QPrinter* printer)> printDialog;
};

// The program's one set of seams.
Seams& seams();
// Puts the real dialogs and services back.
void resetSeams();
