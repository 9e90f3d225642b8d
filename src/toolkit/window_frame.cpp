#include "toolkit/window_frame.h"

#include <QRegion>
#include <algorithm>

namespace {

// value moved into [low, high]; low when that range is empty.
int fitInto(qint64 value, qint64 low, qint64 high) {
    return static_cast<int>(std::max(low, std::min(value, high)));
}

// The free area that shows most of the frame; the first when none shows any (a monitor may have gone since).
QRect areaShowingMostOf(const StoredFrame& stored, const QList<QRect>& available) {
    const auto place = [](qint64 value) {
        return static_cast<int>(std::clamp<qint64>(value, -1000000, 1000000));
    };
    const auto length = [](qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 1, 1000000)); };
    const QRect frame(place(stored.left), place(stored.top), length(stored.width), length(stored.height));
    QRect best;
    qint64 shown = 0;
    for (const QRect& area : available) {
        const QRect seen = frame.intersected(area);
        if (qint64(seen.width()) * seen.height() > shown) {
            best = area;
            shown = qint64(seen.width()) * seen.height();
        }
    }
    if (shown > 0) return best;
    return available.isEmpty() ? QRect() : available.first();
}

// Whether the window lies whole on the free areas taken together with this frame.
bool isWholeOn(const StoredFrame& frame, const QList<QRect>& available, const QMargins& decorations,
               const QSize& minimum) {
    if (frame.width < std::max(1, minimum.width()) || frame.height < std::max(1, minimum.height()))
        return false;
    QRegion free;
    for (const QRect& area : available)
        free += area;
    // Each value is held to the areas' bounds first, so that the frame makes a QRect without overflow.
    const QRect bounds = free.boundingRect();
    if (frame.left < bounds.left() || frame.left > bounds.right() || frame.top < bounds.top() ||
        frame.top > bounds.bottom() || frame.width > bounds.width() || frame.height > bounds.height())
        return false;
    const QRect window = QRect(static_cast<int>(frame.left), static_cast<int>(frame.top),
                               static_cast<int>(frame.width), static_cast<int>(frame.height))
                             .marginsAdded(decorations);
    return QRegion(window).subtracted(free).isEmpty();
}

} // namespace

QRect fitFrameToScreen(const StoredFrame& frame, const QRect& available, const QMargins& decorations,
                       const QSize& minimum) {
    const QRect content = available.marginsRemoved(decorations); // where the content may lie
    const int width = fitInto(frame.width, minimum.width(), content.width());
    const int height = fitInto(frame.height, minimum.height(), content.height());
    const int left = fitInto(frame.left, content.left(), qint64(content.right()) + 1 - width);
    const int top = fitInto(frame.top, content.top(), qint64(content.bottom()) + 1 - height);
    return QRect(left, top, width, height);
}

QRect frameOnScreens(const StoredFrame& frame, const QList<QRect>& available, const QMargins& decorations,
                     const QSize& minimum) {
    if (isWholeOn(frame, available, decorations, minimum))
        return QRect(static_cast<int>(frame.left), static_cast<int>(frame.top), static_cast<int>(frame.width),
                     static_cast<int>(frame.height));
    return fitFrameToScreen(frame, areaShowingMostOf(frame, available), decorations, minimum);
}
