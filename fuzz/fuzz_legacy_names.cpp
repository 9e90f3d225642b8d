// Importing the earlier version's names file; the imported people are saved as a names list and open again
// the same.
#include "fuzz_support.h"
#include "names_list/legacy_names.h"

namespace {
QString input;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    input = fuzz::tempFolder() + QStringLiteral("/OrvantaNames");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(input, fuzz::bytesOf(data, size));
    const LegacyNamesResult imported = readLegacyNames(input);
    if (imported.status != LegacyNamesResult::Status::Read) return 0;

    fuzz::checkSavedListOpensTheSame(imported.people);
    return 0;
}
