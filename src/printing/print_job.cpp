#include "printing/print_job.h"

#include "app/app.h"
#include "toolkit/graphics.h"
#include "toolkit/seams.h"

#include <QPainter>
#include <QPrinter>

namespace printing {

namespace {

void tellFailure(const QPrinter& printer, QWidget* parent) {
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    seams().tell(parent, QStringLiteral("The chart could not be printed: ") + where);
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
    const int width = printer.width();
    const int height = printer.height();
    QPainter painter;
    if (!painter.begin(&printer)) {
        tellFailure(printer, messageParent);
        return false;
    }
    PainterGraphics g(&painter, QSize(width, height));
    drawPage(g, width, height, *app, page, daysInMonth());
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        tellFailure(printer, messageParent);
        return false;
    }
    return true;
}

} // namespace printing
