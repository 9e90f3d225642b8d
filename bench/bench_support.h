#pragma once
// The program's peak memory, for the benchmarks that give it.
#include <QByteArray>
#include <QFile>
#include <malloc.h>

// The peak is measured from here on (Linux 4.0 on): what was used before, making a benchmark's files among
// it, is given back first and no longer counts.
inline void resetPeakMemory() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// The peak since the last reset, as the kernel tells it ("41276 kB").
inline QByteArray peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return "unknown";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed();
    return "unknown";
}
