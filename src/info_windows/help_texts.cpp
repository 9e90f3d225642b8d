#include "info_windows/help_texts.h"

#include <QStringList>

namespace {

QString joinLines(const QStringList& lines) {
    return lines.join(u'\r');
}

} // namespace

QString birthdayHelpText() {
    return joinLines({
               QStringLiteral("Remembering the birthdays of family and friends is important. Your address "
                              "book can keep a birthday for every contact, and Orvanta\u2019s main window "
                              "lists each contact whose birthday has a day, a month and a year."),
               QString(),
               QStringLiteral("To give a contact a birthday in KDE, open KAddressBook (its personal contacts "
                              "are the vCard files in ~/.local/share/contacts/), edit the contact and fill "
                              "in Birthdate on the Personal tab. In GNOME, open the contact in Evolution and "
                              "fill in Birthday under Personal Information \u2192 Miscellaneous. Orvanta "
                              "reads only Evolution\u2019s local address books (those under \"On This "
                              "Computer\"). Save the contact, then press \"Refresh list\" in Orvanta."),
               QString(),
               QStringLiteral("Fill in the birthday each time you add a new contact. Your calendar can then "
                              "show all the birthdays as well:"),
               QString(),
               QStringLiteral("In KOrganizer, choose Add Calendar and pick Birthdays & Anniversaries. In "
                              "Evolution\u2019s calendar view, tick Birthdays & Anniversaries under Contacts "
                              "in the list of calendars."),
               QStringLiteral("That\u2019s all."),
               QStringLiteral("It\u2019s easy!"),
               QStringLiteral("Birthdays that you add, remove or edit in the address book are then updated "
                              "in the calendar as well."),
           }) +
           u'\r';
}

QString biorhythmHelpText() {
    return joinLines({
        QStringLiteral("Biorhythms are a method to predict three cycles in your life based on your birthday. "
                       "The physical cycle lasts 23 days, the emotional cycle 28 days and the intellectual "
                       "cycle 33 days. Each starts at your birth and runs in a wave through a high phase, a "
                       "low phase and critical days."),
        QString(),
        QString(),
        QString(),
        QStringLiteral("What do the phases mean?"),
        QString(),
        QStringLiteral(
            "When a curve is above the midline (the 0% line), that cycle is in a high phase; below "
            "it, in a low phase. Where it crosses the midline, the cycle is in a critical phase."),
        QStringLiteral(
            "In a high phase you are said to do better in that area: an intellectual high would be "
            "a good time for an exam. In a low phase, the reverse: in an emotional low you may be "
            "easily irritated."),
        QString(),
        QString(),
        QStringLiteral("What does the critical phase mean?"),
        QString(),
        QStringLiteral("On a critical day a cycle crosses the midline. Such days are said to carry a greater "
                       "risk of errors and accidents."),
        QString(),
        QString(),
        QStringLiteral("Are biorhythms real?"),
        QString(),
        QStringLiteral("That is for you to judge. Controlled studies have found no evidence that biorhythms "
                       "predict how people feel or perform, so take them as you would horoscopes or "
                       "numerology."),
        QString(),
        QString(),
        QStringLiteral("Where do biorhythms come from?"),
        QString(),
        QStringLiteral("More than a hundred years ago, around 1900, two scientists described the 23-day and "
                       "28-day cycles at about the same time, each claiming them as his own discovery: the "
                       "Berlin physician Wilhelm Fliess and the Viennese psychologist Hermann Swoboda. The "
                       "33-day cycle was added in the 1920s by Alfred Teltscher, a teacher in Innsbruck."),
    });
}
