#include "app/file_types.h"

#include <QStringList>
#include <memory>

namespace {
std::unique_ptr<FileType> plainText;
}

QString FileType::dialogFilter() const {
    QStringList patterns;
    for (const QString& extension : Extensions.split(u';', Qt::SkipEmptyParts))
        patterns << u'*' + extension;
    return QStringLiteral("Text files (%1);;All files (*)").arg(patterns.join(u' '));
}

QString FileType::withOwnExtension(const QString& path) const {
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot that starts the name (".names") or is followed by a blank ("Mr. Smith") makes no extension.
    const bool hasExtension = dot > nameStart && dot < path.size() - 1 && !path.mid(dot).contains(u' ');
    if (path.isEmpty() || nameStart == path.size() || hasExtension) return path;
    return (path.endsWith(u'.') ? path.chopped(1) : path) + OwnExtension;
}

void FileTypes::Initialize() {
    if (plainText) return;
    auto type = std::make_unique<FileType>();
    type->Name = QStringLiteral("text/plain");
    type->Extensions =
        QStringLiteral(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt");
    type->OwnExtension = QStringLiteral(".txt");
    type->MacType = QStringLiteral("TEXT");
    type->MacCreator = QStringLiteral("????");
    type->MimeType = QString();
    type->Imported = true;
    type->ConformsTo = QString();
    plainText = std::move(type);
}

const FileType* FileTypes::Text() {
    return plainText.get();
}
