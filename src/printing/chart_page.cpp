#include "printing/chart_page.h"

#include "app/app.h"
#include "chart/chart_drawing.h"
#include "main_window/age_in_days.h"
#include "toolkit/dates.h"
#include "toolkit/graphics.h"
#include "toolkit/text_functions.h"

namespace printing {

namespace {

// The caption takes the 60 points under the captioned chart; the plain chart keeps only a 2-point margin.
constexpr int captionHeight = 60;
constexpr int bottomMargin = 2;
// The screen chart's day-number strip, which the page shows on its white band.
constexpr int stripHeight = 20;

// A 2-point strip along the right edge stays unpainted.
int chartWidth(int pageWidth) {
    return pageWidth - 2;
}

void drawCaptionFrame(Graphics& g, int pageWidth, int pageHeight) {
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = RGB(0, 0, 0);
    // Nearly the page's height: the bottom edge lies off the page, the sides run down to its edge.
    g.DrawRect(0, pageHeight - 62, pageWidth - 2, pageHeight - 4);
}

QString birthDateAfterName(const App& app) {
    return QStringLiteral(", ") + longDate(birthDateOf(app));
}

// The name line within room: a full name too long for it is cut short with "…" inside its isolate, so that
// the run stays closed and the birth date is printed whole.
QString fittedNameLine(const App& app, const QFontMetricsF& metrics, qreal room) {
    const QString line = nameLine(app);
    if (metrics.horizontalAdvance(line) <= room) return line;
    const QString date = birthDateAfterName(app);
    return fittedName(app.bioName + u' ' + app.bioNameLast, metrics, room - metrics.horizontalAdvance(date)) +
           date;
}

void drawCaptionLines(Graphics& g, int pageWidth, int pageHeight, const App& app) {
    // Bold stays as the day grid left it: the caption is bold when the chart day is the month's last.
    g.ForeColor = RGB(0, 0, 0);
    g.TextSize = 10;
    // The line ends before the frame's right side, a point wide.
    g.DrawString(fittedNameLine(app, g.TextMetrics(), pageWidth - 3), 0, pageHeight - 42);
    g.DrawString(ageLine(app), 0, pageHeight - 22);
}

} // namespace

int chartHeight(int pageHeight, Page page) {
    return pageHeight - bottomMargin - (page == Page::Captioned ? captionHeight : 0);
}

bool chartFits(int pageWidth, int pageHeight, Page page) {
    return chartWidth(pageWidth) > 0 && chartHeight(pageHeight, page) > 0;
}

void drawPage(Graphics& g, int pageWidth, int pageHeight, App& app, Page page, qint64 daysInMonth) {
    const int width = chartWidth(pageWidth);
    const int height = chartHeight(pageHeight, page);

    g.ForeColor = RGB(app.bkgndColorR, app.bkgndColorG, app.bkgndColorB);
    g.FillRect(0, 0, width, pageHeight - 2);
    // White from where the day lines end down to the page's edge, so numbers and caption are black on white.
    const int bandTop = height - stripHeight;
    g.ForeColor = RGB(255, 255, 255);
    g.FillRect(0, bandTop, width, pageHeight - bandTop);

    app.maxDaysInMonth = daysInMonth;
    g.PenHeight = 1;
    chart::drawDays(g, width, height, app);
    chart::drawB(g, width, height, app, 23);
    if (page == Page::Captioned) drawCaptionFrame(g, pageWidth, pageHeight);
    chart::drawB(g, width, height, app, 28);
    chart::drawB(g, width, height, app, 33);
    if (page == Page::Captioned) drawCaptionLines(g, pageWidth, pageHeight, app);
}

QString nameLine(const App& app) {
    // The full name as one run: a right-to-left one would otherwise turn the line around, or take a date's
    // leading year into its own run.
    return isolatedName(app.bioName + u' ' + app.bioNameLast) + birthDateAfterName(app);
}

QString ageLine(const App& app) {
    return longDate(chartDateOf(app)) + QStringLiteral(" your age is ") + Str(app.daysOfLife) +
           QStringLiteral(" days.");
}

} // namespace printing
