#pragma once
// One print run: a fresh printer, the page-setup and print dialogs, then the chart page.
#include "printing/chart_page.h"

#include <functional>

class QWidget;

namespace printing {

// Runs the page-setup dialog, then the print dialog, and prints one page. A cancel in either ends the run
// with nothing printed and App unchanged. daysInMonth is asked only once both dialogs have been accepted.
// A print that fails is told to the user over messageParent. True when a page was printed.
bool printChart(Page page, const std::function<qint64()>& daysInMonth, QWidget* messageParent);

} // namespace printing
