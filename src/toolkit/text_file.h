#pragma once
// Reading and writing the program's small text files.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

// UTF-8 when the bytes are valid UTF-8, Latin-1 otherwise.
QString decodeText(const QByteArray& bytes);

// Lines split at CRLF, LF or CR; a final line ending does not make an empty last line.
QStringList splitLines(const QString& text);

struct TextFileResult {
    bool ok = false;
    QStringList lines;
    QString error;         // why the file could not be read, for the user
    bool tooLarge = false; // refused for holding more than its bounds
};

// How much a file may hold: what a real file of its kind can be. A larger one is refused before it is
// read whole or split, so that a damaged or hostile file cannot exhaust memory or time.
struct TextFileBounds {
    qint64 bytes = 16 * 1024 * 1024;
    qsizetype lines = 1024 * 1024;
};

// Why path is not to be read or written over: it exists and is not a regular file, links followed (a folder,
// a device, a pipe, a socket). Empty when it is a regular file or does not exist.
QString notARegularFile(const QString& path);

// A reason without its final full stops, to end a sentence of ours whether or not the system's text had one.
QString withoutFinalStop(QString reason);

// Reads a whole text file and splits it into lines. Only regular files within the bounds are read.
TextFileResult readTextFile(const QString& path, const TextFileBounds& bounds = {});

// The number of lines splitLines would give for the text these bytes hold.
qsizetype countLines(const QByteArray& bytes);

// Writes a file atomically through write, which puts its bytes into the file it is given, a piece at a time
// so that a large file is never held whole, and returns false on a failed write or to give up: on failure the
// old file stays whole and no other file is left. Only a regular file is written over, also through a link;
// the folder must exist. Returns false and sets error to the reason on failure.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write,
                         QString* error);
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Writes line as UTF-8 followed by LF; false when the write failed.
bool writeLine(QIODevice& file, QStringView line);

// As writeFileAtomically, for a text file written with writeLine, into a folder that exists: the error names
// a missing folder.
bool writeTextFile(const QString& path, const std::function<bool(QIODevice& file)>& write, QString* error);
// Writes lines (each followed by LF) as UTF-8, atomically.
bool writeTextFile(const QString& path, const QStringList& lines, QString* error);

struct FileBytes {
    bool ok = false;
    QByteArray bytes;
    bool more = false; // the file holds more than was read
    QString error;     // why the file could not be read, for the user
};

// A file opened for reading without ever waiting: what the path leads to must be a regular file once
// opened, so a pipe or device put in a file's place after a check is refused rather than waited on. Links
// are followed. Closed when it goes.
class RegularFile {
public:
    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    QString error() const { return error_; } // why it could not be opened, for the user
    qint64 size() const { return size_; }    // as told when opened; some files (in /proc) tell none
    // Reads up to size bytes into data: how many were read, 0 at the end, -1 on an error (errno tells).
    qint64 read(char* data, qint64 size);

private:
    int fd_ = -1;
    qint64 size_ = 0;
    QString error_;
};

// Reads path, up to limit bytes, as a RegularFile. A file larger than limit gives its first limit bytes, or
// none when keepWhatFits is false.
FileBytes readRegularFile(const QString& path, qint64 limit, bool keepWhatFits = true);
