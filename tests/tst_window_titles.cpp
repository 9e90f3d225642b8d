// Window titles as the window manager reads them (_NET_WM_NAME), not only as the window holds them: this
// test runs the program's windows on a private X server. Without Xvfb and xprop it skips.
#include "app/app.h"
#include "app/startup.h"
#include "chart/bio_win.h"
#include "colour_settings/colors_win.h"
#include "date_picker/calendar.h"
#include "info_windows/about_win.h"
#include "info_windows/help_win.h"
#include "main_window/data_win.h"
#include "test_support.h"

#include <QFileDialog>
#include <QProcess>
#include <QtTest>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An Xvfb of our own, on the first free display, for as long as the test runs.
class PrivateXServer {
public:
    PrivateXServer() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            // Should the test die without its destructors (a crash, a sanitizer report), the server goes with
            // it and holds no output open that CTest would wait on.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string fd = std::to_string(pipeFds[1]);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // Xvfb writes its display number once it takes connections; should it fail, the pipe closes.
        std::string number;
        pollfd wait{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, -1) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (!number.empty()) display_ = QStringLiteral(":") + QString::fromStdString(number);
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    QString display() const { return display_; }

private:
    pid_t pid_ = -1;
    QString display_;
};

// The title the window manager reads; a null text when it cannot be read.
QString titleOnTheServer(QWidget* window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(-1) || xprop.exitCode() != 0) return {};
    // _NET_WM_NAME(UTF8_STRING) = "Choose a Date"
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = line.indexOf(u'"');
    const qsizetype last = line.lastIndexOf(u'"');
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : QString();
}

// How each window or dialog of the program comes up, and the title it must show. Modal dialogs are read
// while they wait.
struct TitledWindow {
    const char* name;
    QString title;
    std::function<QString()> titleShown;
};

// The server exposes a window from another process: each round blocks for its next event, however late it
// comes, rather than looking at a clock. A mapped window is exposed within a few events; the count bounds
// a stream of events that never exposes it (a server that falls silent is left to CTest's time-out).
QString shownAndRead(QWidget* window) {
    const auto isExposed = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
    for (int event = 0; event < 1000 && !isExposed(); ++event)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return isExposed() ? titleOnTheServer(window) : QString();
}

template <typename T> QString readWhileModal(const std::function<void()>& run) {
    QString title;
    whenModal<T>([&title](T* dialog) { title = shownAndRead(dialog); });
    run();
    return title;
}

const TitledWindow windows[] = {
    {"main window", QStringLiteral("Orvanta"), [] { return shownAndRead(dataWIn::instance()); }},
    {"chart window", QStringLiteral("Orvanta"), [] { return shownAndRead(bioWIn::instance()); }},
    {"colour settings", QStringLiteral("Orvanta: Colors"),
     [] {
         App::instance()->colors_Action();
         return shownAndRead(colorsWin::openInstance());
     }},
    {"about", QStringLiteral("Untitled"), [] { return shownAndRead(aboutWin::instance()); }},
    {"help", QStringLiteral("Orvanta: some informations..."),
     [] { return shownAndRead(helpWIn::instance()); }},
    {"date picker", QStringLiteral("Choose a Date"),
     [] { return readWhileModal<Calendar>([] { Calendar::GetDate(QDate(2024, 3, 7)); }); }},
    {"open names", QStringLiteral("Select a Orvanta name list file"),
     [] { return readWhileModal<QFileDialog>([] { App::instance()->loadNames(); }); }},
    {"save names as", QStringLiteral("Save the list names"),
     [] { return readWhileModal<QFileDialog>([] { App::instance()->saveNamesAs(); }); }},
};

bool canRead = false; // a private X server runs and xprop is there

} // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT
private slots:
    void init() {
        app_ = new App();
        app_->Event_Open();
    }
    void cleanup() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app_;
    }

    void titleAsTheWindowManagerReadsIt_data() {
        QTest::addColumn<int>("window");
        for (int i = 0; i < int(std::size(windows)); ++i)
            QTest::newRow(windows[i].name) << i;
    }
    void titleAsTheWindowManagerReadsIt() {
        if (!canRead) QSKIP("needs Xvfb and xprop");
        QFETCH(int, window);
        QCOMPARE(windows[window].titleShown(), windows[window].title);
    }

private:
    IsolatedHome home_;
    App* app_ = nullptr;
};

int main(int argc, char* argv[]) {
    // The platform is chosen when the application object is made, so the X server comes first.
    PrivateXServer server;
    if (!server.display().isEmpty()) {
        qputenv("DISPLAY", server.display().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("QT_QPA_PLATFORMTHEME"); // Qt's own file dialogs, whatever the desktop
    }
    QApplication application(argc, argv);
    setUpApplication();
    canRead =
        !server.display().isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty();
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_titles.moc"
