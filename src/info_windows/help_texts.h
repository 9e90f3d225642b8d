#pragma once
// The help window's two texts. Their line breaks are carriage returns; the text areas show them as breaks.
#include <QString>

// Where birthdays come from: the address books Orvanta reads, and the birthdays calendar.
QString birthdayHelpText();
// What biorhythms are, in plain ASCII.
QString biorhythmHelpText();
