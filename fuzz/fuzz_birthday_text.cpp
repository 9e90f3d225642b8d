// The birthday text of the lists and files: what reads as a date is written and reads back as that date.
#include "fuzz_support.h"
#include "main_window/birthday_text.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    const std::optional<QDate> date = readBirthdayText(text);
    if (!date) return 0;
    if (!date->isValid()) fuzz::fail("an invalid date");
    const QString written = birthdayText(*date);
    if (readBirthdayText(written) != date) fuzz::fail("a birthday text does not read back as its date");
    return 0;
}
