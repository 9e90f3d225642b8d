#pragma once
// "Orvanta: Colors": the chart's five colours and four line thicknesses, one slider each on five tabs, with
// the chart window as the live preview. A slider writes its setting into App at once; "OK" keeps the
// changes, "Cancel" puts back the settings in force when the window opened, "Defaults" resets them. The
// preferences file gets them when the program quits.
#include "toolkit/implicit_window.h"
#include "toolkit/window.h"

#include <QList>
#include <QRect>

class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;

class colorsWin : public Window, public ImplicitWindow<colorsWin> {
    Q_OBJECT
public:
    colorsWin();
    // Both roads that open it show it within the chart window.
    static constexpr bool ShownByCaller = true;

    // A control of this window by name, also one on a tab page; nullptr when there is none of that class.
    template <typename T> T* find(const char* name) const {
        return content()->findChild<T*>(QString::fromLatin1(name));
    }
    QTabWidget* TabPanel1() const;
    QPushButton* PushButton1() const; // "OK"
    QPushButton* PushButton2() const; // "Cancel"
    QPushButton* PushButton3() const; // "Defaults"

    void TabPanel1_Change(int panel);
    // Each slider's handler stores the slider's value in its setting (see settingChanged).
    void bkgndRed_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void bkgndBlue_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void bkgndGreen_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void fisicoRed_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void fisicoBlue_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void fisicoGreen_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void fisicoThickness_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void emotivoRed_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void emotivoBlue_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void emotivoGreen_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void emotivoThickness_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void intellThickness_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void intellGreen_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void intellBlue_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void intellRed_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void gridGreen_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void gridBlue_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void gridRed_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void gridThickness_ValueChanged(QSlider* slider) { settingChanged(slider); }
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void Event_Open() override;

    // Sets each slider and value label from its setting in App; draws nothing.
    void updateCanvas();

    // The settings as they stood when this window opened, for "Cancel".
    qint64 bkR = 0, bkG = 0, bkB = 0;
    qint64 gR = 0, gG = 0, gB = 0, gT = 0;
    qint64 fR = 0, fG = 0, fB = 0, fT = 0;
    qint64 eT = 0, iT = 0, eG = 0, iG = 0, iB = 0, iR = 0, eB = 0, eR = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void connectHandlers();
    // Page controls are given in window coordinates; a page's origin is known once the tab panel has laid
    // itself out, so they are placed again whenever a page moves.
    void placePageControls();
    // What every slider handler does: the setting, its value label, its curve's legend swatch, the chart.
    void settingChanged(QSlider* slider);
    void redrawChart();

    struct PageControl {
        QWidget* control;
        QRect rect; // in window coordinates
    };
    QList<PageControl> pageControls_;
};
