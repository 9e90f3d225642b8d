// The colour settings window's 61 controls, in the order they are created: that order is also the keyboard
// order within each tab page (red, blue, green on "Background"; thickness, green, blue, red on
// "Intellectual").
#include "colour_settings/colors_win.h"

#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

using K = ControlKind;

struct LayoutRow {
    const char* name;
    K kind;
    int panel;  // 0: on the window itself; n: on page n - 1 of TabPanel1
    QRect rect; // window coordinates, also on a page
    const char* text = "";
};

const char* const tabCaptions = "Background\rGridlines\rPhysical\rEmotional\rIntellectual";

// clang-format off
const LayoutRow layoutTable[] = {
    {"TabPanel1", K::TabPanel, 0, {20, 20, 440, 212}, tabCaptions},
    {"bkgndRed", K::Slider, 1, {150, 94, 250, 16}},
    {"bkgndBlue", K::Slider, 1, {150, 154, 250, 16}},
    {"bkgndGreen", K::Slider, 1, {150, 124, 250, 16}},
    {"Label1", K::Label, 1, {60, 86, 48, 20}, "Red"},
    {"Label2", K::Label, 1, {60, 116, 48, 20}, "Green"},
    {"Label3", K::Label, 1, {60, 146, 48, 20}, "Blue"},
    {"staticBkgndR", K::Label, 1, {412, 86, 30, 20}, "-1"},
    {"staticBkgndG", K::Label, 1, {412, 116, 30, 20}, "-1"},
    {"staticBkgndB", K::Label, 1, {412, 146, 30, 20}, "-1"},
    {"fisicoRed", K::Slider, 3, {150, 94, 250, 16}},
    {"fisicoBlue", K::Slider, 3, {150, 154, 250, 16}},
    {"fisicoGreen", K::Slider, 3, {150, 124, 250, 16}},
    {"Label4", K::Label, 3, {60, 86, 48, 20}, "Red"},
    {"Label5", K::Label, 3, {60, 116, 48, 20}, "Green"},
    {"Label6", K::Label, 3, {60, 146, 48, 20}, "Blue"},
    {"staticFisicoR", K::Label, 3, {412, 86, 30, 20}, "-1"},
    {"staticFisicoG", K::Label, 3, {412, 116, 30, 20}, "-1"},
    {"staticFisicoB", K::Label, 3, {412, 146, 30, 20}, "-1"},
    {"fisicoThickness", K::Slider, 3, {150, 198, 250, 16}},
    {"staticFisicoThickness", K::Label, 3, {412, 191, 30, 20}, "-1"},
    {"emotivoRed", K::Slider, 4, {150, 94, 250, 16}},
    {"emotivoBlue", K::Slider, 4, {150, 154, 250, 16}},
    {"emotivoGreen", K::Slider, 4, {150, 124, 250, 16}},
    {"Label7", K::Label, 4, {60, 86, 48, 20}, "Red"},
    {"Label8", K::Label, 4, {60, 116, 48, 20}, "Green"},
    {"Label9", K::Label, 4, {60, 146, 48, 20}, "Blue"},
    {"staticEmotivoR", K::Label, 4, {412, 86, 30, 20}, "-1"},
    {"staticEmotivoG", K::Label, 4, {412, 116, 30, 20}, "-1"},
    {"staticEmotivoB", K::Label, 4, {412, 146, 30, 20}, "-1"},

    {"staticEmotivoThickness", K::Label, 4, {412, 191, 30, 20}, "-1"},
    {"emotivoThickness", K::Slider, 4, {150, 198, 250, 16}},
    {"Label10", K::Label, 5, {60, 86, 48, 20}, "Red"},
    {"Label11", K::Label, 5, {60, 116, 48, 20}, "Green"},
    {"Label12", K::Label, 5, {60, 146, 48, 20}, "Blue"},
    {"intellThickness", K::Slider, 5, {150, 198, 250, 16}},
    {"staticIntellThickness", K::Label, 5, {412, 191, 30, 20}, "-1"},
    {"staticIntellB", K::Label, 5, {412, 146, 30, 20}, "-1"},
    {"staticIntellG", K::Label, 5, {412, 116, 30, 20}, "-1"},
    {"staticIntellR", K::Label, 5, {412, 86, 30, 20}, "-1"},
    {"intellGreen", K::Slider, 5, {150, 124, 250, 16}},
    {"intellBlue", K::Slider, 5, {150, 154, 250, 16}},
    {"intellRed", K::Slider, 5, {150, 94, 250, 16}},
    {"Label13", K::Label, 2, {60, 86, 48, 20}, "Red"},
    {"Label14", K::Label, 2, {60, 116, 48, 20}, "Green"},
    {"Label15", K::Label, 2, {60, 146, 48, 20}, "Blue"},
    {"staticGridB", K::Label, 2, {412, 146, 30, 20}, "-1"},
    {"staticGridG", K::Label, 2, {412, 116, 30, 20}, "-1"},
    {"staticGridR", K::Label, 2, {412, 86, 30, 20}, "-1"},
    {"gridGreen", K::Slider, 2, {150, 124, 250, 16}},
    {"gridBlue", K::Slider, 2, {150, 154, 250, 16}},
    {"gridRed", K::Slider, 2, {150, 94, 250, 16}},
    {"staticGridThickness", K::Label, 2, {412, 191, 30, 20}, "-1"},
    {"gridThickness", K::Slider, 2, {150, 198, 250, 16}},
    {"Label16", K::Label, 5, {60, 191, 84, 20}, "Thickness"},
    {"Label17", K::Label, 2, {60, 191, 84, 20}, "Thickness"},
    {"Label18", K::Label, 3, {60, 191, 78, 20}, "Thickness"},
    {"Label19", K::Label, 4, {60, 191, 78, 20}, "Thickness"},
    {"PushButton1", K::PushButton, 0, {332, 244, 80, 20}, "OK"},
    {"PushButton2", K::PushButton, 0, {200, 244, 80, 20}, "Cancel"},

    {"PushButton3", K::PushButton, 0, {68, 244, 80, 20}, "Defaults"},
};
// clang-format on

} // namespace

void colorsWin::CreateControls() {
    for (const LayoutRow& row : layoutTable) {
        const ControlSpec control{.name = row.name, .kind = row.kind, .rect = row.rect, .text = row.text};
        if (row.panel == 0) {
            createControl(control, content());
            continue;
        }
        pageControls_.append({createControl(control, TabPanel1()->widget(row.panel - 1)), row.rect});
    }
    for (int i = 0; i < TabPanel1()->count(); ++i) {
        QWidget* page = TabPanel1()->widget(i);
        page->installEventFilter(this);
        page->parentWidget()->installEventFilter(this);
    }
    placePageControls();
}

void colorsWin::placePageControls() {
    for (const PageControl& placed : pageControls_) {
        const QPoint origin = placed.control->parentWidget()->mapTo(content(), QPoint(0, 0));
        placed.control->setGeometry(placed.rect.translated(-origin));
    }
}

bool colorsWin::eventFilter(QObject* watched, QEvent* event) {
    // The pages and the stack that holds them move into place when the tab panel lays itself out.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placePageControls();
    return Window::eventFilter(watched, event);
}

QTabWidget* colorsWin::TabPanel1() const {
    return find<QTabWidget>("TabPanel1");
}
QPushButton* colorsWin::PushButton1() const {
    return find<QPushButton>("PushButton1");
}
QPushButton* colorsWin::PushButton2() const {
    return find<QPushButton>("PushButton2");
}
QPushButton* colorsWin::PushButton3() const {
    return find<QPushButton>("PushButton3");
}
