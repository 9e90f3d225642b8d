#pragma once
// The preferences file: 15 lines of comments and tab-separated values, read by position.
#include <QStringList>
#include <array>

using PreferenceValues = std::array<qint64, 23>;

// The 23 values in file order, as the defaults.
PreferenceValues defaultPreferences();

// The values read from the file's lines by line and field position; a missing line or field gives 0.
PreferenceValues parsePreferences(const QStringList& lines);

// The file's 15 lines for the values.
QStringList formatPreferences(const PreferenceValues& values);
