// The names-list commands of the File menu and the file operations behind them.
#include "app/app.h"
#include "app/file_types.h"
#include "main_window/data_win.h"
#include "names_list/legacy_names.h"
#include "names_list/names_commands.h"
#include "names_list/names_file.h"
#include "names_list/names_list_controls.h"
#include "toolkit/seams.h"
#include "toolkit/text_functions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The dialogs start in the documents folder, or in the home folder when there is none.
QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString dialogFilter() {
    const FileType* text = FileTypes::Text();
    return text ? text->dialogFilter() : QStringLiteral("All files (*)");
}

// The file a save dialog gave, with the plain-text extension added to a name typed without one; empty when
// that is a file that is there and the user does not want it replaced. The question is ours, not the dialog's,
// which knows only the name typed and repeats a name without setting it apart. A folder, pipe or device
// there is not asked about: the save refuses it in its own message, so a Yes would replace nothing.
QString withTextExtension(QWidget* parent, const QString& chosen) {
    const FileType* text = FileTypes::Text();
    const QString path = text ? text->withOwnExtension(chosen) : chosen;
    if (!QFileInfo(path).isFile()) return path;
    const QString question = QStringLiteral("\"%1\" already exists. Do you want to replace it?");
    const Answer answer =
        seams().askYesNoCancel(parent, question.arg(isolatedText(QFileInfo(path).fileName())));
    return answer == Answer::Yes ? path : QString();
}

// Saves the list where target says; the outcome decides whether the command that asked goes on.
SaveOutcome saveTo(App& app, SaveTarget target, const QString& path) {
    if (target == SaveTarget::InPlace) return app.saveNames(path) ? SaveOutcome::Saved : SaveOutcome::Failed;
    app.saveNamesAs();
    return app.ok == QLatin1String("true") ? SaveOutcome::Saved : SaveOutcome::Cancelled;
}

// New, Open and Import: offer to save unsaved changes first, then run the command unless that was
// cancelled or failed.
bool replaceList(App& app, void (App::*command)()) {
    if (app.askToSaveNamesList(dataWIn::instance())) (app.*command)();
    return true;
}

} // namespace

bool App::askToSaveNamesList(dataWIn* window) {
    const NamesListState list = namesListState(window);
    const ReplaceDecision decision = runReplaceList(
        list.isChanged, list.name, list.path,
        [window] { return seams().askYesNoCancel(window, saveChangesQuestion); },
        [this, &list](SaveTarget target) { return saveTo(*this, target, list.path); });
    return decision.proceeds;
}

bool App::FileImportNames_Action() {
    return replaceList(*this, &App::importNames);
}

bool App::FileOpenNames_Action() {
    return replaceList(*this, &App::loadNames);
}

bool App::FileNewNamesList_Action() {
    return replaceList(*this, &App::newList);
}

bool App::FileSavenames_Action() {
    const NamesListState list = namesListState(dataWIn::instance());
    saveTo(*this, saveTargetFor(list.name, list.path), list.path);
    return true;
}

bool App::FileSaveNamesAs_Action() {
    saveNamesAs();
    return true;
}

bool App::saveNames(const QString& path) {
    dataWIn* window = dataWIn::instance();
    QString error;
    if (!writeNamesFile(path, QFileInfo(path).fileName(), listedPeople(window), &error)) {
        seams().tell(window, error);
        return false;
    }
    setListChanged(window, false);
    return true;
}

void App::saveNamesAs() {
    dataWIn* window = dataWIn::instance();
    const NamesListState list = namesListState(window);
    const QString suggested = QDir(documentsFolder()).filePath(suggestedSaveName(list.name));
    const QString path = withTextExtension(
        window, seams().saveFile(window, QStringLiteral("Save the list names"), suggested, dialogFilter()));
    if (path.isEmpty() || !saveNames(path)) {
        ok = QStringLiteral("false");
        return;
    }
    // The list now belongs to the chosen file, so the next Save goes there.
    setNamesListState(window, {QFileInfo(path).fileName(), path, QStringLiteral("no")});
    ok = QStringLiteral("true");
}

void App::loadNames() {
    dataWIn* window = dataWIn::instance();
    const QString path = seams().openFile(window, QStringLiteral("Select a Orvanta name list file"),
                                          documentsFolder(), dialogFilter());
    if (path.isEmpty()) return;
    const NamesFileResult file = readNamesFile(path);
    if (!file.ok) {
        seams().tell(window, file.error);
        return;
    }
    showPeople(window, file.people);
    setNamesListState(window,
                      {QFileInfo(path).fileName(), QFileInfo(path).absoluteFilePath(), QStringLiteral("no")});
}

void App::importNames() {
    dataWIn* window = dataWIn::instance();
    const QString path = legacyNamesPath();
    const LegacyNamesResult legacy = readLegacyNames(path);
    switch (legacy.status) {
    case LegacyNamesResult::Status::Missing:
        // The command promises an import; say why nothing came, and where the file should have been.
        seams().tell(window, QStringLiteral("There is no names file of the earlier version to import. "
                                            "Orvanta looked for \"%1\".")
                                 .arg(isolatedText(QDir::toNativeSeparators(path))));
        return;
    case LegacyNamesResult::Status::Unreadable:
        seams().tell(window, legacy.error);
        return;
    case LegacyNamesResult::Status::Read:
        break;
    }
    showPeople(window, legacy.people);
    // An imported list has no file of its own yet.
    setNamesListState(window, {importedListName, QString(), QStringLiteral("no")});
}

void App::newList() {
    dataWIn* window = dataWIn::instance();
    showPeople(window, {});
    setNamesListState(window, {QStringLiteral("Untitled"), QString(), QStringLiteral("no")});
}
