// The main window's list of address-book contacts with a birthday.
#include "contacts/address_book.h"
#include "main_window/birthday_text.h"
#include "main_window/data_win.h"
#include "toolkit/desktop.h"
#include "toolkit/seams.h"
#include "toolkit/text_functions.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {
// Why not every contact is listed: more than the bounds let be read, a book that could not be read as it is,
// or both.
QString leftOutText(const AddressBook::ReadBounds& bounds, qsizetype listed) {
    QString why;
    if (bounds.leftOut) why = QStringLiteral("Your address book holds more than Orvanta reads");
    if (bounds.bookUnread)
        why += why.isEmpty() ? QStringLiteral("An Evolution address book could not be read as it is")
                             : QStringLiteral(", and an Evolution address book could not be read as it is");
    return QStringLiteral("%1, so not every contact is listed: %2 with a birthday %3.")
        .arg(why, listed == 1 ? QStringLiteral("1 contact") : QStringLiteral("%L1 contacts").arg(listed),
             listed == 1 ? QStringLiteral("is listed") : QStringLiteral("are listed"));
}
} // namespace

void dataWIn::readAddressBook() {
    AddressBook::ReadBounds bounds;
    QList<Contact> contacts = AddressBook::readContacts(bounds);
    contacts.removeIf([](const Contact& contact) { return !contact.birthday.isValid(); });
    std::stable_sort(contacts.begin(), contacts.end(), [](const Contact& a, const Contact& b) {
        return QString::localeAwareCompare(a.firstName, b.firstName) < 0;
    });
    Listbox* list = Listbox1();
    list->DeleteAllRows();
    for (const Contact& contact : contacts)
        list->AddRow({contact.firstName, contact.lastName, birthdayText(contact.birthday)});
    // Told once the window is up: at start the address book is read before the window shows.
    if (bounds.leftOut || bounds.bookUnread) {
        QMetaObject::invokeMethod(
            this, [this, text = leftOutText(bounds, list->ListCount())] { seams().tell(this, text); },
            Qt::QueuedConnection);
    }
}

bool dataWIn::Listbox1_CellClick(int row, int /*column*/) {
    const Listbox* list = Listbox1();
    if (row < 0 || row >= list->ListCount()) return false;
    bioName()->setText(list->Cell(row, 0));
    bioLastName()->setText(list->Cell(row, 1));
    takeBirthdayText(list->Cell(row, 2));
    return false;
}

void dataWIn::Listbox1_DoubleClick() {
    if (goBtn()->isEnabled()) goBio();
}

void dataWIn::BevelButton1_Action() {
    readAddressBook();
}

void dataWIn::BevelButton2_Action() {
    struct Program {
        const char* name;
        QStringList arguments;
    };
    const Program programs[] = {
        {"kaddressbook", {}},
        {"gnome-contacts", {}},
        {"evolution", {QStringLiteral("--component=contacts")}},
    };
    for (const Program& program : programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (!path.isEmpty() && seams().launch(path, program.arguments)) return;
    }
    // No contacts program: show the folder our address book reads, where vCard files can be put.
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                               .filePath(QStringLiteral("contacts"));
    const bool existed = QFileInfo(folder).isDir();
    const QString notFound = QStringLiteral("No address book application was found. ");
    const QString shown = isolatedText(QDir::toNativeSeparators(folder));
    if (!existed && !QDir().mkpath(folder)) {
        seams().tell(this,
                     notFound +
                         QStringLiteral("The folder \"%1\" for vCard files could not be made.").arg(shown));
        return;
    }
    // Named every time, so that a user who closed the last message learns again where vCard files go.
    const QString where = existed ? QStringLiteral("The folder for vCard files is \"%1\"")
                                  : QStringLiteral("Orvanta made the folder \"%1\" for vCard files");
    openOnDesktop(this, QUrl::fromLocalFile(folder),
                  notFound + where.arg(shown) + QStringLiteral(", but no program could open it."));
}
