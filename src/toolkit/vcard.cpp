#include "toolkit/vcard.h"

#include "toolkit/text_file.h"
#include "toolkit/text_functions.h"

#include <QStringConverter>
#include <QStringDecoder>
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
    if (keyword.size() > text.size()) return false;
    for (size_t i = 0; i + keyword.size() <= text.size(); ++i)
        if (is(text.substr(i, keyword.size()), keyword)) return true;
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

// Splits the text into logical lines: folded lines (a line break followed by a blank or tab) are joined,
// and so are quoted-printable values whose lines end in a soft break ("=").
class LineReader {
public:
    explicit LineReader(Bytes data) : data(data) {}

    // The next non-empty logical line; the view stays valid until the next call.
    bool next(Bytes& line) {
        while (pos < data.size()) {
            const Bytes first = physicalLine();
            if (first.empty()) continue;
            const bool qp = isQuotedPrintable(first);
            if (!atFold() && !(qp && first.back() == '=' && pos < data.size() && !atCardMark())) {
                line = first;
                return true;
            }
            joined.assign(first);
            for (;;) {
                if (qp && !joined.empty() && joined.back() == '=' && pos < data.size() && !atCardMark()) {
                    joined.pop_back();
                    joined.append(physicalLine());
                } else if (atFold()) {
                    joined.append(physicalLine().substr(1));
                } else {
                    break;
                }
            }
            line = joined;
            return true;
        }
        return false;
    }

private:
    // Lines end in LF, CRLF or CR (old Macs), each line for itself, since files are pasted together from
    // several writers. Some exports end their lines in CR CR LF: a run of CRs before an LF is one break.
    Bytes physicalLine() {
        size_t end = pos;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        const Bytes line = data.substr(pos, end - pos);
        pos = end;
        if (pos < data.size() && data[pos] == '\r') {
            // A run without an LF after it is one break per CR; its end is looked up once, not at each CR.
            if (pos >= crRunEnd) {
                crRunEnd = data.find_first_not_of('\r', pos);
                if (crRunEnd == Bytes::npos) crRunEnd = data.size();
            }
            if (crRunEnd < data.size() && data[crRunEnd] == '\n') pos = crRunEnd;
        }
        if (pos < data.size()) ++pos;
        return line;
    }

    bool atFold() const { return pos < data.size() && (data[pos] == ' ' || data[pos] == '\t'); }

