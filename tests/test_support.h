#pragma once
// Shared by the tests: a private home folder, so no test reads or writes the user's real files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

class IsolatedHome {
public:
    IsolatedHome() {
        const QString home = dir_.path();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
        qputenv("XDG_DATA_DIRS", (home + "/usr/share").toUtf8());
        QDir(home).mkpath(QStringLiteral("Documents"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    QString path() const { return dir_.path(); }
    QString configFolder() const { return dir_.path() + "/.config"; }
    QString dataFolder() const { return dir_.path() + "/.local/share"; }

private:
    QTemporaryDir dir_;
};

// Writes bytes to path, creating the folders on the way; false when that fails.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
