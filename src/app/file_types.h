#pragma once
// The plain-text file type, the filter of the names-list dialogs.
#include <QString>

struct FileType {
    QString Name;
    QString Extensions; // ".asc;.ascii;...", each with its dot
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;

    QString OwnExtension; // ".txt": what a file name given without an extension gets

    // The file dialog's filter for this type, followed by "All files (*)".
    QString dialogFilter() const;
    // The path with the type's own extension added when its file name has none, so that the type's filter
    // shows the file.
    QString withOwnExtension(const QString& path) const;
};

namespace FileTypes {
// Creates the plain-text type; start-up calls it once.
void Initialize();
// The plain-text type; nullptr before Initialize.
const FileType* Text();
} // namespace FileTypes
