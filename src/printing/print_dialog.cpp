#include "printing/print_dialog.h"

#include "toolkit/text_file.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>

namespace printing {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
    fileName_ = findChild<QLineEdit*>(QStringLiteral("filename"));
    // The button box tells of a click before it tells accepted(), on which Qt checks (opens) the file: once
    // the dialog has ended here, the box is silenced so that the check never runs.
    if (auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons](QAbstractButton* button) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && endIfNotAFile())
                buttons->blockSignals(true);
        });
    }
}

void PrintDialog::accept() {
    if (!endIfNotAFile()) QPrintDialog::accept();
}

bool PrintDialog::endIfNotAFile() {
    // Qt opens the name only while its field is in use (printing to a file), as typed: relative to the
    // current folder.
    if (!fileName_ || !fileName_->isEnabled()) return false;
    const QString typed = fileName_->text();
    if (notARegularFile(typed).isEmpty() || QFileInfo(typed).isDir()) return false;
    printer()->setOutputFileName(QFileInfo(typed).absoluteFilePath());
    done(NotAFile);
    return true;
}

} // namespace printing
