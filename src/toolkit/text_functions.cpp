#include "toolkit/text_functions.h"

#include <QFontMetricsF>
#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

QString Str(qint64 value) {
    return QString::number(value);
}

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype digitsStart = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    qsizetype intDigits = i - digitsStart;
    qsizetype fracDigits = 0;
    if (i < n && text[i] == u'.') {
        const qsizetype f = ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        fracDigits = i - f;
        if (fracDigits == 0) --i; // a lone "." is not part of the number
    }
    if (intDigits + fracDigits == 0) return 0.0;
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+')) ++j;
        const qsizetype expStart = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j > expStart) end = j;
    }
    const QByteArray number = text.mid(start, end - start).toLatin1();
    // strtod saturates to +/-HUGE_VAL on overflow and is locale-independent for the "C" locale Qt runs in.
    return std::strtod(number.constData(), nullptr);
}

qint64 truncToInt(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<qint64>::max();
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value); // the cast truncates toward zero
}

QString NthField(const QString& text, const QString& separator, qint64 n) {
    if (n < 1 || separator.isEmpty()) return {};
    qsizetype from = 0;
    for (qint64 field = 1; field < n; ++field) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0) return {};
        from = at + separator.size();
    }
    const qsizetype at = text.indexOf(separator, from);
    return at < 0 ? text.mid(from) : text.mid(from, at - from);
}

QString Left(const QString& text, qint64 count) {
    if (count <= 0) return {};
    return text.left(static_cast<qsizetype>(std::min<qint64>(count, text.size())));
}

QString Right(const QString& text, qint64 count) {
    if (count <= 0) return {};
    return text.right(static_cast<qsizetype>(std::min<qint64>(count, text.size())));
}

QString Mid(const QString& text, qint64 start, qint64 count) {
    if (start < 1) start = 1;
    if (start > text.size()) return {};
    const qsizetype from = static_cast<qsizetype>(start - 1);
    if (count < 0) return text.mid(from);
    return text.mid(from, static_cast<qsizetype>(std::min<qint64>(count, text.size() - from)));
}

namespace {
bool isLineBreakOrTab(char16_t c) {
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The embeddings, overrides and isolates: each changes the direction of all the text after it until it is
// closed. The single marks are letters of no width and are kept.
bool isDirectionControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control || isLineBreakOrTab(c.unicode()) ||
           isDirectionControl(c.unicode());
}
} // namespace

QString plainCellText(const QString& text) {
    if (std::none_of(text.begin(), text.end(), isControl)) return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreakOrTab(c.unicode())) {
            plain += u' ';
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i; // CR LF is one line break
        } else if (!isControl(c)) {
            plain += c;
        }
    }
    return plain;
}

qsizetype characterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) {
            --count;
            ++i; // this low surrogate cannot start another pair
        }
    }
    return count;
}

QString leftCharacters(const QString& text, qsizetype count) {
    if (count <= 0) return {};
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return end == text.size() ? text : text.left(end);
}

namespace {
// A character that can turn the text around it: right-to-left letters and numbers, and the marks.
bool turnsDirection(char32_t c) {
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
        return true;
    default:
        return c == 0x200E || c == 0x200F || c == 0x061C;
    }
}
} // namespace

QString isolatedText(QStringView text) {
    constexpr QChar open(0x2068), close(0x2069);
    QString isolated(open);
    isolated.reserve(text.size() + 2);
    for (const QChar c : text) {
        // The embeddings and overrides stay: the closing isolate ends them all.
        if (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) continue;
        if (c.direction() == QChar::DirB) {
            // Line breaks stand between the runs, side by side where they follow each other (CR LF stays one
            // break).
            if (isolated.endsWith(open))
                isolated.chop(1);
            else
                isolated += close;
            isolated += c;
            isolated += open;
            continue;
        }
        isolated += c;
    }
    return isolated + close;
}

QString isolatedName(const QString& fullName) {
    for (qsizetype i = 0; i < fullName.size(); ++i) {
        char32_t c = fullName[i].unicode();
        if (fullName[i].isHighSurrogate() && i + 1 < fullName.size() && fullName[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(fullName[i], fullName[i + 1]);
            ++i;
        }
        if (turnsDirection(c)) return isolatedText(fullName);
    }
    return fullName;
}

namespace {
// The direction a letter or a mark gives the text around it: DirL or DirR; DirON for any other character.
QChar::Direction strongDirection(uint c) {
    switch (QChar::direction(char32_t(c))) {
    case QChar::DirL:
        return QChar::DirL;
    case QChar::DirR:
    case QChar::DirAL:
        return QChar::DirR;
    default:
        return QChar::DirON;
    }
}
} // namespace

QString fittedName(const QString& fullName, const QFontMetricsF& metrics, qreal room) {
    QString name = metrics.elidedText(fullName, Qt::ElideRight, room);
    if (name != fullName) {
        // The "…" takes the direction of the letters on both sides of it, and where they differ, the name's
        // own: after Latin letters cut within a Hebrew name, it would be drawn at the Latin part's far end. A
        // mark of the cut letters' direction right after it keeps it with them. Any mark Qt keeps from the
        // part cut off comes after it.
        qsizetype end = name.size();
        while (end > 0 && name[end - 1].category() == QChar::Other_Format)
            --end;
        const QList<uint> kept = QStringView(name).left(end).toUcs4();
        const auto strong = [](uint c) { return strongDirection(c) != QChar::DirON; };
        const auto first = std::find_if(kept.begin(), kept.end(), strong);
        const auto last = std::find_if(kept.rbegin(), kept.rend(), strong);
        // A name of no strong letter runs left to right.
        const QChar::Direction own = first == kept.end() ? QChar::DirL : strongDirection(*first);
        if (last != kept.rend() && strongDirection(*last) != own)
            name.insert(end, QChar(strongDirection(*last) == QChar::DirL ? 0x200E : 0x200F));
    }
    return isolatedName(name);
}
