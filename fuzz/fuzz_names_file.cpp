// Opening a names-list file; the people of a list that opens are saved and open again the same.
#include "fuzz_support.h"
#include "names_list/names_file.h"

namespace {
QString input;
QString saved;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    input = fuzz::tempFolder() + QStringLiteral("/input.txt");
    saved = fuzz::tempFolder() + QStringLiteral("/saved.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(input, fuzz::bytesOf(data, size));
    const NamesFileResult opened = readNamesFile(input);
    if (!opened.ok) return 0;

    QString error;
    if (!writeNamesFile(saved, QStringLiteral("saved.txt"), opened.people, &error))
        fuzz::fail("the list could not be saved");
    const NamesFileResult reopened = readNamesFile(saved);
    if (!reopened.ok) fuzz::fail("the saved list does not open");
    if (reopened.people != opened.people) fuzz::fail("the saved list opens with other people");
    return 0;
}
