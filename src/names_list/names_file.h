#pragma once
// The names-list file: two header lines for a person reading it, then one line per person with first name,
// last name and birthday text separated by tabs.
#include <QList>
#include <QString>
#include <QStringList>

#include "toolkit/text_file.h"
#include "toolkit/text_functions.h"

struct Person {
    QString firstName;
    QString lastName;
    QString birthday; // the birthday text as the list shows it, e.g. "1970-03-05"

    bool operator==(const Person&) const = default;
};

struct NamesFileResult {
    bool ok = false;
    QList<Person> people;
    QString error; // for the user: names the file and the reason
};

// The people of a names-list file's lines. The first two lines are the header and are dropped unread.
QList<Person> parseNamesFile(const QStringList& lines);

// The most people a names list holds: a list of 10,000 takes some 300 KB, and this many keep the program
// well under 100 MB with the list open.
constexpr qsizetype maxListPeople = 50'000;

// A names-list file of that many people, with room for long names: what the reader takes and the writer
// gives, so that every list saved opens again.
constexpr TextFileBounds namesListFileBounds{8 * 1024 * 1024, maxListPeople + 2};

// Reads a whole text file that holds a list of people, refusing what cannot be one (a folder, a device, a
// file larger than the bounds), so that a wrong pick in the open dialog cannot hang or exhaust memory.
// The error is the reason alone.
TextFileResult readPeopleTextFile(const QString& path, const TextFileBounds& bounds = namesListFileBounds);

// The reason given for a file too large to be a list of people.
QString tooLargeForAListOfPeople();

// False for a blank line, which holds no person: a text editor may leave one.
inline bool holdsAPerson(const QString& line) {
    return !line.isEmpty();
}

// Why a file's people cannot be taken when one has a cell longer than a name may be: the reason names the
// file's line that holds the first such person, counted from 1, the person's line being the one of lines
// (from index first on) that holdsAPerson in the people's order. Empty when every cell fits. Such a file is
// refused rather than cut, so that saving the list cannot lose part of it.
QString overlongCellReason(const QList<Person>& people, const QStringList& lines, qsizetype first);

// Reads and parses a names-list file; on failure nothing is returned but the error.
// False for a text that cannot be a names list: its first two lines are not comment lines, or it is binary.
// An empty file is an empty list.
bool looksLikeNamesList(const QStringList& lines);

// The people of a names-list file; a file that cannot be read or is not a names list gives an error naming
// the file and the reason.
NamesFileResult readNamesFile(const QString& path);

// Writes the people as a names-list file at path, atomically: on failure the old file stays whole and
// error (when given) says why. fileName is the file's own name, shown in the header.
bool writeNamesFile(const QString& path, const QString& fileName, const QList<Person>& people,
                    QString* error);
