// Importing the earlier version's names file; the imported people are saved as a names list and open again
// the same.
#include "fuzz_support.h"
#include "names_list/legacy_names.h"

namespace {
QString input;
QString saved;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    input = fuzz::tempFolder() + QStringLiteral("/OrvantaNames");
    saved = fuzz::tempFolder() + QStringLiteral("/saved.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(input, fuzz::bytesOf(data, size));
    const LegacyNamesResult imported = readLegacyNames(input);
    if (imported.status != LegacyNamesResult::Status::Read) return 0;

    QString error;
    if (!writeNamesFile(saved, QStringLiteral("saved.txt"), imported.people, &error))
        fuzz::fail("the imported people could not be saved");
    const NamesFileResult reopened = readNamesFile(saved);
    if (!reopened.ok) fuzz::fail("the saved list of imported people does not open");
    if (reopened.people != imported.people) fuzz::fail("the saved list opens with other people");
    return 0;
}
