#pragma once
// Qt's own print dialog, made to stop at an output file that is not a file, and to look at the file it
// writes.
#include <QPrintDialog>

class QLineEdit;

namespace printing {

// On "Print", Qt's dialog opens the output file typed in it to see that it can be written, before it accepts:
// a pipe with no reader holds that open, and the program, for good. This dialog looks at the file first and,
// when it is there and is not a file (a pipe, a socket, a device or a link to one), ends with NotAFile: the
// printer is left as it was, but for its output file name, which is the file looked at. A folder is left to
// Qt's own check, which only looks at it and keeps the dialog open for another name.
//
// Qt writes a relative name under the home folder, but checks it (and asks before writing over it) in the
// current folder. On "Print" the name typed is first made the one written, so that every check is of that
// file.
class PrintDialog : public QPrintDialog {
public:
    static constexpr int NotAFile = QDialog::Accepted + 1;

    explicit PrintDialog(QPrinter* printer, QWidget* parent = nullptr);
    void accept() override;

private:
    // Puts the name of the file that will be written into the field, then ends with NotAFile when that is not
    // a file. True when the dialog has ended.
    bool checkOutputFile();

    QLineEdit* fileName_ = nullptr;
};

} // namespace printing
