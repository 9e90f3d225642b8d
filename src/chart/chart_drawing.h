#pragma once
// The chart itself, free of any window: the day grid with its strip and zero line, and the three cycle
// curves, drawn from App's state on a Graphics of the given canvas size. The chart window draws with these
// on its canvas; tests and benchmarks draw into a plain image.
#include <QColor>
#include <QString>
#include <QtGlobal>

class App;
class Graphics;

namespace chart {

// Horizontal pixels per day for a canvas width, the same whatever the month's length.
int dayStep(qint64 width);
// The y of the curves' axis, which is also their half-height: three rows above the zero line.
int curveAmplitude(qint64 height);
// The y of the grid's zero line.
int zeroLineY(qint64 height);
// Where the curves put day d (from 1) of a month of the given length.
int curveX(qint64 day, qint64 width, qint64 daysInMonth);

// Days of the charted month (Gregorian; a month outside 1-12 takes February's rule).
int howManyDays(qint64 month, qint64 year);
// The cycle's value, -1 to 1, at an age in days.
double cycleValue(double age, double period);

// The caption under the chart: month name, a blank, the year ("March 2024").
QString caption(const App& app);

// Background, day-number strip, day lines and numbers with the chart day picked out, and the zero line.
// Stores the month's length in app.maxDaysInMonth, which drawBio then reads.
void drawGrid(Graphics& g, int width, int height, App& app);
// The day lines from the top down to the strip, the day numbers in it and the zero line, for the days that
// app.maxDaysInMonth holds; the chart window and the printed page share them.
void drawDays(Graphics& g, int width, int height, const App& app);
// The three lines that frame the day-number strip.
void drawBorder(Graphics& g, int width, int height);
// The colour of a cycle's curve and of its legend swatch; period as for drawB.
QColor curveColour(const App& app, int period);
// One cycle's curve over the days of the month; period 23 and 28 pick the physical and emotional pen and
// colour, any other the intellectual.
void drawB(Graphics& g, int width, int height, const App& app, int period);
// Physical, emotional and intellectual curves, in that order.
void drawBio(Graphics& g, int width, int height, const App& app);

} // namespace chart
