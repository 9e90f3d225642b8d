#include "toolkit/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

TextFileResult readTextFile(const QString& path) {
    TextFileResult result;
    // A folder cannot be read, and a pipe or device would block the program.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.error = info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a file");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    result.lines = splitLines(decodeText(bytes));
    return result;
}

bool writeTextFile(const QString& path, const QStringList& lines, QString* error) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error) *error = QStringLiteral("The folder %1 could not be created.").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    // Qt's commit() does not see an error of the final buffer flush (a full disk) and would replace the old
    // file with a cut one, so flush and check first.
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const int writeErrno = errno;
    if (!written || !file.commit()) {
        // A failed flush leaves Qt's text at "Unknown error"; the system's reason (disk full) is in errno.
        if (error)
            *error = !written && writeErrno != 0 ? QString::fromLocal8Bit(std::strerror(writeErrno))
                                                 : file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
