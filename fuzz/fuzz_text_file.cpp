// Decoding a text file's bytes and splitting the text into lines, directly and through the file reader.
#include "fuzz_support.h"
#include "toolkit/text_file.h"

namespace {
QString path;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    path = fuzz::tempFolder() + QStringLiteral("/text");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = decodeText(bytes);
    const QStringList lines = splitLines(text);

    // The lines are the text with every line ending made one LF, without a final one.
    QString joined = text;
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (joined.endsWith(u'\n')) joined.chop(1);
    for (const QString& line : lines)
        if (line.contains(u'\n') || line.contains(u'\r')) fuzz::fail("a line holds a line break");
    if (lines.join(u'\n') != joined) fuzz::fail("the lines are not the text");

    fuzz::writeInput(path, bytes);
    const TextFileResult file = readTextFile(path);
    if (file.ok && file.lines != lines) fuzz::fail("the file reader splits differently");
    return 0;
}
