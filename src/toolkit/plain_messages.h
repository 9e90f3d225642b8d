#pragma once
// Every message box of the program, Qt's own included, shows its text as plain text. Messages name files and
// people, and Qt's dialogs name files in theirs ("… already exists"): read as markup, a name such as
// "<img src=x>.pdf" would be drawn as markup, or load the file the tag names, which can be a FIFO that never
// answers. Called once the QApplication exists.
void keepMessagesPlain();
