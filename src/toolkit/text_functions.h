#pragma once
// The classic BASIC-style text helpers that the program's file formats and labels are written in terms of.
#include <QString>
#include <QStringView>
#include <QtGlobal>

class QFontMetricsF;

// Plain decimal text of an integer: no leading zeros, no plus sign.
QString Str(qint64 value);

// The leading decimal number of a text ("12.9abc" gives 12.9); 0 for a text that does not start with one.
// Leading blanks are skipped. Numbers too large for a double give +/- infinity.
double Val(const QString& text);

// Truncates toward zero, saturating at the 64-bit limits (NaN gives 0).
qint64 truncToInt(double value);

// Field n (counted from 1) of text split at separator; empty when there are fewer fields.
QString NthField(const QString& text, const QString& separator, qint64 n);

// The first / last count characters; all of the text when it is shorter, empty for count <= 0.
QString Left(const QString& text, qint64 count);
QString Right(const QString& text, qint64 count);
// From position start (counted from 1), count characters or the rest of the text when count < 0.
QString Mid(const QString& text, qint64 start, qint64 count = -1);

// A name as it may be kept: every tab and line break (CR LF is one) becomes a blank and every other control
// character is dropped, so that a name stays on its line of a names-list file and reads back as it was
// written. The embeddings, overrides and isolates go too: an unclosed one would turn the birth date printed
// after a name. The single marks (U+200E, U+200F, U+061C) stay, as they belong to Hebrew and Arabic written
// correctly.
QString plainCellText(const QString& text);

// The characters of a text as a person counts them: a surrogate pair is one character (a lone surrogate
// counts as one too).
qsizetype characterCount(QStringView text);

// The first count characters of a text, all of it when it is shorter: never cut inside a surrogate pair,
// whose half alone would be saved as "?".
QString leftCharacters(const QString& text, qsizetype count);

// The longest name in characters the program takes in, from a field, a names list or the address book: far
// beyond any real name, and short enough that the lists, the fields and the chart stay quick with it.
constexpr qsizetype maxNameLength = 1000;

// False for a text longer than a name may be. A character takes one or two UTF-16 units, so only a text
// between the two bounds needs counting.
inline bool fitsNameLength(QStringView text) {
    if (text.size() <= maxNameLength) return true;
    if (text.size() > 2 * maxNameLength) return false;
    return characterCount(text) <= maxNameLength;
}

// Outside text (a path, a name) as it is put among other words: one isolated run (FIRST STRONG ISOLATE ...
// POP DIRECTIONAL ISOLATE), so that direction controls inside it end with it and the words around it keep
// their order. The isolates inside it are left out, so that none can close the run early or outlive it, and
// each of its paragraphs is a run of its own, as a paragraph's end closes every run.
QString isolatedText(QStringView text);

// A full name (first name, a blank, last name, or what is left of it when cut short) as it is drawn with
// other text after it. One holding right-to-left letters or a direction mark becomes one isolated run (FIRST
// STRONG ISOLATE ... POP DIRECTIONAL ISOLATE): its words keep their order in the direction of its first
// strong letter, a Hebrew or Arabic name reading first name, then last name, from the right, and it cannot
// carry the birth date drawn after it into its own direction. Any other name is returned as it is. Only for
// drawing: the names kept stay as they were written.
QString isolatedName(const QString& fullName);

// A full name as it is drawn in room with metrics's font: as isolatedName gives it when it fits, else cut at
// its end in reading order with "…" (on the left of a right-to-left name). The "…" stands where the letters
// were cut even when they run against the name's direction, as a Latin last name in a Hebrew name does.
QString fittedName(const QString& fullName, const QFontMetricsF& metrics, qreal room);
