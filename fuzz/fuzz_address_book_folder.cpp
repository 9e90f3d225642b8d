// An address-book folder holding the input as a .vcf file.
#include "fuzz_support.h"
#include "contacts/address_book.h"

#include <QDir>

namespace {
QString folder;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    folder = fuzz::tempFolder() + QStringLiteral("/contacts");
    QDir().mkpath(folder + QStringLiteral("/book"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(folder + QStringLiteral("/book/card.vcf"), fuzz::bytesOf(data, size));
    const QList<Contact> contacts = AddressBook::readFolder(folder);
    if (contacts.size() > qsizetype(size)) fuzz::fail("more contacts than bytes");
    return 0;
}
