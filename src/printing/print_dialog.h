#pragma once
// Qt's own print dialog, made to stop at an output file that is not a file.
#include <QPrintDialog>

class QLineEdit;

namespace printing {

// On "Print", Qt's dialog opens the output file typed in it to see that it can be written, before it accepts:
// a pipe with no reader holds that open, and the program, for good. This dialog looks at the file first and,
// when it is there and is not a file (a pipe, a socket, a device or a link to one), ends with NotAFile: the
// printer is left as it was, but for its output file name, which is the file looked at. A folder is left to
// Qt's own check, which only looks at it and keeps the dialog open for another name.
class PrintDialog : public QPrintDialog {
public:
    static constexpr int NotAFile = QDialog::Accepted + 1;

    explicit PrintDialog(QPrinter* printer, QWidget* parent = nullptr);
    void accept() override;

private:
    bool endIfNotAFile();

    QLineEdit* fileName_ = nullptr;
};

} // namespace printing
