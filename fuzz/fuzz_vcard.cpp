// The cards of one vCard file's bytes.
#include "fuzz_support.h"
#include "toolkit/vcard.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<Contact> contacts = AddressBook::parseVCards(fuzz::bytesOf(data, size));
    for (const Contact& contact : contacts)
        (void)contact.birthday.isValid();
    return 0;
}
