#pragma once
// The chart of the charted month on one printed page, drawn from App's state on any Graphics whose units are
// points from the page's corner. "Print" adds a caption with the person under the chart; "P" prints the
// chart alone, taller.
#include <QString>
#include <QtGlobal>

class App;
class Graphics;

namespace printing {

enum class Page { Captioned, Plain };

// The height of the page's chart: the screen chart's code draws it at this height and W - 2 wide.
int chartHeight(int pageHeight, Page page);
// Whether a page of the given size leaves the chart a width and a height.
bool chartFits(int pageWidth, int pageHeight, Page page);

// Background, white band, day grid, curves and (captioned) the caption, in that order, on a page of the given
// size. Stores daysInMonth in app.maxDaysInMonth before the grid reads it.
void drawPage(Graphics& g, int pageWidth, int pageHeight, App& app, Page page, qint64 daysInMonth);

// The caption's two lines: the name with the birth date, and the chart date with the age in days. The full
// name is one run, as isolatedName draws it. Printed, a name line wider than the caption has its name cut
// short with "…", so that the birth date stays whole.
QString nameLine(const App& app);
QString ageLine(const App& app);

} // namespace printing
