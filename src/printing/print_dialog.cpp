#include "printing/print_dialog.h"

#include "toolkit/text_file.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>

namespace printing {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
    fileName_ = findChild<QLineEdit*>(QStringLiteral("filename"));
    // The button box tells of a click before it tells accepted(), on which Qt checks (opens) the file: the
    // name is settled here first, and once the dialog has ended here, the box is silenced so that the check
    // never runs.
    if (auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons](QAbstractButton* button) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && checkOutputFile())
                buttons->blockSignals(true);
        });
    }
}

void PrintDialog::accept() {
    if (!checkOutputFile()) QPrintDialog::accept();
}

bool PrintDialog::checkOutputFile() {
    // Qt looks at the name only while its field is in use (printing to a file).
    if (!fileName_ || !fileName_->isEnabled()) return false;
    // The name as Qt hands it to the printer; an empty one Qt refuses itself.
    QString name = fileName_->text();
    if (!name.isEmpty() && QDir::isRelativePath(name)) {
        name = QDir::homePath() + u'/' + name;
        fileName_->setText(name);
    }
    if (notARegularFile(name).isEmpty() || QFileInfo(name).isDir()) return false;
    printer()->setOutputFileName(name);
    done(NotAFile);
    return true;
}

} // namespace printing
