#pragma once
// Reading and writing the program's small text files.
#include <QByteArray>
#include <QString>
#include <QStringList>

// UTF-8 when the bytes are valid UTF-8, Latin-1 otherwise.
QString decodeText(const QByteArray& bytes);

// Lines split at CRLF, LF or CR; a final line ending does not make an empty last line.
QStringList splitLines(const QString& text);

struct TextFileResult {
    bool ok = false;
    QStringList lines;
    QString error; // why the file could not be read, for the user
};

// Reads a whole text file and splits it into lines. Only regular files are read.
TextFileResult readTextFile(const QString& path);

// Writes lines (each followed by LF) as UTF-8, atomically: on failure the old file stays whole.
// Creates the file's folder when it is missing. Returns false and sets error on failure.
bool writeTextFile(const QString& path, const QStringList& lines, QString* error);
