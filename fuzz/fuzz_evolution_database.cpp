// An Evolution address book (SQLite) whose file is the input.
#include "fuzz_support.h"
#include "contacts/address_book.h"

namespace {
QString path;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    path = fuzz::tempFolder() + QStringLiteral("/contacts.db");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(path, fuzz::bytesOf(data, size));
    (void)AddressBook::readEvolutionDatabase(path);
    return 0;
}
