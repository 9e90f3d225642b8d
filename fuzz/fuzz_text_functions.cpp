// Val, Str, truncToInt and the text functions. The first byte picks the separator's length and the counts;
// the rest is the text.
#include "fuzz_support.h"
#include "toolkit/text_functions.h"

#include <QString>
#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int control = data[0];
    const QString text = QString::fromUtf8(fuzz::bytesOf(data + 1, size - 1));

    const double value = Val(text);
    const qint64 whole = truncToInt(value);
    constexpr qint64 exact = qint64(1) << 53;
    if (whole > -exact && whole < exact && Val(Str(whole)) != double(whole)) fuzz::fail("Val(Str(n)) != n");
    if (truncToInt(double(whole)) != whole) fuzz::fail("truncToInt of a whole number");

    // Any split point k: Left and Mid put the text back together; Right is Mid from the end.
    const qint64 k = std::min<qint64>(control * 7 % 257, text.size());
    if (Left(text, k) + Mid(text, k + 1) != text) fuzz::fail("Left + Mid");
    if (Right(text, k) != Mid(text, text.size() - k + 1)) fuzz::fail("Right");
    if (Mid(text, k + 1, k).size() != std::min<qint64>(k, text.size() - k)) fuzz::fail("Mid length");
    (void)Left(text, -control);
    (void)Mid(text, -control, control - 128);

    // The fields put back together with their separator are the text.
    const QString separator = text.left(control % 4);
    if (separator.isEmpty()) return 0;
    QStringList fields;
    qsizetype from = 0;
    for (qint64 n = 1; n <= 64; ++n) {
        fields << NthField(text, separator, n);
        from = text.indexOf(separator, from);
        if (from < 0) break;
        from += separator.size();
    }
    if (from < 0 && fields.join(separator) != text) fuzz::fail("NthField");
    return 0;
}
