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

void FileTypes::Initialize() {
    if (plainText) return;
    auto type = std::make_unique<FileType>();
    type->Name = QStringLiteral("text/plain");
    type->Extensions =
        QStringLiteral(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt");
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
