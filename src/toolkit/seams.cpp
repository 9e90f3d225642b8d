#include "toolkit/seams.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace {

Seams realSeams() {
    Seams s;
    s.today = [] { return QDate::currentDate(); };
    s.openFile = [](QWidget* parent, const QString& title, const QString& folder, const QString& filters) {
        return QFileDialog::getOpenFileName(parent, title, folder, filters);
    };
    s.saveFile = [](QWidget* parent, const QString& title, const QString& suggested, const QString& filters) {
        return QFileDialog::getSaveFileName(parent, title, suggested, filters, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    s.askYesNoCancel = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Orvanta"), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    };
    s.tell = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("Orvanta"), text);
    };
    s.urlOpener = [] { return QStandardPaths::findExecutable(QStringLiteral("xdg-open")); };
    s.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    s.launch = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return s;
}

} // namespace

Seams& seams() {
    static Seams instance = realSeams();
    return instance;
}

void resetSeams() {
    seams() = realSeams();
}
