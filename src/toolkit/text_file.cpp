#include "toolkit/text_file.h"

#include "toolkit/text_functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

qsizetype countLines(const QByteArray& bytes) {
    qsizetype lines = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') continue;
        ++lines;
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    }
    // The text after the last line break is a line too.
    if (n > 0 && bytes[n - 1] != '\n' && bytes[n - 1] != '\r') ++lines;
    return lines;
}

QString withoutFinalStop(QString reason) {
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

QString notARegularFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return {};
    return info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a file");
}

TextFileResult readTextFile(const QString& path, const TextFileBounds& bounds) {
    TextFileResult result;
    // Looked at before the file is opened too: opening a device can do what the device does.
    result.error = notARegularFile(path);
    if (!result.error.isEmpty()) return result;
    FileBytes file = readRegularFile(path, bounds.bytes, false);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    if (file.more || countLines(file.bytes) > bounds.lines) {
        result.tooLarge = true;
        result.error = QStringLiteral("it is too large");
        return result;
    }
    result.ok = true;
    result.lines = splitLines(decodeText(file.bytes));
    return result;
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write,
                         QString* error) {
    // QSaveFile follows a link and renames its new file over what the link leads to: a device, a pipe or a
    // socket would be replaced by a plain file. Only regular files are written, as only they are read.
    if (const QString why = notARegularFile(path); !why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    // Qt's own reason for this quotes the path as it is, so that a direction control in the name would turn
    // the words after it.
    if (const QFileInfo info(path); info.exists() && !info.isWritable()) {
        if (error) *error = QStringLiteral("it is read-only");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // Qt's commit() does not see an error of the final buffer flush (a full disk) and would replace the old
    // file with a cut one, so flush and check first.
    errno = 0;
    const bool written = write(file) && file.flush();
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

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return writeFileAtomically(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, error);
}

bool writeLine(QIODevice& file, QStringView line) {
    QByteArray bytes = line.toUtf8();
    bytes += '\n';
    return file.write(bytes) == bytes.size();
}

bool writeTextFile(const QString& path, const std::function<bool(QIODevice& file)>& write, QString* error) {
    // No folder is made: a name typed with a "/" in it would leave folders nobody asked for.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("there is no folder \"%1\"")
                         .arg(isolatedText(QDir::toNativeSeparators(folder)));
        return false;
    }
    return writeFileAtomically(path, write, error);
}

bool writeTextFile(const QString& path, const QStringList& lines, QString* error) {
    return writeTextFile(
        path,
        [&lines](QIODevice& file) {
            return std::all_of(lines.begin(), lines.end(),
                               [&file](const QString& line) { return writeLine(file, line); });
        },
        error);
}

RegularFile::RegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A socket cannot be opened at all.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        const QString why = notARegularFile(path);
        error_ = why.isEmpty() ? reason : why;
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        error_ = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        error_ = QStringLiteral("it is a folder");
    else if (!S_ISREG(status.st_mode))
        error_ = QStringLiteral("it is not a file");
    if (!error_.isEmpty()) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = status.st_size;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

qint64 RegularFile::read(char* data, qint64 size) {
    for (;;) {
        const ssize_t n = ::read(fd_, data, size_t(size));
        if (n >= 0 || errno != EINTR) return n;
    }
}

FileBytes readRegularFile(const QString& path, qint64 limit, bool keepWhatFits) {
    FileBytes result;
    RegularFile file(path);
    if (!file.isOpen()) {
        result.error = file.error();
        return result;
    }
    if (file.size() > limit && !keepWhatFits) {
        result.ok = true;
        result.more = true;
        return result;
    }
    // Read on to the end, or one byte past the limit, whatever the size said: a file may have grown since,
    // and some (in /proc) show none.
    QByteArray bytes(qsizetype(std::min<qint64>(file.size(), limit)) + 1, Qt::Uninitialized);
    qsizetype read = 0;
    for (;;) {
        const qint64 n = file.read(bytes.data() + read, bytes.size() - read);
        if (n < 0) {
            result.error = QString::fromLocal8Bit(std::strerror(errno));
            return result;
        }
        read += n;
        // A short read of a file that tells its size is its end: no second read is needed to find it.
        if (n == 0 || read > limit || (file.size() > 0 && read < bytes.size())) break;
        if (read == bytes.size()) bytes.resize(std::min<qint64>(limit + 1, bytes.size() + 64 * 1024));
    }
    result.more = read > limit;
    bytes.truncate(std::min<qint64>(read, limit));
    result.bytes = std::move(bytes);
    result.ok = true;
    return result;
}
