#include "toolkit/desktop.h"

#include "toolkit/seams.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QWidget>

namespace {

// The addresses whose failure is being told: another failure of one of them meanwhile, from presses that
// ended alike, adds nothing to the message that is up.
QSet<QString>& beingTold() {
    static QSet<QString> addresses;
    return addresses;
}

// xdg-open ends with 0 when a program took the address, and with a status of its own when none could (3: no
// program for it, 4: the program failed, 2: no such file). It does not end before the program it started on
// some desktops, so only how it ends tells anything.
void tellWhenItFails(QProcess* opener, QPointer<QWidget> window, const QString& text) {
    const QString address = opener->arguments().constFirst();
    // Told from the event loop, not from within the opener's signal: the message waits for the user.
    const auto tell = [window, text, address] {
        QMetaObject::invokeMethod(
            qApp,
            [window, text, address] {
                if (beingTold().contains(address)) return;
                beingTold().insert(address);
                seams().tell(window && window->isVisible() ? window.data() : QApplication::activeWindow(),
                             text);
                beingTold().remove(address);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, tell](int status, QProcess::ExitStatus how) {
                         // Killed by a signal (the session ending, say) is no answer about the address.
                         if (how == QProcess::NormalExit && status != 0) tell();
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        tell();
        opener->deleteLater();
    });
    // What the desktop opened outlives the program: an opener still running at quit is left to run, not
    // killed with the application's children.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, opener, [opener] {
        opener->disconnect();
        opener->setParent(nullptr);
    });
}

} // namespace

bool openOnDesktop(QWidget* window, const QUrl& url, const QString& tellWhenNotOpened) {
    const QString opener = seams().urlOpener();
    if (opener.isEmpty()) {
        if (seams().openUrl(url)) return true;
        seams().tell(window, tellWhenNotOpened);
        return false;
    }
    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    // A local file as its path: nothing in it needs decoding again.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    tellWhenItFails(process, window, tellWhenNotOpened);
    process->start();
    return true;
}
