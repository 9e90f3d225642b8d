#include "printing/print_job.h"

#include "app/app.h"
#include "chart/chart_drawing.h"
#include "printing/print_dialog.h"
#include "toolkit/graphics.h"
#include "toolkit/seams.h"
#include "toolkit/text_file.h"
#include "toolkit/text_functions.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace printing {

namespace {

void tellFailure(const QString& printerName, QWidget* parent) {
    seams().tell(parent, QStringLiteral("The chart could not be printed: ") + isolatedText(printerName));
}

// Whether the page setup dialog was accepted: through its seam when a test has set one, else the real one.
bool runPageSetup(QPrinter& printer) {
    if (seams().pageSetup) return seams().pageSetup(nullptr, &printer);
    QPageSetupDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

// The print dialog's result code: through its seam when a test has set one, else from the real dialog.
int runPrintDialog(QPrinter& printer) {
    if (seams().printDialog) return seams().printDialog(nullptr, &printer);
    PrintDialog dialog(&printer);
    return dialog.exec();
}

bool tellFileFailure(const QString& path, const QString& reason, QWidget* parent) {
    seams().tell(parent, QStringLiteral("The chart could not be printed to \"%1\": %2.")
                             .arg(isolatedText(QDir::toNativeSeparators(path)), withoutFinalStop(reason)));
    return false;
}

// Draws the page on a painter begun on the printer, and ends the painter. The page is the area within the
// page layout's margins, its corner the origin; the painter is clipped to it, as a printer would print in the
// margins whatever falls there.
bool drawAndEnd(QPainter& painter, const QPrinter& printer, App& app, Page page,
                const std::function<qint64()>& daysInMonth) {
    const int width = printer.width();
    const int height = printer.height();
    painter.setClipRect(0, 0, width, height);
    PainterGraphics g(&painter, QSize(width, height));
    drawPage(g, width, height, app, page, daysInMonth());
    return painter.end();
}

// What a printer writes to its output file, caught in memory: the write end of a pipe, named by its path in
// /proc, drained by a thread so that the printer never waits on a full pipe. Qt's PDF engine tells no write
// error, and no file-size limit or full disk applies to a pipe, so nothing is cut unseen on the way.
class CaughtOutput {
public:
    CaughtOutput() = default;
    CaughtOutput(const CaughtOutput&) = delete;
    CaughtOutput& operator=(const CaughtOutput&) = delete;
    ~CaughtOutput() { finish(); }

    // Opens the pipe and starts reading it; false with the reason when that fails.
    bool start(QString* error) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        try {
            reader_ = std::thread([this] { drain(); });
        } catch (const std::system_error& e) {
            *error = QString::fromLocal8Bit(e.code().message());
            return false;
        }
        return true;
    }

    // The name a printer opens to write into the pipe.
    QString fileName() const { return QStringLiteral("/proc/self/fd/%1").arg(writeEnd_); }

    // Everything written, once every other writer has closed its end of the pipe; false on a read error.
    bool finish(QByteArray* bytes = nullptr) {
        if (writeEnd_ >= 0) close(writeEnd_);
        writeEnd_ = -1;
        if (reader_.joinable()) reader_.join();
        if (readEnd_ >= 0) close(readEnd_);
        readEnd_ = -1;
        if (bytes) *bytes = bytes_;
        return readErrno_ == 0;
    }

private:
    void drain() {
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = read(readEnd_, buffer, sizeof buffer);
            if (n > 0) {
                bytes_.append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                readErrno_ = n < 0 ? errno : 0;
                return;
            }
        }
    }

    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::thread reader_;
    QByteArray bytes_;
    int readErrno_ = 0;
};

// A print to a file is Qt's own PDF output of the printer, so that every choice of the print dialog that it
// honours (grayscale) is kept; the PDF is made in memory and then written as every other file, so that a
// failed write is seen, leaves an older file of the name whole, and never goes over what is not a file.
bool printToFile(QPrinter& printer, App& app, Page page, const std::function<qint64()>& daysInMonth,
                 QWidget* messageParent) {
    const QString path = printer.outputFileName();
    const auto fail = [&](const QString& reason) { return tellFileFailure(path, reason, messageParent); };
    CaughtOutput output;
    QString reason;
    if (!output.start(&reason)) return fail(reason);
    // The name has no ".pdf", so the output format stays the one the print dialog chose.
    printer.setOutputFileName(output.fileName());
    QPainter painter;
    bool made = painter.begin(&printer) && drawAndEnd(painter, printer, app, page, daysInMonth) &&
                printer.printerState() != QPrinter::Error;
    QByteArray pdf;
    made = output.finish(&pdf) && made;
    // The engine writes its trailer last: without it the PDF is cut, and no file is written over with it.
    if (!made || !pdf.trimmed().endsWith("%%EOF")) return fail(QStringLiteral("the PDF could not be made"));
    if (!writeFileAtomically(path, pdf, &reason)) return fail(reason);
    return true;
}

} // namespace

bool printChart(Page page, const std::function<qint64()>& daysInMonth, QWidget* messageParent) {
    App* app = App::instance();
    if (!app) return false;

    // At 72 dots per inch, page units are points from the corner of the area within the page setup's margins.
    QPrinter printer;
    printer.setResolution(72);
    // Print queues list the job by this name, and a PDF keeps it as its title.
    printer.setDocName(QStringLiteral("Orvanta - ") + chart::caption(*app));
    if (!runPageSetup(printer)) return false;
    switch (runPrintDialog(printer)) {
    case QDialog::Accepted:
        break;
    case PrintDialog::NotAFile:
        // The dialog ended before anything opened the file, and names it as the printer's output file.
        return tellFileFailure(printer.outputFileName(), QStringLiteral("it is not a file"), messageParent);
    default:
        return false;
    }

    // Both dialogs edit this printer: the paper and margins chosen last are the page drawn on. The page setup
    // takes each margin up to the paper's size, so together they may leave the chart nothing.
    if (!chartFits(printer.width(), printer.height(), page)) {
        seams().tell(messageParent,
                     QStringLiteral("The chart could not be printed: the margins of the page setup "
                                    "leave no room for it."));
        return false;
    }
    if (!printer.outputFileName().isEmpty())
        return printToFile(printer, *app, page, daysInMonth, messageParent);
    QPainter painter;
    if (!painter.begin(&printer)) {
        tellFailure(printer.printerName(), messageParent);
        return false;
    }
    const bool ended = drawAndEnd(painter, printer, *app, page, daysInMonth);
    if (!ended || printer.printerState() == QPrinter::Error) {
        tellFailure(printer.printerName(), messageParent);
        return false;
    }
    return true;
}

} // namespace printing
