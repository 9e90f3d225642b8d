#include "names_list/names_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {
Person personOfLine(const QString& line) {
    // Fields after the third are ignored; a missing field is an empty cell.
    Person person;
    QString* cells[] = {&person.firstName, &person.lastName, &person.birthday};
    qsizetype start = 0;
    for (QString* cell : cells) {
        const qsizetype tab = line.indexOf(u'\t', start);
        // A list edited by hand may hold control characters, which no name keeps.
        *cell = plainCellText(line.mid(start, tab < 0 ? -1 : tab - start));
        if (tab < 0) break;
        start = tab + 1;
    }
    return person;
}
} // namespace

QList<Person> parseNamesFile(const QStringList& lines) {
    QList<Person> people;
    people.reserve(std::max<qsizetype>(lines.size() - 2, 0));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // An empty line holds no person (a person with three empty cells is written as two tabs), so a
        // blank line left by a text editor does not become a row of empty cells.
        if (!holdsAPerson(lines[i])) continue;
        people << personOfLine(lines[i]);
    }
    return people;
}

TextFileResult readPeopleTextFile(const QString& path, const TextFileBounds& bounds) {
    TextFileResult file = readTextFile(path, bounds);
    if (file.tooLarge) file.error = tooLargeForAListOfPeople();
    return file;
}

QString tooLargeForAListOfPeople() {
    return QStringLiteral("it is too large to be a list of names");
}

QString overlongCellReason(const QList<Person>& people, const QStringList& lines, qsizetype first) {
    const auto overlong = std::find_if(people.cbegin(), people.cend(), [](const Person& person) {
        return !fitsNameLength(person.firstName) || !fitsNameLength(person.lastName) ||
               !fitsNameLength(person.birthday);
    });
    if (overlong == people.cend()) return {};
    qsizetype line = first;
    for (qsizetype before = overlong - people.cbegin(); line < lines.size(); ++line)
        if (holdsAPerson(lines[line]) && before-- == 0) break;
    const QString what = fitsNameLength(overlong->firstName) && fitsNameLength(overlong->lastName)
                             ? QStringLiteral("a birthday")
                             : QStringLiteral("a name");
    const QString most = QLocale().toString(qint64(maxNameLength));
    return QStringLiteral("line %1 holds %2 of more than %3 characters, and %2 may have at most %3")
        .arg(QString::number(line + 1), what, most);
}

bool looksLikeNamesList(const QStringList& lines) {
    // The two header lines are comment lines; binary files hold NUL characters.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, lines.size()); ++i)
        if (!lines[i].startsWith(u'#')) return false;
    return std::none_of(lines.begin(), lines.end(),
                        [](const QString& line) { return line.contains(QChar(0)); });
}

NamesFileResult readNamesFile(const QString& path) {
    NamesFileResult result;
    const auto refuseAsTooLarge = [&result, &path] {
        result.error = QStringLiteral("The file \"%1\" is too large to be an Orvanta names list.")
                           .arg(isolatedText(QDir::toNativeSeparators(path)));
        return result;
    };
    const TextFileResult file = readPeopleTextFile(path);
    if (file.tooLarge) return refuseAsTooLarge();
    if (!file.ok) {
        result.error = QStringLiteral("The names list \"%1\" could not be opened: %2.")
                           .arg(isolatedText(QDir::toNativeSeparators(path)), withoutFinalStop(file.error));
        return result;
    }
    if (!looksLikeNamesList(file.lines)) {
        // Saving would later write a names list over whatever this file is.
        result.error = QStringLiteral("The file \"%1\" is not an Orvanta names list.")
                           .arg(isolatedText(QDir::toNativeSeparators(path)));
        return result;
    }
    QList<Person> people = parseNamesFile(file.lines);
    if (const QString overlong = overlongCellReason(people, file.lines, 2); !overlong.isEmpty()) {
        result.error = QStringLiteral("The names list \"%1\" could not be opened: %2.")
                           .arg(isolatedText(QDir::toNativeSeparators(path)), overlong);
        return result;
    }
    result.ok = true;
    result.people = std::move(people);
    return result;
}

bool writeNamesFile(const QString& path, const QString& fileName, const QList<Person>& people,
                    QString* error) {
    // A list that could not be opened again is not written: the file the user has stays whole. Each line is
    // made and written in turn, so that a large list is never held a second time, whole, as text.
    bool tooLarge = people.size() + 2 > namesListFileBounds.lines;
    const auto write = [&](QIODevice& file) {
        if (!writeLine(file, QStringLiteral("# Orvanta's names: ") + plainCellText(fileName)) ||
            !writeLine(file, u"#"))
            return false;
        const QChar tab = u'\t';
        for (const Person& person : people) {
            const QString line = plainCellText(person.firstName) + tab + plainCellText(person.lastName) +
                                 tab + plainCellText(person.birthday);
            if (!writeLine(file, line)) return false;
            tooLarge = file.pos() > namesListFileBounds.bytes;
            if (tooLarge) return false;
        }
        return true;
    };
    QString reason;
    if (!tooLarge && writeTextFile(path, write, &reason)) return true;
    if (tooLarge)
        reason = QStringLiteral("the list is larger than Orvanta can open again (at most %L1 people)")
                     .arg(maxListPeople);
    if (error)
        *error = QStringLiteral("The names list could not be saved to \"%1\": %2.")
                     .arg(isolatedText(QDir::toNativeSeparators(path)), withoutFinalStop(reason));
    return false;
}
