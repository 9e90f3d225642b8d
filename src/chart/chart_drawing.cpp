#include "chart/chart_drawing.h"

#include "app/app.h"
#include "toolkit/dates.h"
#include "toolkit/graphics.h"
#include "toolkit/text_functions.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Pi as the chart has always used it: rounded to single precision, then held as a double.
constexpr double PI = 3.1415927410125732;

// The ranges the colour settings offer; a value edited into the preferences file beyond them is held there.
constexpr qint64 maxGridThickness = 10;
constexpr qint64 maxCurveThickness = 16;

int pen(qint64 thickness, qint64 maximum) {
    return static_cast<int>(std::clamp<qint64>(thickness, 0, maximum));
}

} // namespace

int dayStep(qint64 width) {
    const double w = static_cast<double>(width);
    return static_cast<int>(std::trunc((w - w / 31.0) / 31.0 + 1.0));
}

int curveAmplitude(qint64 height) {
    return static_cast<int>(std::trunc(static_cast<double>(height - 20) * 0.5 - 3.0));
}

int zeroLineY(qint64 height) {
    return static_cast<int>(std::trunc(static_cast<double>(height) * 0.5 - 10.0));
}

int curveX(qint64 day, qint64 width, qint64 daysInMonth) {
    const double x = static_cast<double>(day * dayStep(width)) -
                     static_cast<double>(width) / static_cast<double>(daysInMonth) + 10.0;
    return static_cast<int>(std::trunc(x));
}

int howManyDays(qint64 month, qint64 year) {
    return daysInMonth(month, year);
}

double cycleValue(double age, double period) {
    const double phase = (age - std::round(age / period) * period) / period;
    return std::sin(phase * 2.0 * PI);
}

QString caption(const App& app) {
    const qint64 month = app.monthOfCalc;
    const QString name = month >= 0 && month < app.monthNames.size() ? app.monthNames[month] : QString();
    return name + QStringLiteral(" ") + Str(app.yearOfCalc);
}

void drawGrid(Graphics& g, int width, int height, App& app) {
    g.ForeColor = RGB(app.bkgndColorR, app.bkgndColorG, app.bkgndColorB);
    g.FillRect(0, 0, width, height);
    g.ForeColor = RGB(255, 255, 255);
    g.FillRect(0, height - 20, width, 20);
    drawBorder(g, width, height);

    app.maxDaysInMonth = howManyDays(app.monthOfCalc, app.yearOfCalc);
    g.PenHeight = 1;
    drawDays(g, width, height, app);
}

void drawDays(Graphics& g, int width, int height, const App& app) {
    const int step = dayStep(width);
    const int lineBottom = height - 20;
    const int baseline = height - 4;
    const QColor gridColor = RGB(app.gridColorR, app.gridColorG, app.gridColorB);
    const int dayPen = pen(app.gridThickness, maxGridThickness);
    int x = 10;
    for (qint64 day = 1; day <= app.maxDaysInMonth; ++day, x += step) {
        const bool chartDay = day == app.dayOfCalc;
        g.Bold = chartDay;
        g.PenHeight = chartDay ? dayPen + 2 : dayPen;
        g.PenWidth = g.PenHeight;
        g.ForeColor = gridColor;
        g.DrawLine(x, 0, x, lineBottom);
        g.ForeColor = chartDay ? RGB(255, 0, 0) : RGB(0, 0, 0);
        g.DrawString(Str(day), day <= 9 ? x - 4 : x - 8, baseline);
    }

    // The zero line keeps the pen width the last day left.
    g.ForeColor = gridColor;
    g.PenHeight = 2;
    const int y0 = zeroLineY(height);
    g.DrawLine(0, y0, width, y0);
    g.PenHeight = 1;
}

void drawBorder(Graphics& g, int width, int height) {
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = RGB(128, 128, 128);
    g.DrawLine(0, height, width, height);
    g.ForeColor = RGB(0, 0, 0);
    g.DrawLine(0, height - 2, width, height - 2);
    g.DrawLine(0, height - 19, width, height - 19);
    g.ForeColor = RGB(128, 128, 128);
}

QColor curveColour(const App& app, int period) {
    if (period == 23) return RGB(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB);
    if (period == 28) return RGB(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB);
    return RGB(app.intellColorR, app.intellColorG, app.intellColorB);
}

void drawB(Graphics& g, int width, int height, const App& app, int period) {
    const qint64 days = app.maxDaysInMonth;
    const double p = period;
    const double firstDayAge = static_cast<double>(app.daysOfLife) - static_cast<double>(app.dayOfCalc - 1);

    const qint64 setting = period == 23   ? app.fisicoThickness
                           : period == 28 ? app.emotivoThickness
                                          : app.intellThickness;
    const int thickness = pen(setting, maxCurveThickness);
    g.PenHeight = thickness;
    g.PenWidth = thickness;
    g.ForeColor = curveColour(app, period);
    // Only drawGrid sets the month's length; anything else is not a month and draws no curve.
    if (days < 2 || days > 31 || period == 0) return;

    const double amplitude = curveAmplitude(height);
    const auto yOf = [amplitude](double sample) { return static_cast<int>(std::round(amplitude - sample)); };

    double previous = cycleValue(firstDayAge, p) * amplitude; // day 1 is not pulled toward the axis
    for (qint64 i = 1; i <= days - 1; ++i) {
        const double age = firstDayAge + static_cast<double>(i);
        double current = cycleValue(age, p) * amplitude;
        // Pulled 10 pixels toward the axis, without clamping: a sample closer than that crosses over.
        if (current > 0)
            current -= 10;
        else if (current < 0)
            current += 10;
        if (age > 0) {
            g.DrawLine(curveX(i, width, days), yOf(previous), curveX(i + 1, width, days), yOf(current));
            previous = current;
        } else {
            previous = 0; // not born yet: the curve starts on the axis on the day of birth
        }
    }
}

void drawBio(Graphics& g, int width, int height, const App& app) {
    drawB(g, width, height, app, 23);
    drawB(g, width, height, app, 28);
    drawB(g, width, height, app, 33);
}

} // namespace chart
