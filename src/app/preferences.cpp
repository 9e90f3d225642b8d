#include "app/preferences.h"

#include "app/app.h"
#include "toolkit/seams.h"
#include "toolkit/text_file.h"
#include "toolkit/text_functions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Which line (from 1) holds each group of values, and how many values it holds.
struct ValueLine {
    int line;
    int fields;
};
constexpr ValueLine valueLines[] = {{4, 3}, {6, 4}, {8, 4}, {10, 4}, {12, 4}, {14, 4}};

// The file is 15 short lines; anything much larger is not a preferences file.
constexpr TextFileBounds preferencesFileBounds{64 * 1024, 1000};

} // namespace

PreferenceValues defaultPreferences() {
    return {0, 0, 0, 128, 128, 128, 1, 255, 0, 0, 10, 0, 200, 0, 10, 0, 0, 255, 10, 60, 20, 880, 560};
}

PreferenceValues parsePreferences(const QStringList& lines) {
    PreferenceValues values{};
    std::size_t next = 0;
    for (const ValueLine& group : valueLines) {
        const QString line = group.line <= lines.size() ? lines[group.line - 1] : QString();
        for (int field = 1; field <= group.fields; ++field)
            values[next++] = truncToInt(Val(NthField(line, QStringLiteral("\t"), field)));
    }
    return values;
}

QStringList formatPreferences(const PreferenceValues& v) {
    auto join = [&](std::size_t first, int count) {
        QStringList fields;
        for (int i = 0; i < count; ++i)
            fields << Str(v[first + i]);
        return fields.join(u'\t');
    };
    return {
        QStringLiteral("# Orvanta's preferences version"),
        QStringLiteral("3.0"),
        QStringLiteral("# background RGB color values"),
        join(0, 3),
        QStringLiteral("# gridlines RGB color values"),
        join(3, 4),
        QStringLiteral("# physical biorhythm RGB color values and line thickness"),
        join(7, 4),
        QStringLiteral("# emotional biorhythm RGB color values and line thickness"),
        join(11, 4),
        QStringLiteral("# intellectual biorhythm RGB color values and line thickness"),
        join(15, 4),
        QStringLiteral("# Window's size and position"),
        join(19, 4),
        QStringLiteral("# EOF"),
    };
}

QString App::preferencesPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Orvanta 3.prefs"));
}

void App::setDefaults() {
    const PreferenceValues defaults = defaultPreferences();
    const auto fields = preferenceValues();
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = defaults[i];
}

void App::loadPrefs() {
    const QString path = preferencesPath();
    if (!QFileInfo::exists(path)) {
        setDefaults();
        return;
    }
    TextFileResult file = readTextFile(path, preferencesFileBounds);
    if (file.tooLarge) file.error = QStringLiteral("it is too large to be a preferences file");
    if (!file.ok) {
        setDefaults();
        seams().tell(nullptr,
                     QStringLiteral("The preferences file \"%1\" could not be read: %2.\n"
                                    "Orvanta starts with its default settings.")
                         .arg(isolatedText(QDir::toNativeSeparators(path)), withoutFinalStop(file.error)));
        return;
    }
    const PreferenceValues values = parsePreferences(file.lines);
    const auto fields = preferenceValues();
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = values[i];
}

void App::savePrefs() {
    PreferenceValues values{};
    const auto fields = preferenceValues();
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = *fields[i];
    const QString path = preferencesPath();
    // The preferences file's folder is the program's own: made when it is missing. Should that fail, the
    // writer names the folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!writeTextFile(path, formatPreferences(values), &error)) {
        seams().tell(nullptr,
                     QStringLiteral("The preferences file \"%1\" could not be written: %2.")
                         .arg(isolatedText(QDir::toNativeSeparators(path)), withoutFinalStop(error)));
    }
}