    // A value that ends in "=" without a soft break must not swallow the line that ends or begins a card.
    bool atCardMark() const {
        const Bytes rest = data.substr(pos, 16);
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

    Bytes data;
    size_t pos = 0;
    size_t crRunEnd = 0; // where the run of CRs last looked at ends
    std::string joined;
};

enum class Encoding { Plain, QuotedPrintable, Base64 };

struct Property {
    Bytes name; // without its group prefix
    Bytes params;
    Bytes value;
};

// The property name of a logical line ("item1.BDAY;VALUE=date:..." gives BDAY); false when there is none.
bool splitName(Bytes line, Property& property, size_t& end) {
    end = line.find_first_of(";:");
    if (end == Bytes::npos || end == 0) return false;
    Bytes name = line.substr(0, end);
    const size_t dot = name.rfind('.');
    if (dot != Bytes::npos) name.remove_prefix(dot + 1);
    property.name = name;
    return true;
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
    QByteArray bytes;
    bytes.reserve(qsizetype(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            bytes += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            bytes += char(high * 16 + low);
            i += 2;
        } else if (i + 1 < text.size()) {
            bytes += '='; // not an escape: keep it as it stands
        }
    }
    return bytes;
}

QString decodeCharset(const QByteArray& bytes, Bytes charset) {
    if (!charset.empty() && !is(charset, "UTF-8") && !is(charset, "UTF8")) {
        const QByteArray name(charset.data(), qsizetype(charset.size()));
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    // vCard 3.0 and 4.0 are UTF-8; older writers put their own code page without saying so.
    return decodeText(bytes);
}

// The value as text, before backslash escapes are resolved.
QString decodeValue(const Property& property, const Params& params) {
    switch (params.encoding) {
    case Encoding::QuotedPrintable:
        return decodeCharset(decodeQuotedPrintable(property.value), params.charset);
    case Encoding::Base64:
        return decodeCharset(
            QByteArray::fromBase64(QByteArray(property.value.data(), qsizetype(property.value.size()))),
            params.charset);
    case Encoding::Plain:
        break;
    }
    return decodeCharset(QByteArray(property.value.data(), qsizetype(property.value.size())), params.charset);
}

QString unescape(QStringView text) {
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

// Components split at semicolons that are not escaped.
QList<QStringView> components(QStringView text) {
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u';') {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.mid(start));
    return parts;
}

// No control character enters a name: it would make a names list that cannot be read back.
QString cleanName(QStringView text) {
    return plainCellText(unescape(text)).simplified();
}

// "Frank Dawson" and "Dawson, Frank": the last word, or the part before the comma, is the last name.
void splitFullName(const QString& fullName, QString& first, QString& last) {
    const qsizetype comma = fullName.indexOf(u',');
    if (comma > 0 && fullName.count(u',') == 1 && !fullName.left(comma).contains(u' ')) {
        last = fullName.left(comma).trimmed();
        first = fullName.mid(comma + 1).trimmed();
        return;
    }
    const qsizetype blank = fullName.lastIndexOf(u' ');
    first = blank < 0 ? fullName : fullName.left(blank);
    last = blank < 0 ? QString() : fullName.mid(blank + 1);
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

struct Card {
    bool hasName = false;
    bool damaged = false;      // a first or last name longer than any real one
    bool longFullName = false; // FN too long to be read, which matters only without N
    QString first;
    QString last;
    QString fullName;
    QDate birthday;

    std::optional<Contact> contact() const {
        if (damaged || (!hasName && longFullName)) return std::nullopt;
        Contact c;
        if (hasName) {
            c.firstName = first;
            c.lastName = last;
        } else {
            splitFullName(fullName, c.firstName, c.lastName);
            if (!fitsNameLength(c.firstName) || !fitsNameLength(c.lastName)) return std::nullopt;
        }
        c.birthday = birthday;
        return c;
    }
};

// Far more than a name or a date takes as written, in any charset and encoding. A longer value is judged by
// its size alone: decoded, one of the file's 32 MB would take twice that again.
constexpr size_t maxNameOrDateBytes = 64 * 1024;

void readProperty(const Property& property, Card& card) {
    const bool overlong = property.value.size() > maxNameOrDateBytes;
    if (is(property.name, "N")) {
        if (card.hasName) return;
        if (overlong) {
            card.damaged = true;
            return;
        }
        const QString text = decodeValue(property, parseParams(property.params));
        const QList<QStringView> parts = components(text);
        // Judged as written, before the clean-up, which would take long on a name of millions of
        // characters and can only make it shorter.
        if (!fitsNameLength(parts.value(0)) || !fitsNameLength(parts.value(1))) {
            card.damaged = true;
            return;
        }
        card.last = cleanName(parts.value(0));
        card.first = cleanName(parts.value(1));
        card.hasName = !card.first.isEmpty() || !card.last.isEmpty();
    } else if (is(property.name, "FN")) {
        if (!card.fullName.isEmpty() || card.longFullName) return;
        if (overlong) {
            card.longFullName = true;
            return;
        }
        card.fullName = cleanName(decodeValue(property, parseParams(property.params)));
    } else if (is(property.name, "BDAY")) {
        if (card.birthday.isValid() || overlong) return;
        const Params params = parseParams(property.params);
        card.birthday = birthdayFrom(unescape(decodeValue(property, params)), params.omittedYear);
    }
}

bool isCardMark(const Property& property) {
    return is(trimmed(property.value), "VCARD");
}

// A damaged card is left out.
void append(QList<Contact>& contacts, const Card& card) {
    if (const std::optional<Contact> contact = card.contact()) contacts.append(*contact);
}

} // namespace

QList<Contact> AddressBook::parseVCards(const QByteArray& bytes, qsizetype maxContacts) {
    Bytes data(bytes.constData(), size_t(bytes.size()));
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);

    QList<Contact> contacts;
    LineReader reader(data);
    Card card;
    bool inCard = false;
    int embedded = 0;             // depth of vCard 2.1 AGENT cards inside the current card
    bool afterEmptyAgent = false; // an AGENT whose card follows on the next lines
    Bytes line;
    Property property;
    size_t nameEnd = 0;
    while (contacts.size() < maxContacts && reader.next(line)) {
        if (!splitName(line, property, nameEnd)) continue;
        const bool agentBefore = afterEmptyAgent;
        afterEmptyAgent = false;
        if (is(property.name, "BEGIN")) {
            splitRest(line, nameEnd, property);
            if (!isCardMark(property)) continue;
            if (inCard && agentBefore) {
                ++embedded;
                continue;
            }
            // A card that never ended is kept when the next one begins: its lines are whole.
            if (inCard && embedded == 0) append(contacts, card);
            card = Card();
            inCard = true;
            embedded = 0;
        } else if (is(property.name, "END")) {
            splitRest(line, nameEnd, property);
            if (!isCardMark(property) || !inCard) continue;
            if (embedded > 0) {
                --embedded;
                continue;
            }
            append(contacts, card);
            inCard = false;
        } else if (inCard && is(property.name, "AGENT")) {
            // An agent's card may hold an agent's card of its own, at any depth.
            splitRest(line, nameEnd, property);
            afterEmptyAgent = trimmed(property.value).empty();
        } else if (inCard && embedded == 0 && !card.damaged) {
            // Only these are worth a closer look; photos and the like are passed over.
            if (is(property.name, "N") || is(property.name, "FN") || is(property.name, "BDAY")) {
                splitRest(line, nameEnd, property);
                readProperty(property, card);
            }
        }
    }
    // A card cut off by the end of the file is left out: its last line may be cut too.
    return contacts;
}
