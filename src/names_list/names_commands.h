#pragma once
// What the names-list commands of the File menu decide, apart from any window: whether to ask about unsaved
// changes, where a save goes, and whether the command's own work then goes ahead.
#include "toolkit/seams.h"

#include <QString>
#include <functional>

// The question New, Open and Import (and closing the main window, and quitting) ask first.
inline const QString saveChangesQuestion =
    QStringLiteral("Do you want to save changes made to the Names list?");

// The name an imported list carries; such a list is never saved in place.
inline const QString importedListName = QStringLiteral("OrvantaNames");

enum class SaveTarget {
    None,    // nothing is saved
    InPlace, // written to the list's own file
    SaveAs,  // the save dialog chooses the file
};

enum class SaveOutcome {
    Saved,
    Failed,    // the file could not be written; the list stays unsaved
    Cancelled, // the save dialog was cancelled
};

// The unsaved-changes flag holds "yes" or "no"; anything but "no" counts as unsaved changes.
bool hasUnsavedChanges(const QString& isListChanged);

// Where Save puts the list: in place when it has a file and is not an imported list, else through Save As.
SaveTarget saveTargetFor(const QString& listName, const QString& path);

// The name Save As suggests: the list's name, or "OrvantaNames imported" for an imported list.
QString suggestedSaveName(const QString& listName);

struct ReplaceDecision {
    bool asks = false;                  // the question about unsaved changes is shown
    SaveTarget save = SaveTarget::None; // where the list is saved first
    bool proceeds = false;              // the command's own work (new list, open, import, close) goes ahead
};

// New, Open, Import, and closing with the list open, decided from the list's state, the answer to the
// question and how the save went. answer is used only when the list has unsaved changes, outcome only when
// something is saved. Cancel (also Escape and the close box) does nothing; a save that fails or whose
// dialog is cancelled stops the command, so unsaved changes are never thrown away without a No.
ReplaceDecision decideReplaceList(const QString& isListChanged, const QString& listName, const QString& path,
                                  Answer answer, SaveOutcome outcome);

// The same decision, asking and saving through the callbacks only when it needs to. The caller runs its
// work when the result says it proceeds.
ReplaceDecision runReplaceList(const QString& isListChanged, const QString& listName, const QString& path,
                               const std::function<Answer()>& ask,
                               const std::function<SaveOutcome(SaveTarget)>& save);
