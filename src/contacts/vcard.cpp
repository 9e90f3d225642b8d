#include "contacts/vcard.h"

#include "toolkit/text_file.h"
#include "toolkit/text_functions.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Bytes = std::string_view;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// keyword is upper-case ASCII.
bool is(Bytes text, Bytes keyword) {
    if (text.size() != keyword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != keyword[i]) return false;
    return true;
}

bool contains(Bytes text, Bytes keyword) {
    if (keyword.empty() || keyword.size() > text.size()) return false;
    for (size_t i = 0; i + keyword.size() <= text.size(); ++i)
        if (upper(text[i]) == keyword[0] && is(text.substr(i, keyword.size()), keyword)) return true;
    return false;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

Bytes trimmed(Bytes text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

Bytes unquoted(Bytes text) {
    text = trimmed(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// The property name of a line, without its group prefix ("item1.BDAY;VALUE=date:..." gives BDAY); empty when
// the line has none, or none yet (a name folded onto the next line).
Bytes propertyName(Bytes line, size_t* end = nullptr) {
    size_t nameEnd = 0;
    while (nameEnd < line.size() && line[nameEnd] != ';' && line[nameEnd] != ':')
        ++nameEnd;
    if (nameEnd == line.size()) nameEnd = Bytes::npos;
    if (end) *end = nameEnd;
    if (nameEnd == Bytes::npos || nameEnd == 0) return {};
    Bytes name = line.substr(0, nameEnd);
    const size_t dot = name.rfind('.');
    if (dot != Bytes::npos) name.remove_prefix(dot + 1);
    return name;
}

// Only these properties are read; the rest (photos above all) is passed over.
bool isRead(Bytes name) {
    return is(name, "N") || is(name, "FN") || is(name, "BDAY") || is(name, "BEGIN") || is(name, "END") ||
           is(name, "AGENT");
}

// Where the first CR or LF of text lies, npos when there is none. Most lines are short and are looked
// through eight bytes at a time; a longer one is looked through with memchr a stretch at a time, so that a
// text of CR line ends is not searched to its end for an LF at each of its lines.
size_t lineBreak(Bytes text) {
    constexpr size_t shortLine = 128;
    const size_t shortEnd = std::min(shortLine, text.size());
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // A byte of the word that is CR or LF sets the high bit of its byte in found, the first one exactly.
        constexpr quint64 ones = 0x0101010101010101;
        constexpr quint64 highs = ones * 0x80;
        for (; i + 8 <= shortEnd; i += 8) {
            quint64 word;
            std::memcpy(&word, text.data() + i, 8);
            const quint64 cr = word ^ (ones * '\r');
            const quint64 lf = word ^ (ones * '\n');
            const quint64 found = (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
            if (found != 0) return i + size_t(std::countr_zero(found) / 8);
        }
    }
    for (; i < shortEnd; ++i)
        if (text[i] == '\n' || text[i] == '\r') return i;
    constexpr size_t stretch = 256;
    for (size_t at = shortEnd; at < text.size(); at += stretch) {
        const char* from = text.data() + at;
        const size_t size = std::min(stretch, text.size() - at);
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', size));
        if (const void* cr = std::memchr(from, '\r', lf ? size_t(lf - from) : size))
            return at + size_t(static_cast<const char*>(cr) - from);
        if (lf) return at + size_t(lf - from);
    }
    return Bytes::npos;
}

// How many line breaks text begins with, CRs and LFs alike: a run of them by the million is passed over
// eight bytes at a time.
size_t lineBreaks(Bytes text) {
    size_t i = 0;
    constexpr quint64 ones = 0x0101010101010101;
    constexpr quint64 lows = ones * 0x7f;
    constexpr quint64 highs = ones * 0x80;
    for (; i + 8 <= text.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, text.data() + i, 8);
        const quint64 cr = word ^ (ones * '\r');
        const quint64 lf = word ^ (ones * '\n');
        // The high bit of each byte that is not CR, and of each that is not LF.
        const quint64 notCr = (((cr & lows) + lows) | cr) & highs;
        const quint64 notLf = (((lf & lows) + lows) | lf) & highs;
        if ((notCr & notLf) != 0) break;
    }
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r'))
        ++i;
    return i;
}

// Splits the text, handed over in pieces, into logical lines: folded lines (a line break followed by a blank
// or tab) are joined, and so are quoted-printable values whose lines end in a soft break ("="). Whether a
// line goes on is told by the bytes after its break, so the last few bytes of a piece may be held back
// until the next one comes.
class LineReader {
public:
    // Far more than a name or a date takes as written. A longer logical line is kept only this far (cut()
    // tells), so that a line of megabytes is not copied whole.
    static constexpr size_t longestKept = 256 * 1024;
    // A first line this long is looked at before more of it is copied: it may be a photo's.
    static constexpr size_t judgedFrom = 4096;

    enum class Result { Line, More, End, Spent };

    // Reads no more than lines physical lines (empty ones aside), counting them down.
    explicit LineReader(qint64& lines) : linesLeft(lines) {}

    // Reads on from the front of input, moving it past what was used, to the end of the next non-empty
    // logical line. Line: line() and cut() tell it until the next call. More: input is used up before that.
    // End: the text ended (last: input is its last piece). Spent: the lines to read were spent with text
    // left. A folded line of a property that is not read is passed over as it comes, not copied.
    Result next(Bytes& input, bool last) {
        while (!held.empty()) {
            // What was held back is read first, with as much of input as tells how it goes on.
            const size_t taken = std::min(input.size(), lookahead);
            held.append(input.substr(0, taken));
            input.remove_prefix(taken);
            Bytes rest = held;
            const Result result = step(rest, last && input.empty());
            held.erase(0, held.size() - rest.size());
            if (result != Result::More || input.empty()) return result;
        }
        const Result result = step(input, last);
        if (result == Result::More) {
            held.assign(input);
            input = {};
        }
        return result;
    }

    Bytes line() const { return kept; }

    // Whether the last line given was longer than is kept.
    bool cut() const { return cut_; }

private:
    // The bytes after a line break that tell whether its line goes on: a fold's blank, or the mark that
    // begins or ends a card, which a soft break must not swallow.
    static constexpr size_t lookahead = 16;

    // Before the text's first byte, between logical lines, in a physical line, in the run of CRs that ended
    // one, after one's line break.
    enum class Place { Start, Between, InLine, CrRun, AfterLine };
    // The physical line being read: the first of a logical line, one joined to it, or one passed over.
    enum class Mode { First, Join, Skip };

    Result step(Bytes& in, bool last) {
        for (;;) {
            switch (place) {
            case Place::Start:
                // A byte order mark is no part of the first line.
                if (!have(in, last, 3)) return Result::More;
                if (in.substr(0, 3) == "\xEF\xBB\xBF") in.remove_prefix(3);
                place = Place::Between;
                break;
            case Place::Between: {
                // Empty lines hold nothing: a run of line breaks is passed over at once.
                crsAhead = 0;
                in.remove_prefix(lineBreaks(in));
                if (in.empty()) return last ? Result::End : Result::More;
                if (linesLeft <= 0) return Result::Spent;
                startLine(Mode::First);
                break;
            }
            case Place::InLine: {
                if (crsAhead > 0) {
                    // A CR of a run without an LF after it ends an empty line.
                    --crsAhead;
                    place = Place::AfterLine;
                    break;
                }
                const size_t end = lineBreak(in);
                keep(in.substr(0, end));
                if (end == Bytes::npos) {
                    in = {};
                    if (!last) return Result::More;
                    place = Place::AfterLine;
                    break;
                }
                // A CR is most often one of CRLF, which needs no look at a run of CRs.
                const bool crlf = in[end] == '\r' && end + 1 < in.size() && in[end + 1] == '\n';
                place = in[end] == '\r' && !crlf ? Place::CrRun : Place::AfterLine;
                in.remove_prefix(end + (crlf ? 2 : 1));
                crRun = 0;
                break;
            }
            case Place::CrRun: {
                // Lines end in LF, CRLF or CR (old Macs), each line for itself, since files are pasted
                // together from several writers. Some exports end their lines in CR CR LF: a run of CRs
                // before an LF is one break; without an LF, each CR is one.
                size_t crs = 0;
                while (crs < in.size() && in[crs] == '\r')
                    ++crs;
                in.remove_prefix(crs);
                crRun += crs;
                if (in.empty() && !last) return Result::More;
                if (!in.empty() && in[0] == '\n')
                    in.remove_prefix(1);
                else
                    crsAhead = crRun;
                place = Place::AfterLine;
                break;
            }
            case Place::AfterLine:
                if (mode == Mode::Skip) passOverFolds(in);
                if (!have(in, last, lookahead)) return Result::More;
                if (const std::optional<Result> result = afterLine(in)) return *result;
                break;
            }
        }
    }

    // What follows a physical line: the end of the logical line, or the next physical line of it.
    std::optional<Result> afterLine(Bytes& in) {
        const bool more = crsAhead > 0 || !in.empty();
        const bool fold = crsAhead == 0 && !in.empty() && (in[0] == ' ' || in[0] == '\t');
        if (mode == Mode::First) {
            qp = isQuotedPrintable(kept);
            if (!fold && !(qp && lastByte == '=' && more && !atCardMark(in))) return lineEnds();
            const Bytes name = propertyName(kept);
            mode = !qp && !name.empty() && !isRead(name) ? Mode::Skip : Mode::Join;
        }
        if (mode == Mode::Skip) {
            if (!fold) return lineEnds();
            if (linesLeft <= 0) return Result::Spent;
            startLine(Mode::Skip);
        } else if (qp && !kept.empty() && kept.back() == '=' && more && !atCardMark(in)) {
            if (linesLeft <= 0) return Result::Spent;
            kept.pop_back();
            startLine(Mode::Join);
        } else if (fold) {
            if (linesLeft <= 0) return Result::Spent;
            startLine(Mode::Join);
            in.remove_prefix(1);
        } else {
            return lineEnds();
        }
        return std::nullopt;
    }

    // The folded lines of a property that is not read (a photo's), passed over at once while each lies whole
    // in the piece. Whether a line is folded is told by its first byte; the rest goes the long way.
    void passOverFolds(Bytes& in) {
        while (crsAhead == 0 && linesLeft > 0 && !in.empty() && (in[0] == ' ' || in[0] == '\t')) {
            const size_t end = lineBreak(in);
            if (end == Bytes::npos) return;
            if (in[end] == '\n') {
                in.remove_prefix(end + 1);
            } else if (end + 1 < in.size() && in[end + 1] == '\n') {
                in.remove_prefix(end + 2);
            } else {
                return;
            }
            --linesLeft;
        }
    }

    Result lineEnds() {
        place = Place::Between;
        return Result::Line;
    }

    void startLine(Mode lineMode) {
        --linesLeft;
        mode = lineMode;
        place = Place::InLine;
        lastByte = 0;
        if (lineMode == Mode::First) {
            kept.clear();
            cut_ = false;
            copying = true;
            searchedTo = 0;
        }
    }

    // Keeps the next bytes of the physical line being read, as far as they can be of use.
    void keep(Bytes piece) {
        if (piece.empty()) return;
        lastByte = piece.back();
        if (mode == Mode::Skip || !copying) return;
        const size_t room = longestKept - std::min(longestKept, kept.size());
        if (piece.size() > room) cut_ = true;
        kept.append(piece.substr(0, room));
        // The rest of a long first line whose property is not read is of no use (an unfolded photo's above
        // all): once its colon is there, its name and whether it is quoted-printable are known.
        if (mode != Mode::First || kept.size() < judgedFrom || searchedTo == Bytes::npos) return;
        const size_t colon = kept.find(':', searchedTo);
        searchedTo = kept.size();
        if (colon == Bytes::npos) return;
        searchedTo = Bytes::npos;
        const Bytes name = propertyName(kept);
        if (!isQuotedPrintable(kept) && !name.empty() && !isRead(name)) copying = false;
    }

    // Whether at least n bytes follow, or all that do: the CRs of a run without an LF are counted, not held.
    bool have(Bytes in, bool last, size_t n) const { return last || crsAhead + in.size() >= n; }

    // A value that ends in "=" without a soft break must not swallow the line that ends or begins a card.
    bool atCardMark(Bytes in) const {
        // Most lines are told apart by their first character.
        if (crsAhead == 0 && !in.empty() && !isBlank(in[0]) && upper(in[0]) != 'B' && upper(in[0]) != 'E')
            return false;
        // The CRs of a run without an LF come first.
        char bytes[lookahead];
        const size_t crs = std::min(crsAhead, lookahead);
        const size_t taken = std::min(lookahead - crs, in.size());
        if (crs > 0) {
            std::fill_n(bytes, crs, '\r');
            std::copy_n(in.data(), taken, bytes + crs);
        }
        const Bytes rest = crs > 0 ? Bytes(bytes, crs + taken) : in.substr(0, taken);
        size_t first = 0;
        while (first < rest.size() && isBlank(rest[first]))
            ++first;
        if (first == rest.size() || (upper(rest[first]) != 'B' && upper(rest[first]) != 'E')) return false;
        const size_t colon = rest.find(':');
        if (colon == Bytes::npos) return false;
        const Bytes name = trimmed(rest.substr(0, colon));
        if (!is(name, "BEGIN") && !is(name, "END")) return false;
        Bytes value = rest.substr(colon + 1);
        return value.size() >= 5 && is(value.substr(0, 5), "VCARD");
    }

    static bool isQuotedPrintable(Bytes line) {
        const size_t colon = line.find(':');
        return colon != Bytes::npos && contains(line.substr(0, colon), "QUOTED-PRINTABLE");
    }

    qint64& linesLeft;
    Place place = Place::Start;
    Mode mode = Mode::First;
    std::string held; // the end of a piece, held back until what follows it tells how it goes on
    std::string kept; // the logical line as far as it is kept
    bool cut_ = false;
    bool copying = true;   // whether the rest of the first physical line may be of use
    size_t searchedTo = 0; // how far the first line was looked through for its colon; npos once found
    bool qp = false;       // the logical line is quoted-printable
    char lastByte = 0;     // of the physical line read last
    size_t crRun = 0;      // CRs after the first of the run that ended the last line
    size_t crsAhead = 0;   // the next bytes are so many CRs, without an LF after them
};

enum class Encoding { Plain, QuotedPrintable, Base64 };

struct Property {
    Bytes name; // without its group prefix
    Bytes params;
    Bytes value;
};

// The property name of a logical line; false when there is none.
bool splitName(Bytes line, Property& property, size_t& end) {
    property.name = propertyName(line, &end);
    return !property.name.empty();
}

// Parameters and value; the value starts after the first colon outside double quotes.
void splitRest(Bytes line, size_t nameEnd, Property& property) {
    property.params = {};
    if (line[nameEnd] == ':') {
        property.value = line.substr(nameEnd + 1);
        return;
    }
    bool quoted = false;
    size_t colon = Bytes::npos;
    for (size_t i = nameEnd + 1; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == Bytes::npos) colon = line.find(':', nameEnd); // an unbalanced quote
    if (colon == Bytes::npos) colon = line.size();
    property.params = line.substr(nameEnd + 1, colon - nameEnd - 1);
    property.value = colon < line.size() ? line.substr(colon + 1) : Bytes();
}

struct Params {
    Encoding encoding = Encoding::Plain;
    Bytes charset;
    Bytes omittedYear; // Apple's placeholder year for a birthday without one
};

Params parseParams(Bytes text) {
    Params params;
    while (!text.empty()) {
        bool quoted = false;
        size_t end = 0;
        for (; end < text.size(); ++end) {
            if (text[end] == '"')
                quoted = !quoted;
            else if (text[end] == ';' && !quoted)
                break;
        }
        const Bytes param = trimmed(text.substr(0, end));
        text.remove_prefix(end < text.size() ? end + 1 : end);

        const size_t equals = param.find('=');
        const Bytes key = equals == Bytes::npos ? Bytes() : trimmed(param.substr(0, equals));
        const Bytes value = unquoted(equals == Bytes::npos ? param : param.substr(equals + 1));
        if (key.empty() || is(key, "ENCODING")) {
            // vCard 2.1 also writes the encoding without its key.
            if (is(value, "QUOTED-PRINTABLE"))
                params.encoding = Encoding::QuotedPrintable;
            else if (is(value, "B") || is(value, "BASE64"))
                params.encoding = Encoding::Base64;
        } else if (is(key, "CHARSET")) {
            params.charset = value;
        } else if (is(key, "X-APPLE-OMIT-YEAR")) {
            params.omittedYear = value;
        }
    }
    return params;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = upper(c);
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(Bytes text) {
    QByteArray bytes(qsizetype(text.size()), Qt::Uninitialized);
    char* out = bytes.data();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            *out++ = text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            *out++ = char(high * 16 + low);
            i += 2;
        } else if (i + 1 < text.size()) {
            *out++ = '='; // not an escape: keep it as it stands
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

// vCard 3.0 and 4.0 are UTF-8; older writers put their own code page without saying so.
bool isUtf8OrUnnamed(Bytes charset) {
    return charset.empty() || is(charset, "UTF-8") || is(charset, "UTF8");
}

// UTF-8 when all of bytes is, Latin-1 otherwise, as decodeText reads them; of a long value only as far as
// more than most UTF-16 units. Judging the whole takes no memory; decoding it whole would take two strings of
// twice its size for every line.
QString utf8OrLatin1(QByteArrayView bytes, qsizetype most) {
    if (!bytes.isValidUtf8()) return QString::fromLatin1(bytes.first(std::min(bytes.size(), most + 1)));
    // A UTF-16 unit takes at most three bytes, and decodeText drops up to two byte order marks. The cut goes
    // back to where a character begins.
    qsizetype end = std::min(bytes.size(), 3 * (most + 4));
    while (end < bytes.size() && (uchar(bytes[end]) & 0xC0) == 0x80)
        --end;
    return decodeText(QByteArray::fromRawData(bytes.data(), end));
}

class Decoder {
public:
    // The text of bytes; of a long value only as far as more than most UTF-16 units: a name is judged longer
    // than a name can be by that much alone, and some charsets decode slowly.
    QString decode(QByteArrayView bytes, Bytes charset, qsizetype most) {
        if (isUtf8OrUnnamed(charset)) return utf8OrLatin1(bytes, most);
        // Making a decoder takes far longer than decoding a name, and a file keeps to one charset.
        const QByteArray name(charset.data(), qsizetype(charset.size()));
        if (name != name_) {
            name_ = name;
            decoder_ = QStringDecoder(name.constData());
        }
        if (!decoder_.isValid()) return utf8OrLatin1(bytes, most);
        // A piece may end inside a character, which the decoder keeps for the next piece: nothing of the
        // last value may be left in it.
        decoder_.resetState();
        constexpr qsizetype piece = 4096;
        QString text;
        for (qsizetype at = 0; at < bytes.size() && text.size() <= most; at += piece)
            text += decoder_.decode(bytes.sliced(at, std::min(piece, bytes.size() - at)));
        return text;
    }

private:
    QByteArray name_; // of the charset named last
    QStringDecoder decoder_;
};

// The value as text, before backslash escapes are resolved; a long one at least as far as more than most
// UTF-16 units.
QString decodeValue(const Property& property, const Params& params, Decoder& decoder, qsizetype most) {
    switch (params.encoding) {
    case Encoding::QuotedPrintable:
        return decoder.decode(decodeQuotedPrintable(property.value), params.charset, most);
    case Encoding::Base64:
        return decoder.decode(
            QByteArray::fromBase64(QByteArray(property.value.data(), qsizetype(property.value.size()))),
            params.charset, most);
    case Encoding::Plain:
        break;
    }
    return decoder.decode(QByteArrayView(property.value.data(), qsizetype(property.value.size())),
                          params.charset, most);
}

QString unescape(QStringView text) {
    if (!text.contains(u'\\')) return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const QChar next = text[++i];
        result += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    }
    return result;
}

// The first two components, split at semicolons that are not escaped.
std::array<QStringView, 2> firstComponents(QStringView text) {
    std::array<QStringView, 2> parts;
    qsizetype start = 0;
    size_t found = 0;
    for (qsizetype i = 0; i < text.size() && found < parts.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == u';') {
            parts[found++] = text.mid(start, i - start);
            start = i + 1;
        }
    }
    if (found < parts.size()) parts[found] = text.mid(start);
    return parts;
}

// No control character enters a name: it would make a names list that cannot be read back.
QString cleanName(QStringView text) {
    return plainCellText(unescape(text)).simplified();
}

struct FullName {
    QStringView first;
    QStringView last;
};

// "Frank Dawson" and "Dawson, Frank": the last word, or the part before the comma, is the last name.
FullName splitFullName(QStringView fullName) {
    const qsizetype comma = fullName.indexOf(u',');
    if (comma > 0 && fullName.count(u',') == 1 && !fullName.left(comma).contains(u' '))
        return {fullName.mid(comma + 1).trimmed(), fullName.left(comma).trimmed()};
    const qsizetype blank = fullName.lastIndexOf(u' ');
    if (blank < 0) return {fullName, {}};
    return {fullName.left(blank), fullName.mid(blank + 1)};
}

bool fitsNameLength(const FullName& name) {
    return fitsNameLength(name.first) && fitsNameLength(name.last);
}

// A number of minDigits to maxDigits decimal digits at i; -1 when there is none.
int readNumber(QStringView text, qsizetype& i, int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (digits < maxDigits && i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - '0');
        ++digits;
        ++i;
    }
    return digits >= minDigits ? value : -1;
}

// 19800322, 1980-03-22, 1980-3-22, each optionally followed by a time, which is ignored: the day as
// written is the birthday. Dates without a year, partial dates and free text give no date.
QDate birthdayFrom(QStringView text, Bytes omittedYear) {
    text = text.trimmed();
    qsizetype i = 0;
    const int year = readNumber(text, i, 4, 4);
    int month = -1;
    int day = -1;
    if (year < 0) return {};
    if (i < text.size() && text[i] == u'-') {
        ++i;
        month = readNumber(text, i, 1, 2);
        if (i >= text.size() || text[i] != u'-') return {};
        ++i;
        day = readNumber(text, i, 1, 2);
    } else {
        month = readNumber(text, i, 2, 2);
        day = readNumber(text, i, 2, 2);
    }
    if (month < 0 || day < 0) return {};
    if (i < text.size() && text[i] != u'T' && text[i] != u't' && text[i] != u' ') return {};
    // Apple stores a birthday without a year in the year 1604.
    const QByteArray omitted(omittedYear.data(), qsizetype(omittedYear.size()));
    if (year == 1604 || (!omitted.isEmpty() && omitted.toInt() == year)) return {};
    return QDate(year, month, day);
}

// A card holds one name, one full name and one birthday; writers that repeat them repeat them a few times at
// most. Past that they are passed over, so that no card makes the reading decode without end.
constexpr int looksAtEach = 3;

struct Card {
    bool hasName = false;
    bool damaged = false;      // a first or last name longer than any real one
    bool longFullName = false; // FN too long to be read, which matters only without N
    QString first;
    QString last;
    QString fullName;
    QDate birthday;
    int nameLooks = 0;
    int fullNameLooks = 0;
    int birthdayLooks = 0;

    std::optional<Contact> contact() const {
        if (damaged || (!hasName && longFullName)) return std::nullopt;
        Contact c;
        if (hasName) {
            c.firstName = first;
            c.lastName = last;
        } else {
            const FullName name = splitFullName(fullName);
            if (!fitsNameLength(name)) return std::nullopt;
            c.firstName = name.first.toString();
            c.lastName = name.last.toString();
        }
        c.birthday = birthday;
        return c;
    }
};

// Far more than a name takes as written, in any charset and encoding. A longer line is judged by its size
// alone, not decoded.
constexpr size_t maxNameLineBytes = 64 * 1024;
// And far more than a date with its time takes.
constexpr size_t maxDateBytes = 1024;
// Two names of the longest and two characters between or after them, in UTF-16 units when every character
// is a surrogate pair.
constexpr qsizetype longestNames = 2 * (2 * maxNameLength + 2);

// cut: the line was longer than the reader keeps, so longer than a name's too.
void readProperty(Bytes line, const Property& property, bool cut, Card& card, Decoder& decoder) {
    const bool overlong = cut || line.size() > maxNameLineBytes;
    if (is(property.name, "N")) {
        if (card.hasName || ++card.nameLooks > looksAtEach) return;
        if (overlong) {
            card.damaged = true;
            return;
        }
        // Two names of the longest and the semicolons after them lie within longestNames of the text.
        const QString text = decodeValue(property, parseParams(property.params), decoder, longestNames);
        const auto [family, given] = firstComponents(text);
        // Judged as written, before the clean-up, which would take long on a name of millions of
        // characters and can only make it shorter.
        if (!fitsNameLength(family) || !fitsNameLength(given)) {
            card.damaged = true;
            return;
        }
        card.last = cleanName(family);
        card.first = cleanName(given);
        card.hasName = !card.first.isEmpty() || !card.last.isEmpty();
    } else if (is(property.name, "FN")) {
        if (!card.fullName.isEmpty() || card.longFullName || ++card.fullNameLooks > looksAtEach) return;
        const Params params = parseParams(property.params);
        // Judged as written, as N is: two names of the longest and what lies between them at most. In a
        // plain value a character takes at most four bytes, so a longer one is judged by its size.
        if (overlong || (params.encoding == Encoding::Plain && isUtf8OrUnnamed(params.charset) &&
                         property.value.size() > size_t(2 * longestNames))) {
            card.longFullName = true;
            return;
        }
        const QString text = decodeValue(property, params, decoder, longestNames);
        if (text.size() > longestNames || !fitsNameLength(splitFullName(text))) {
            card.longFullName = true;
            return;
        }
        card.fullName = cleanName(text);
    } else if (is(property.name, "BDAY")) {
        if (cut || card.birthday.isValid() || property.value.size() > maxDateBytes ||
            ++card.birthdayLooks > looksAtEach)
            return;
        const Params params = parseParams(property.params);
        card.birthday =
            birthdayFrom(unescape(decodeValue(property, params, decoder, maxDateBytes)), params.omittedYear);
    }
}

bool isCardMark(const Property& property) {
    return is(trimmed(property.value), "VCARD");
}

} // namespace

struct AddressBook::VCardReader::State {
    State(std::function<bool(std::optional<Contact>&&)>&& take, qint64& lines)
        : take(std::move(take)), reader(lines) {}

    // Reads the logical lines of input; false once the reading has stopped.
    bool read(Bytes input, bool last) {
        while (!stopped) {
            switch (reader.next(input, last)) {
            case LineReader::Result::Line:
                stopped = !readLine(reader.line(), reader.cut());
                break;
            case LineReader::Result::More:
            case LineReader::Result::End:
                return true;
            case LineReader::Result::Spent:
                stopped = true;
                break;
            }
        }
        return false;
    }

    // False when take stops the reading.
    bool readLine(Bytes line, bool cut) {
        if (!splitName(line, property, nameEnd)) return true;
        const bool agentBefore = afterEmptyAgent;
        afterEmptyAgent = false;
        if (is(property.name, "BEGIN")) {
            splitRest(line, nameEnd, property);
            if (!isCardMark(property)) return true;
            if (inCard && agentBefore) {
                ++embedded;
                return true;
            }
            // A card that never ended is kept when the next one begins: its lines are whole.
            if (inCard && embedded == 0 && !take(card.contact())) return false;
            card = Card();
            inCard = true;
            embedded = 0;
        } else if (is(property.name, "END")) {
            splitRest(line, nameEnd, property);
            if (!isCardMark(property) || !inCard) return true;
            if (embedded > 0) {
                --embedded;
                return true;
            }
            inCard = false;
            return take(card.contact());
        } else if (inCard && is(property.name, "AGENT")) {
            // An agent's card may hold an agent's card of its own, at any depth.
            splitRest(line, nameEnd, property);
            afterEmptyAgent = trimmed(property.value).empty();
        } else if (inCard && embedded == 0 && !card.damaged) {
            if (is(property.name, "N") || is(property.name, "FN") || is(property.name, "BDAY")) {
                splitRest(line, nameEnd, property);
                readProperty(line, property, cut, card, decoder);
            }
        }
        return true;
    }

    std::function<bool(std::optional<Contact>&&)> take;
    LineReader reader;
    Decoder decoder;
    Card card;
    bool inCard = false;
    int embedded = 0;             // depth of vCard 2.1 AGENT cards inside the current card
    bool afterEmptyAgent = false; // an AGENT whose card follows on the next lines
    bool stopped = false;
    Property property;
    size_t nameEnd = 0;
};

AddressBook::VCardReader::VCardReader(std::function<bool(std::optional<Contact>&&)> take, qint64& lines)
    : state_(std::make_unique<State>(std::move(take), lines)) {}

AddressBook::VCardReader::~VCardReader() = default;

bool AddressBook::VCardReader::read(QByteArrayView piece) {
    return state_->read(Bytes(piece.data(), size_t(piece.size())), false);
}

// A card cut off by the end of the text is left out: its last line may be cut too.
bool AddressBook::VCardReader::finish() {
    return state_->read({}, true);
}

bool AddressBook::parseVCards(QByteArrayView bytes, const std::function<bool(std::optional<Contact>&&)>& take,
                              qint64& lines) {
    VCardReader reader(take, lines);
    return reader.read(bytes) && reader.finish();
}

QList<Contact> AddressBook::parseVCards(const QByteArray& bytes, qsizetype maxContacts) {
    QList<Contact> contacts;
    if (maxContacts <= 0) return contacts;
    qint64 lines = std::numeric_limits<qint64>::max();
    parseVCards(
        bytes,
        [&contacts, maxContacts](std::optional<Contact>&& contact) {
            if (contact) contacts.append(std::move(*contact));
            return contacts.size() < maxContacts;
        },
        lines);
    return contacts;
}
