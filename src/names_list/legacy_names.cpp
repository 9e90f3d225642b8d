#include "names_list/legacy_names.h"

#include "toolkit/text_functions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {
bool isAsciiDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

QString legacyNamesPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("OrvantaNames"));
}

QString legacyBirthdayText(const QString& day, const QString& month, const QString& year) {
    // A short year copied as it stands ("70-03-05") would not read back as a birth date: the reader takes
    // the month from characters 6 and 7. The earlier version's two-digit years are years of the 1900s.
    const QString fullYear =
        year.size() <= 2 && isAsciiDigits(year) ? QStringLiteral("19") + Right(u'0' + year, 2) : year;
    return fullYear + u'-' + Right(u'0' + month, 2) + u'-' + Right(u'0' + day, 2);
}

Person parseLegacyNamesLine(const QString& line) {
    const QString tab = QStringLiteral("\t");
    Person person;
    person.firstName = plainCellText(NthField(line, tab, 1));
    // The date fields are kept as texts, so a damaged one could bring a control character into the list too.
    person.birthday = plainCellText(
        legacyBirthdayText(NthField(line, tab, 2), NthField(line, tab, 3), NthField(line, tab, 4)));
    return person;
}

QList<Person> parseLegacyNames(const QStringList& lines) {
    QList<Person> people;
    people.reserve(lines.size());
    for (const QString& line : lines) {
        // A blank line holds no person.
        if (!holdsAPerson(line)) continue;
        people << parseLegacyNamesLine(line);
    }
    return people;
}

LegacyNamesResult readLegacyNames(const QString& path) {
    LegacyNamesResult result;
    if (!QFileInfo::exists(path)) return result;
    // Its people must fit a names list once saved: its lines grow by the birthday text and, from Latin-1,
    // by UTF-8.
    constexpr TextFileBounds legacyFileBounds{namesListFileBounds.bytes / 4, maxListPeople};
    const TextFileResult file = readPeopleTextFile(path, legacyFileBounds);
    QList<Person> people = file.ok ? parseLegacyNames(file.lines) : QList<Person>();
    const QString overlong = overlongCellReason(people, file.lines, 0);
    if (!file.ok || !overlong.isEmpty()) {
        const QString reason = file.ok ? overlong : withoutFinalStop(file.error);
        result.status = LegacyNamesResult::Status::Unreadable;
        result.error = QStringLiteral("The names file \"%1\" of the earlier version could not be read: %2.")
                           .arg(isolatedText(QDir::toNativeSeparators(path)), reason);
        return result;
    }
    result.status = LegacyNamesResult::Status::Read;
    result.people = std::move(people);
    return result;
}
