#pragma once
// The names file "OrvantaNames" of the program's earlier version, which is only ever read: one person a line,
// with name, day, month and year of birth separated by tabs, and no header.
#include "names_list/names_file.h"

#include <QList>
#include <QString>
#include <QStringList>

// The earlier version's names file in the user's preferences folder.
QString legacyNamesPath();

// The birthday text of the day, month and year fields of a legacy line. The fields are texts and stay
// texts: day and month become their last two characters after a leading "0", the year is kept, except that
// a year of one or two digits is a year of the 1900s.
QString legacyBirthdayText(const QString& day, const QString& month, const QString& year);

// The person of one legacy line: the name goes whole into the first name, the last name stays empty.
Person parseLegacyNamesLine(const QString& line);

// The people of a legacy file's lines, in file order.
QList<Person> parseLegacyNames(const QStringList& lines);

struct LegacyNamesResult {
    enum class Status {
        Missing,    // no such file: there is nothing to import
        Read,       // people holds the file's people
        Unreadable, // the file is there but could not be read; error says why
    };
    Status status = Status::Missing;
    QList<Person> people;
    QString error;
};

LegacyNamesResult readLegacyNames(const QString& path);
