#include "toolkit/window_frame.h"

#include <algorithm>

namespace {

// value moved into [low, high]; low when that range is empty.
int fitInto(qint64 value, qint64 low, qint64 high) {
    return static_cast<int>(std::max(low, std::min(value, high)));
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
