#pragma once
// Where a window opens whose frame was kept from an earlier run, perhaps on a larger monitor or edited by
// hand.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// A window's position and the size of its content as kept, in whatever range the file gave.
struct StoredFrame {
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// The frame fitted to a screen's free area (available): first the size, then the position, so that the
// window with the window manager's decorations around it lies whole on the screen. A frame that fits is
// kept as it is. The size never goes below the window's minimum; on a screen smaller than that the window
// keeps its top left corner, and so its title bar, on the screen.
QRect fitFrameToScreen(const StoredFrame& frame, const QRect& available, const QMargins& decorations,
                       const QSize& minimum);

// The frame a window opens with: the stored one as it is when the window lies whole on the screens with it
// (the content at no less than the minimum size, and it with the decorations around it within the screens'
// free areas taken together, so perhaps across two monitors); else fitted (fitFrameToScreen) to the free
// area that shows most of it, or to the first when none does. available holds every screen's free area, the
// primary screen's first.
QRect frameOnScreens(const StoredFrame& frame, const QList<QRect>& available, const QMargins& decorations,
                     const QSize& minimum);
