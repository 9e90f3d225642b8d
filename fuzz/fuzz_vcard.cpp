// The cards of one vCard file's bytes, read at once and in pieces: the pieces, their size taken from the
// first byte, must give the same cards, lines counted and end, also when the lines run out.
#include "fuzz_support.h"
#include "contacts/vcard.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

struct Reading {
    QList<std::optional<Contact>> cards;
    qint64 linesLeft;
    bool whole;

    bool operator==(const Reading& other) const {
        if (linesLeft != other.linesLeft || whole != other.whole || cards.size() != other.cards.size())
            return false;
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const std::optional<Contact>& a = cards[i];
            const std::optional<Contact>& b = other.cards[i];
            if (a.has_value() != b.has_value()) return false;
            if (a &&
                (a->firstName != b->firstName || a->lastName != b->lastName || a->birthday != b->birthday))
                return false;
        }
        return true;
    }
};

// piece 0: at once.
Reading read(QByteArrayView bytes, qsizetype piece, qint64 lines) {
    Reading reading{{}, lines, false};
    const auto take = [&reading](std::optional<Contact>&& contact) {
        reading.cards.append(std::move(contact));
        return true;
    };
    if (piece == 0) {
        reading.whole = AddressBook::parseVCards(bytes, take, reading.linesLeft);
        return reading;
    }
    AddressBook::VCardReader reader(take, reading.linesLeft);
    bool goesOn = true;
    for (qsizetype at = 0; at < bytes.size() && goesOn; at += piece)
        goesOn = reader.read(QByteArrayView(bytes.data() + at, std::min(piece, bytes.size() - at)));
    reading.whole = goesOn && reader.finish();
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qint64 unbounded = std::numeric_limits<qint64>::max();
    const Reading whole = read(bytes, 0, unbounded);
    if (size == 0) return 0;
    // Pieces of 1 to 64 bytes: below and above what the reader holds back at a piece's end.
    const qsizetype piece = data[0] % 64 + 1;
    if (!(read(bytes, piece, unbounded) == whole)) {
        std::fprintf(stderr, "pieces of %lld read otherwise than the whole\n", static_cast<long long>(piece));
        std::abort();
    }
    // The lines run out somewhere in the text, the second byte tells where.
    const qint64 used = unbounded - whole.linesLeft;
    const qint64 lines = size > 1 ? used * data[1] / 255 : used - 1;
    if (!(read(bytes, piece, lines) == read(bytes, 0, lines))) {
        std::fprintf(stderr, "pieces of %lld read otherwise than the whole within %lld lines\n",
                     static_cast<long long>(piece), static_cast<long long>(lines));
        std::abort();
    }
    return 0;
}
