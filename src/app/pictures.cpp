#include "app/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <map>

namespace {

QString overrideFolder;
int loads = 0;
std::map<QString, QPixmap>& kept() {
    static std::map<QString, QPixmap> pictures;
    return pictures;
}

// On a screen with more than one pixel to the point, a picture drawn at twice the size ("arrows@2x.png") is
// taken where there is one; Qt reads the ratio from the name, so it shows at the same size, only sharper.
QPixmap load(const QString& fileName) {
    const QDir folder(Pictures::folder());
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QString sharper =
            QFileInfo(fileName).completeBaseName() + QStringLiteral("@2x.") + QFileInfo(fileName).suffix();
        if (QFileInfo::exists(folder.filePath(sharper))) {
            QPixmap loaded(folder.filePath(sharper));
            if (!loaded.isNull()) return loaded;
        }
    }
    return QPixmap(folder.filePath(fileName));
}

QPixmap picture(const QString& fileName) {
    auto& pictures = kept();
    const auto it = pictures.find(fileName);
    if (it != pictures.end()) return it->second;
    ++loads;
    QPixmap loaded = load(fileName);
    if (!loaded.isNull()) pictures.emplace(fileName, loaded);
    return loaded;
}

} // namespace

QString Pictures::folder() {
    if (!overrideFolder.isEmpty()) return overrideFolder;
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString beside = appDir.filePath(QStringLiteral("resources"));
    if (QFileInfo(beside).isDir()) return beside;
    return appDir.filePath(QStringLiteral("../share/orvanta/resources"));
}

void Pictures::setFolder(const QString& folder) {
    overrideFolder = folder;
    kept().clear();
}

int Pictures::loadCount() {
    return loads;
}

QPixmap bioGraph() {
    return picture(QStringLiteral("bioGraph.png"));
}
QPixmap kelo05() {
    return picture(QStringLiteral("kelo05.png"));
}
QPixmap paypal() {
    return picture(QStringLiteral("paypal.gif"));
}
QPixmap calendarSmall() {
    return picture(QStringLiteral("calendarSmall.gif"));
}
QPixmap colorPalette() {
    return picture(QStringLiteral("colorPalette.png"));
}
QPixmap arrows() {
    return picture(QStringLiteral("arrows.png"));
}
QPixmap arrowsNext() {
    return picture(QStringLiteral("arrowsNext.png"));
}
QPixmap arrowsPrev() {
    return picture(QStringLiteral("arrowsPrev.png"));
}
QPixmap arrowsUp() {
    return picture(QStringLiteral("arrowsUp.png"));
}
QPixmap arrowsDown() {
    return picture(QStringLiteral("arrowsDown.png"));
}
