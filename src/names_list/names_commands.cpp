/*
 * Decides how the File menu's names-list commands treat unsaved changes, apart from any window.
 * decideReplaceList works purely from the flag text, the list's name and path, an answer and a
 * save outcome, while runReplaceList gathers those through callbacks and then asks
 * decideReplaceList for the result.
 */
#include "names_list/names_commands.h"

bool hasUnsavedChanges(const QString& isListChanged) {
    return isListChanged != QStringLiteral("no");
}

SaveTarget saveTargetFor(const QString& listName, const QString& path) {
    // An empty path or the imported name "OrvantaNames" goes through Save As; any other named list
    // with a path saves in place.
    return path.isEmpty() || listName == importedListName ? SaveTarget::SaveAs : SaveTarget::InPlace;
}

QString suggestedSaveName(const QString& listName) {
    return listName == importedListName ? listName + QStringLiteral(" imported") : listName;
}

ReplaceDecision decideReplaceList(const QString& isListChanged, const QString& listName, const QString& path,
                                  Answer answer, SaveOutcome outcome) {
    ReplaceDecision decision;
    if (!hasUnsavedChanges(isListChanged)) {
        decision.proceeds = true;
        return decision;
    }
    decision.asks = true;
    switch (answer) {
    case Answer::Cancel:
        return decision;
    case Answer::No:
        decision.proceeds = true;
        return decision;
    case Answer::Yes:
        decision.save = saveTargetFor(listName, path);
        decision.proceeds = outcome == SaveOutcome::Saved;
        return decision;
    }
    return decision;
}

ReplaceDecision runReplaceList(const QString& isListChanged, const QString& listName, const QString& path,
                               const std::function<Answer()>& ask,
                               const std::function<SaveOutcome(SaveTarget)>& save) {
    // With no unsaved changes ask is never called, and decideReplaceList proceeds without reading
    // the answer.
    const Answer answer = hasUnsavedChanges(isListChanged) ? ask() : Answer::Cancel;
    // This first pass, with the outcome taken as Saved, only finds where to save: Yes on a list
    // with an empty path gives SaveAs.
    const SaveTarget target =
        decideReplaceList(isListChanged, listName, path, answer, SaveOutcome::Saved).save;
    const SaveOutcome outcome = target == SaveTarget::None ? SaveOutcome::Cancelled : save(target);
    // The second pass uses the real outcome, so Yes followed by a Failed or Cancelled save does
    // not proceed.
    return decideReplaceList(isListChanged, listName, path, answer, outcome);
}
