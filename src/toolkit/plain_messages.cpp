#include "toolkit/plain_messages.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace {

// A box is polished before it is first laid out, which is when a rich text would load its pictures.
class PlainMessages : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) box->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void keepMessagesPlain() {
    static PlainMessages* filter = nullptr;
    if (filter) return;
    filter = new PlainMessages(qApp);
    qApp->installEventFilter(filter);
}
