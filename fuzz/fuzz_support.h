#pragma once
// What every fuzz target shares: a Qt core application, one temporary folder for the run, and a way to stop
// with a readable reason when a round trip does not hold.
#include "names_list/names_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// AddressSanitizer holds up to 256 MB of freed memory back to catch its later use; a fast target fills that
// within minutes and would reach -rss_limit_mb=512 with no input to blame. 32 MB still catches a use soon
// after the free, which is where the readers' faults would be. (Each target is one file, so this is defined
// once.)
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}

namespace fuzz {

inline void startQt(int* argc, char*** argv) {
    static QCoreApplication* app = nullptr;
    if (!app) app = new QCoreApplication(*argc, *argv);
}

// The run's temporary folder; removed when the run ends.
inline QString tempFolder() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
        std::abort();
    }
    return dir.path();
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Replaces the file at path with the input.
inline void writeInput(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

// People who came out of a file are saved as a names list, which opens again with the same people.
inline void checkSavedListOpensTheSame(const QList<Person>& people) {
    static const QString saved = tempFolder() + QStringLiteral("/saved.txt");
    QString error;
    if (!writeNamesFile(saved, QStringLiteral("saved.txt"), people, &error))
        fail("the people could not be saved");
    const NamesFileResult reopened = readNamesFile(saved);
    if (!reopened.ok) fail("the saved list does not open");
    if (reopened.people != people) fail("the saved list opens with other people");
}

} // namespace fuzz
