// Opening a names-list file; the people of a list that opens are saved and open again the same.
#include "fuzz_support.h"
#include "names_list/names_file.h"

namespace {
QString input;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    input = fuzz::tempFolder() + QStringLiteral("/input.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(input, fuzz::bytesOf(data, size));
    const NamesFileResult opened = readNamesFile(input);
    if (!opened.ok) return 0;

    fuzz::checkSavedListOpensTheSame(opened.people);
    return 0;
}
