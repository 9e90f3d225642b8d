#include "printing/print_job.h"

#include "app/app.h"
#include "toolkit/graphics.h"
#include "toolkit/seams.h"
#include "toolkit/text_file.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace printing {

namespace {

void tellFailure(const QString& where, QWidget* parent) {
    seams().tell(parent, QStringLiteral("The chart could not be printed: ") + where);
}

// Draws the page on a painter begun on a device of width x height page units, and ends the painter.
bool drawAndEnd(QPainter& painter, int width, int height, App& app, Page page,
                const std::function<qint64()>& daysInMonth) {
    PainterGraphics g(&painter, QSize(width, height));
    drawPage(g, width, height, app, page, daysInMonth());
    return painter.end();
}

// Qt's PDF engine tells no write error, so a print to a file is written as every other file: through a
// QSaveFile, so that a failed write is seen and leaves an older file of the name whole.
bool printToFile(const QPrinter& printer, App& app, Page page, const std::function<qint64()>& daysInMonth,
                 QWidget* messageParent) {
    const QString path = printer.outputFileName();
    // A save file would be renamed over a device or a pipe that the path leads to.
    QSaveFile file(path);
    if (!notARegularFile(path).isEmpty() || !file.open(QIODevice::WriteOnly)) {
        tellFailure(path, messageParent);
        return false;
    }
    // The printer's paper and orientation, drawn on as the printer would: 72 dots per inch, the whole sheet.
    QPdfWriter writer(&file);
    writer.setResolution(72);
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter;
    bool written = painter.begin(&writer);
    if (written) written = drawAndEnd(painter, writer.width(), writer.height(), app, page, daysInMonth);
    // commit() does not see an error of the last buffer flush (a full disk), so flush and check first.
    written = written && file.error() == QFileDevice::NoError && file.flush();
    if (!written || !file.commit()) {
        file.cancelWriting();
        tellFailure(path, messageParent);
        return false;
    }
    return true;
}

} // namespace

bool printChart(Page page, const std::function<qint64()>& daysInMonth, QWidget* messageParent) {
    App* app = App::instance();
    if (!app) return false;

    // At 72 dots per inch on the whole sheet, page units are points from the paper's corner.
    QPrinter printer;
    printer.setResolution(72);
    printer.setFullPage(true);
    if (!seams().pageSetup(nullptr, &printer)) return false;
    if (!seams().printDialog(nullptr, &printer)) return false;

    // Both dialogs edit this printer: the paper chosen last is the paper drawn on.
    if (!printer.outputFileName().isEmpty())
        return printToFile(printer, *app, page, daysInMonth, messageParent);
    QPainter painter;
    if (!painter.begin(&printer)) {
        tellFailure(printer.printerName(), messageParent);
        return false;
    }
    const bool ended = drawAndEnd(painter, printer.width(), printer.height(), *app, page, daysInMonth);
    if (!ended || printer.printerState() == QPrinter::Error) {
        tellFailure(printer.printerName(), messageParent);
        return false;
    }
    return true;
}

} // namespace printing
