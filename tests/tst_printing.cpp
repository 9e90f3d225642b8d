// The printed chart page: drawn on a recording surface, into an image, and printed to a PDF file through the
// dialogs' seams.
#include "app/app.h"
#include "main_window/data_win.h"
#include "printing/chart_page.h"
#include "recording_graphics.h"
#include "test_support.h"
#include "toolkit/dates.h"
#include "toolkit/graphics.h"
#include "toolkit/seams.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QToolButton>
#include <QtTest>
#include <fcntl.h>

using printing::Page;

namespace {

const QRgb background = qRgb(10, 20, 30);
const QRgb gridColour = qRgb(200, 100, 50);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb physical = qRgb(255, 0, 0);
const QRgb emotional = qRgb(0, 200, 0);
const QRgb intellectual = qRgb(0, 0, 255);
const QRgb unpainted = qRgb(255, 0, 255);

// Born on the 1st of the charted month, charted on the 15th: day d shows the age d - 1, at x = 20 d - 10.
void setUpApp(App& app) {
    app.Event_Open(); // default settings, as no preferences are saved, and the months' names
    app.bkgndColorR = 10, app.bkgndColorG = 20, app.bkgndColorB = 30;
    app.gridColorR = 200, app.gridColorG = 100, app.gridColorB = 50;
    app.bioName = QStringLiteral("Anna");
    app.bioNameLast = QStringLiteral("Rossi");
    app.dayOfBirth = 1, app.monthOfBirth = 3, app.yearOfBirth = 2024;
    app.dayOfCalc = 15, app.monthOfCalc = 3, app.yearOfCalc = 2024;
    app.daysOfLife = 14;
    app.maxDaysInMonth = 17; // nothing but a print stores a month's length here
}

struct Point {
    QRgb colour;
    int curve; // 0 physical, 1 emotional, 2 intellectual
    int age;   // the segment ending on this age
    int x, y;
};

// Where one page kind puts things on Letter (612 x 792).
struct Letter {
    Page page;
    int lineBottom, baseline, zeroY, bandTop;
    QList<Point> points;
};

Letter letter(Page page) {
    if (page == Page::Captioned)
        return {page,
                710,
                726,
                355,
                710,
                {{physical, 0, 6, 130, 11},
                 {physical, 0, 12, 250, 390},
                 {emotional, 1, 7, 150, 10},
                 {intellectual, 2, 16, 330, 329},
                 {intellectual, 2, 25, 510, 694}}};
    return {page,
            770,
            786,
            385,
            770,
            {{physical, 0, 6, 130, 11},
             {physical, 0, 12, 250, 424},
             {emotional, 1, 7, 150, 10},
             {intellectual, 2, 16, 330, 356},
             {intellectual, 2, 25, 510, 754}}};
}

// The pixels a page must show on Letter, whatever drew it. blank is the colour of unpainted paper.
void checkPixels(const QImage& image, const Letter& e, QRgb blank) {
    QCOMPARE(image.size(), QSize(612, 792));
    QCOMPARE(image.pixel(300, e.bandTop - 1), background);
    for (int y : {e.bandTop + 1, 791})
        QCOMPARE(image.pixel(300, y), white);
    for (int y : {0, 400, 791})
        QCOMPARE(image.pixel(611, y), blank);
    QCOMPARE(image.pixel(10, 100), gridColour);
    QCOMPARE(image.pixel(10, e.lineBottom), gridColour);
    QCOMPARE(image.pixel(30, e.lineBottom + 1), white);
    QCOMPARE(image.pixel(300, e.zeroY), gridColour);
    QCOMPARE(image.pixel(300, e.zeroY + 1), gridColour);
    QCOMPARE(image.pixel(300, e.zeroY - 1), background);
    // The curves' 10-point pens reach right and down from each point.
    for (const Point& p : e.points)
        QCOMPARE(image.pixel(p.x + 4, p.y + 4), p.colour);
    // The caption frame's top edge and both sides, black on the white band.
    const bool captioned = e.page == Page::Captioned;
    QCOMPARE(image.pixel(300, 730), captioned ? black : background);
    QCOMPARE(image.pixel(0, 791), captioned ? black : white);
    QCOMPARE(image.pixel(609, 791), captioned ? black : white);
}

// Margins typed into the page setup, in millimetres; asTheyCome types none.
const QMarginsF asTheyCome(-1, -1, -1, -1);

// The page setup's answer: Letter, with the margins typed.
void setUpLetter(QPrinter* printer, const QMarginsF& margins) {
    printer->setPageSize(QPageSize(QPageSize::Letter));
    if (margins != asTheyCome) printer->setPageMargins(margins, QPageLayout::Millimeter);
}

// Types into Qt's own page setup as a user does, in millimetres: the paper picked from its list (a custom
// one given its size), then the margins. Each value must be taken as typed.
void typeIntoPageSetup(QPageSetupDialog* dialog, const QString& paper, const QSizeF& custom,
                       const QMarginsF& margins) {
    auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* papers = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    QVERIFY(units && papers);
    units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Millimeter)));
    emit units->activated(units->currentIndex());
    papers->setCurrentIndex(papers->findText(paper));
    QCOMPARE(papers->currentText(), paper);
    const auto type = [dialog](const char* box, double value) {
        auto* field = dialog->findChild<QDoubleSpinBox*>(QLatin1String(box));
        QVERIFY(field && field->isEnabled());
        field->setValue(value);
        QCOMPARE(field->value(), value);
    };
    if (custom.isValid()) {
        type("pageWidth", custom.width());
        type("pageHeight", custom.height());
    }
    type("leftMargin", margins.left());
    type("topMargin", margins.top());
    type("rightMargin", margins.right());
    type("bottomMargin", margins.bottom());
}

// What the user is told when a print to the file at path fails for reason.
QString printFailure(const QString& path, const QString& reason) {
    return QStringLiteral("The chart could not be printed to \"%1\": %2.")
        .arg(apart(QDir::toNativeSeparators(path)), reason);
}

QImage pageImage(App& app, Page page) {
    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(unpainted);
    PainterGraphics g(&image);
    printing::drawPage(g, 612, 792, app, page, 31);
    return image;
}

// A PDF page as pdftoppm renders it at 72 dpi without anti-aliasing.
QImage rendered(const QString& pdf) {
    const QString base = pdf + QStringLiteral("-page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", "72", "-aa", "no", "-aaVector", "no", "-singlefile", "-png", pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ between two images of one size. On sheets of different heights poppler may put the
// edge of a slanted curve a pixel apart; a page drawn elsewhere, or at another size, differs in thousands.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// What a poppler tool prints to its standard output.
QString toolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& pdf) {
    return toolOutput(QStringLiteral("pdfinfo"), {pdf});
}

// The text of a PDF file, as far as it lies on the page.
QString pdfText(const QString& pdf) {
    return toolOutput(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageOnLetter_data();
    void pageOnLetter();
    void captionBoldOnlyOnTheMonthsLastDay_data();
    void captionBoldOnlyOnTheMonthsLastDay();
    void captionLines_data();
    void captionLines();
    void birthDateStaysAfterARightToLeftName_data();
    void birthDateStaysAfterARightToLeftName();
    void longNameIsCutSoTheBirthDateIsPrinted_data();
    void longNameIsCutSoTheBirthDateIsPrinted();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void printsOnePdfPage_data();
    void printsOnePdfPage();
    void printsInTheColourModeChosen_data();
    void printsInTheColourModeChosen();
    void unwritablePathIsTold_data();
    void unwritablePathIsTold();
    void failedWriteKeepsTheOlderFile_data();
    void failedWriteKeepsTheOlderFile();
    void marginsLeavingNoRoomPrintNothing_data();
    void marginsLeavingNoRoomPrintNothing();
    void printerThatFailsIsNamedApart();
    void neverPrintsOverWhatIsNotAFile_data() { addNodeKinds(); }
    void neverPrintsOverWhatIsNotAFile();
    void printDialogEndsOnWhatIsNotAFile_data();
    void printDialogEndsOnWhatIsNotAFile();
    void relativeNameIsTheFileUnderHome_data();
    void relativeNameIsTheFileUnderHome();

private:
    // Answers the two dialogs: accepts or cancels each, and prints to file into path when accepted, with
    // Letter and the margins typed in the page setup, and what choose sets on the printer in the print
    // dialog.
    using Choices = std::function<void(QPrinter*)>;
    void answerDialogs(bool pageSetup, bool printDialog, const QString& path = {}, const Choices& choose = {},
                       const QMarginsF& margins = asTheyCome);
    void press(Page page);
    // Prints the captioned page through Qt's own print dialog: "Print to File (PDF)", typed as the file's
    // name, then "Print" pressed (or the dialog accepted by a call). Every question Qt asks is kept in
    // qtAsked_ and answered "No"; a dialog still open then is cancelled. The page setup answers as in
    // answerDialogs.
    void printThroughDialog(const QString& typed, bool byAccept = false,
                            const QMarginsF& margins = asTheyCome);
    // The page printed on a sheet of the given size in points with no margins, rendered.
    QImage wholeSheet(Page page, QSize size);

    IsolatedHome home_;
    QTemporaryDir out_;
    App* app_ = nullptr;
    dataWIn* window_ = nullptr;
    QStringList shown_; // dialogs shown, in order
    QStringList told_;
    QStringList qtAsked_;
};

void TestPrinting::init() {
    resetSeams();
    app_ = new App();
    setUpApp(*app_);
    window_ = new dataWIn();
    shown_.clear();
    told_.clear();
    qtAsked_.clear();
    seams().tell = [this](QWidget*, const QString& text) { told_ << text; };
}

void TestPrinting::cleanup() {
    delete window_;
    delete app_;
    resetSeams();
}

void TestPrinting::answerDialogs(bool pageSetup, bool printDialog, const QString& path, const Choices& choose,
                                 const QMarginsF& margins) {
    const auto check = [](QWidget* parent, QPrinter* printer) {
        QVERIFY(!parent);
        QCOMPARE(printer->resolution(), 72);
    };
    seams().pageSetup = [=, this](QWidget* parent, QPrinter* printer) {
        shown_ << QStringLiteral("page setup");
        check(parent, printer);
        setUpLetter(printer, margins);
        return pageSetup;
    };
    seams().printDialog = [=, this](QWidget* parent, QPrinter* printer) {
        shown_ << QStringLiteral("print");
        check(parent, printer);
        printer->setOutputFileName(path.isEmpty() ? out_.filePath(QStringLiteral("cancelled.pdf")) : path);
        if (choose) choose(printer);
        return printDialog ? QDialog::Accepted : QDialog::Rejected;
    };
}

void TestPrinting::press(Page page) {
    // "P" is always enabled; "Print" only once a person is charted, so its handler is called directly.
    if (page == Page::Plain)
        window_->goPrintBtnOLD()->click();
    else
        window_->goPrintBtn_Action();
}

void TestPrinting::printThroughDialog(const QString& typed, bool byAccept, const QMarginsF& margins) {
    seams().pageSetup = [margins](QWidget*, QPrinter* printer) {
        setUpLetter(printer, margins);
        return true;
    };
    bool found = false;
    whenModal<QPrintDialog>(
        [&](QPrintDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(printers && fileName && buttons);
            printers->setCurrentIndex(printers->count() - 1);
            QCOMPARE(printers->currentText(), QStringLiteral("Print to File (PDF)"));
            fileName->setText(typed);
            whenModal<QMessageBox>([this](QMessageBox* box) {
                qtAsked_ << box->text();
                if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
            });
            if (byAccept)
                dialog->accept();
            else
                buttons->button(QDialogButtonBox::Ok)->click();
        },
        &found);
    press(Page::Captioned);
    QVERIFY(found);
}

QImage TestPrinting::wholeSheet(Page page, QSize size) {
    const QString pdf = out_.filePath(QStringLiteral("whole sheet.pdf"));
    const QPageSize paper(size, QString(), QPageSize::ExactMatch);
    answerDialogs(
        true, true, pdf, [&paper](QPrinter* printer) { printer->setPageSize(paper); }, QMarginsF());
    press(page);
    return rendered(pdf);
}

void TestPrinting::pageOnLetter_data() {
    QTest::addColumn<Page>("page");
    QTest::newRow("Print") << Page::Captioned;
    QTest::newRow("P") << Page::Plain;
}

void TestPrinting::pageOnLetter() {
    QFETCH(Page, page);
    const Letter e = letter(page);
    RecordingGraphics g(612, 792);
    printing::drawPage(g, 612, 792, *app_, page, 31);
    QCOMPARE(app_->maxDaysInMonth, 31);

    // Background, then the white band from where the day lines end down past the paper's edge.
    const QList<Call> fills = g.of(Call::Fill);
    QCOMPARE(fills.size(), 2);
    QCOMPARE(QList<int>({fills[0].x1, fills[0].y1, fills[0].x2, fills[0].y2}), QList<int>({0, 0, 610, 790}));
    QCOMPARE(fills[0].color, QColor(background));
    QCOMPARE(QList<int>({fills[1].x1, fills[1].y1}), QList<int>({0, e.bandTop}));
    QVERIFY(fills[1].y1 + fills[1].y2 >= 792);
    QCOMPARE(fills[1].color, QColor(white));

    // 31 day lines every 20 points, the chart day's thicker, then the zero line.
    const QList<Call> lines = g.of(Call::Line);
    for (int day = 1; day <= 31; ++day) {
        const Call& c = lines[day - 1];
        const int x = 10 + (day - 1) * 20;
        QCOMPARE(QList<int>({c.x1, c.y1, c.x2, c.y2}), QList<int>({x, 0, x, e.lineBottom}));
        QCOMPARE(c.penWidth, day == 15 ? 3 : 1);
        QCOMPARE(c.color, QColor(gridColour));
    }
    const Call& zero = lines[31];
    QCOMPARE(QList<int>({zero.x1, zero.y1, zero.x2, zero.y2}), QList<int>({0, e.zeroY, 610, e.zeroY}));
    QCOMPARE(zero.penHeight, 2);

    // Numbers on the band, the chart day's red and bold.
    const QList<Call> texts = g.of(Call::Text);
    for (int day = 1; day <= 31; ++day) {
        const Call& c = texts[day - 1];
        QCOMPARE(c.text, QString::number(day));
        QCOMPARE(QList<int>({c.x1, c.y1}), QList<int>({(day <= 9 ? 6 : 2) + (day - 1) * 20, e.baseline}));
        QCOMPARE(c.color, day == 15 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        QCOMPARE(c.bold, day == 15);
        QCOMPARE(c.textSize, 0);
    }

    // Three curves of 30 segments each, ending on the worked points.
    const QList<Call> curves = lines.mid(32);
    QCOMPARE(curves.size(), 90);
    QCOMPARE(QList<int>({curves[0].x1, curves[0].y1}), QList<int>({10, page == Page::Captioned ? 352 : 382}));
    for (const Point& p : e.points) {
        const Call& c = curves[p.curve * 30 + p.age - 1];
        QCOMPARE(QList<int>({c.x2, c.y2}), QList<int>({p.x, p.y}));
        QCOMPARE(c.color, QColor(p.colour));
        QCOMPARE(c.penWidth, 10);
    }

    const QList<Call> rects = g.of(Call::Rect);
    if (page == Page::Plain) {
        QVERIFY(rects.isEmpty());
        QCOMPARE(texts.size(), 31);
    } else {
        // The frame lies between the physical and the emotional curve, 1 by 1 and black.
        QCOMPARE(rects.size(), 1);
        const Call& frame = rects[0];
        QCOMPARE(QList<int>({frame.x1, frame.y1, frame.x2, frame.y2}), QList<int>({0, 730, 610, 788}));
        QCOMPARE(QList<int>({frame.penWidth, frame.penHeight}), QList<int>({1, 1}));
        QCOMPARE(frame.color, QColor(black));
        qsizetype frameAt = 0;
        while (g.calls[frameAt].kind != Call::Rect)
            ++frameAt;
        QCOMPARE(g.calls[frameAt - 1].color, QColor(physical));
        QCOMPARE(g.calls[frameAt + 1].color, QColor(emotional));

        QCOMPARE(texts.size(), 33);
        const Call& name = texts[31];
        const Call& age = texts[32];
        QCOMPARE(name.text, QStringLiteral("Anna Rossi, Friday, March 1, 2024"));
        QCOMPARE(QList<int>({name.x1, name.y1}), QList<int>({0, 750}));
        QCOMPARE(age.text, QStringLiteral("Friday, March 15, 2024 your age is 14 days."));
        QCOMPARE(QList<int>({age.x1, age.y1}), QList<int>({0, 770}));
        for (const Call& c : {name, age}) {
            QCOMPARE(c.textSize, 10);
            QCOMPARE(c.color, QColor(black));
            QVERIFY(!c.bold);
        }
        QCOMPARE(g.calls.last().text, age.text);
    }

    // The same page on an image.
    const QImage image = pageImage(*app_, page);
    checkPixels(image, e, unpainted);
    // Dark caption text on the white band.
    if (page == Page::Captioned) {
        int dark = 0;
        for (int y = 738; y < 775; ++y)
            for (int x = 2; x < 600; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    }
}

void TestPrinting::captionBoldOnlyOnTheMonthsLastDay_data() {
    QTest::addColumn<qint64>("chartDay");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the 31st of March") << qint64(31) << true;
    QTest::newRow("the 30th of March") << qint64(30) << false;
    QTest::newRow("the 1st") << qint64(1) << false;
}

void TestPrinting::captionBoldOnlyOnTheMonthsLastDay() {
    QFETCH(qint64, chartDay);
    QFETCH(bool, bold);
    app_->dayOfCalc = chartDay;
    RecordingGraphics g(612, 792);
    printing::drawPage(g, 612, 792, *app_, Page::Captioned, 31);
    const QList<Call> texts = g.of(Call::Text);
    QCOMPARE(texts.size(), 33);
    QCOMPARE(texts[31].bold, bold);
    QCOMPARE(texts[32].bold, bold);
}

void TestPrinting::captionLines_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("chart");
    QTest::addColumn<qint64>("age");
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<QString>("ageLine");
    QTest::newRow("grown up") << "Rossi" << QDate(1980, 3, 22) << QDate(2024, 3, 15) << qint64(16064)
                              << "Anna Rossi, Saturday, March 22, 1980"
                              << "Friday, March 15, 2024 your age is 16064 days.";
    QTest::newRow("no last name") << "" << QDate(1980, 3, 22) << QDate(2024, 3, 15) << qint64(16064)
                                  << "Anna , Saturday, March 22, 1980"
                                  << "Friday, March 15, 2024 your age is 16064 days.";
    // Dates on a 30th and a 31st come out whole, whatever month today is in.
    QTest::newRow("30th and 31st") << "Rossi" << QDate(1990, 4, 30) << QDate(2024, 3, 31) << qint64(12389)
                                   << "Anna Rossi, Monday, April 30, 1990"
                                   << "Sunday, March 31, 2024 your age is 12389 days.";
    QTest::newRow("one day old") << "Rossi" << QDate(2024, 3, 14) << QDate(2024, 3, 15) << qint64(1)
                                 << "Anna Rossi, Thursday, March 14, 2024"
                                 << "Friday, March 15, 2024 your age is 1 days.";
    QTest::newRow("charted before birth") << "Rossi" << QDate(2024, 3, 22) << QDate(2024, 2, 15) << qint64(-1)
                                          << "Anna Rossi, Friday, March 22, 2024"
                                          << "Thursday, February 15, 2024 your age is -1 days.";
}

void TestPrinting::captionLines() {
    QFETCH(QString, last);
    QFETCH(QDate, birth);
    QFETCH(QDate, chart);
    QFETCH(qint64, age);
    app_->bioNameLast = last;
    app_->dayOfBirth = birth.day(), app_->monthOfBirth = birth.month(), app_->yearOfBirth = birth.year();
    app_->dayOfCalc = chart.day(), app_->monthOfCalc = chart.month(), app_->yearOfCalc = chart.year();
    app_->daysOfLife = age;
    QTEST(printing::nameLine(*app_), "nameLine");
    QTEST(printing::ageLine(*app_), "ageLine");
}

void TestPrinting::birthDateStaysAfterARightToLeftName_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("rightToLeft");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Its long date starts with the year.
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QString avi = QStringLiteral("\u05D0\u05D1\u05D9\u200F"); // ending in a right-to-left mark
    QTest::newRow("Hebrew names of different lengths")
        << QStringLiteral("\u05D0\u05D1\u05E8\u05D4\u05DD") << QStringLiteral("\u05DC\u05D5\u05D9") << english
        << true;
    QTest::newRow("Hebrew names, year first")
        << avi << QStringLiteral("\u05DB\u05D4\u05DF") << hungarian << true;
    QTest::newRow("Arabic names") << QStringLiteral("\u0645\u062D\u0645\u062F")
                                  << QStringLiteral("\u0627\u0644\u0639\u0644\u064A") << english << true;
    // A name of two scripts runs in the direction of its first letter's.
    QTest::newRow("Hebrew first name") << avi << "Cohen" << english << true;
    QTest::newRow("Hebrew first name alone") << avi << "" << hungarian << true;
    QTest::newRow("Hebrew last name ending in a mark")
        << "Anna" << QStringLiteral("\u05DB\u05D4\u05DF\u200F") << hungarian << false;
    QTest::newRow("Arabic last name")
        << "Anna" << QStringLiteral("\u0633\u0645\u064A\u0631") << hungarian << false;
}

// The full name reads first name, then last name, in its own direction: from the right for a right-to-left
// one, which each name isolated on its own turned around. Unless the name is kept apart, it turns the
// caption's line around (drawn from its first strong letter's direction), or takes a date's leading year
// into its own run: the date came out left of the name.
void TestPrinting::birthDateStaysAfterARightToLeftName() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QLocale, locale);
    QFETCH(bool, rightToLeft);
    app_->bioName = first;
    app_->bioNameLast = last;
    app_->dayOfBirth = 5, app_->monthOfBirth = 3, app_->yearOfBirth = 1970;
    QLocale::setDefault(locale);
    const QString line = printing::nameLine(*app_);
    const QString date = longDate(QDate(1970, 3, 5));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(line.endsWith(", " + date), qPrintable(line));
    QFont font = QApplication::font();
    font.setPixelSize(10);
    if (!last.isEmpty()) QVERIFY2(namesInOrder(line, font, first, last, rightToLeft), qPrintable(line));
    // Drawn as the caption draws it.
    const auto drawn = [](const QString& text) {
        QImage image(612, 30, QImage::Format_RGB32);
        image.fill(white);
        PainterGraphics g(&image);
        g.TextSize = 10;
        g.DrawString(text, 0, 20);
        return image;
    };
    QVERIFY(drawnFirst(drawn(line), drawn(line.chopped(date.size()))));
    // What keeps a name apart draws nothing.
    for (const QString& name : {first, last})
        QCOMPARE(drawn(QChar(0x2068) + name + QChar(0x2069)), drawn(name));
}

void TestPrinting::longNameIsCutSoTheBirthDateIsPrinted_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("cut");
    const auto letters = [](const QString& word, int count) { return word.repeated(count).left(count); };
    QTest::newRow("Latin, 45 letters each") << letters("Abcdefghi", 45) << letters("Zyxwvutsr", 45) << true;
    // Hebrew letters are narrower: 45 of each fit.
    QTest::newRow("Hebrew, 70 letters each") << letters(QStringLiteral("\u05D0\u05D1\u05E8\u05D4\u05DD"), 70)
                                             << letters(QStringLiteral("\u05DC\u05D5\u05D9"), 70) << true;
    QTest::newRow("Chinese, 45 characters each")
        << letters(QStringLiteral("\u5C71\u7530"), 45) << letters(QStringLiteral("\u592A\u90CE"), 45) << true;
    // Each one character of two UTF-16 units.
    QTest::newRow("emoji, 45 each") << QStringLiteral("\U0001F382").repeated(45)
                                    << QStringLiteral("\U0001F600").repeated(45) << true;
    // Cut within a part that runs against the name's direction.
    QTest::newRow("Hebrew first name, long Latin last name")
        << QStringLiteral("\u05D0\u05D1\u05D9") << letters("Zyxwvutsr", 100) << true;
    // Qt keeps the mark of the part cut off, after the "…".
    QTest::newRow("Hebrew first name, long Latin last name ending in U+200F")
        << QStringLiteral("\u05D0\u05D1\u05D9") << letters("Zyxwvutsr", 100) + QChar(0x200F) << true;
    QTest::newRow("Latin first name, long Hebrew last name")
        << "Anna" << letters(QStringLiteral("\u05DC\u05D5\u05D9"), 140) << true;
    QTest::newRow("short Latin name") << "Anna"
                                      << "Rossi" << false;
}

// A name line wider than the page ran off its right edge, and the PDF held the birth date cut short. The
// name is cut short instead; a line that fits is printed as it always was.
void TestPrinting::longNameIsCutSoTheBirthDateIsPrinted() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, cut);
    app_->bioName = first;
    app_->bioNameLast = last;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    answerDialogs(true, true, pdf);
    press(Page::Captioned);
    QVERIFY2(told_.isEmpty(), qPrintable(told_.join(u'\n')));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral(", Friday, March 1, 2024")), qPrintable(text));
    QCOMPARE(text.contains(QChar(0x2026)), cut);
    if (!cut) QVERIFY2(text.contains(QStringLiteral("Anna Rossi, Friday, March 1, 2024")), qPrintable(text));

    // The line asked for: no character cut in two, and a name's isolate closed before the date.
    RecordingGraphics g(612, 792);
    printing::drawPage(g, 612, 792, *app_, Page::Captioned, 31);
    const QString line = g.of(Call::Text).at(31).text;
    QVERIFY2(line.endsWith(QStringLiteral(", Friday, March 1, 2024")), qPrintable(line));
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i].isHighSurrogate())
            QVERIFY(i + 1 < line.size() && line[++i].isLowSurrogate());
        else
            QVERIFY(!line[i].isLowSurrogate());
    }
    QCOMPARE(line.count(QChar(0x2069)), line.count(QChar(0x2068)));
    QCOMPARE(line == printing::nameLine(*app_), !cut);
    if (!cut) return;

    // The "…" stands where the name was cut: next to the last character kept, on the side that character
    // reads toward. After Latin letters cut within a Hebrew name it took the Hebrew direction and was drawn
    // at the Latin part's far end.
    const qsizetype ellipsis = line.lastIndexOf(QChar(0x2026));
    QVERIFY(ellipsis > 0);
    qsizetype kept = ellipsis - 1;
    while (line[kept].category() == QChar::Other_Format || line[kept].isLowSurrogate())
        --kept;
    const int count = line[kept].isHighSurrogate() ? 2 : 1;
    const QChar::Direction direction = QChar::direction(QStringView(line).mid(kept, count).toUcs4().at(0));
    QFont font = QApplication::font();
    font.setPixelSize(10);
    QTextLayout layout(line, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const Extent dots = drawnAt(layout, ellipsis, 1);
    const Extent before = drawnAt(layout, kept, count);
    const qreal gap = direction == QChar::DirR ? before.left - dots.right : dots.left - before.right;
    QVERIFY2(qAbs(gap) < 0.5, qPrintable(QStringLiteral("%1 apart: %2").arg(gap).arg(line)));

    // A first name kept whole stays where the name begins, at the right of a right-to-left one.
    const qsizetype at = line.indexOf(first + u' ');
    if (at < 0) return;
    const qsizetype restAt = at + first.size() + 1;
    const Extent firstName = drawnAt(layout, at, first.size());
    const Extent rest = drawnAt(layout, restAt, ellipsis - restAt);
    QVERIFY2(first.isRightToLeft() ? rest.right <= firstName.left + 0.5 : firstName.right <= rest.left + 0.5,
             qPrintable(line));
}

void TestPrinting::cancelPrintsNothing_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("pageSetupAccepted");
    QTest::addColumn<QStringList>("shown");
    const QStringList setupOnly{"page setup"};
    const QStringList both{"page setup", "print"};
    QTest::newRow("Print, page setup cancelled") << Page::Captioned << false << setupOnly;
    QTest::newRow("Print, print dialog cancelled") << Page::Captioned << true << both;
    QTest::newRow("P, page setup cancelled") << Page::Plain << false << setupOnly;
    QTest::newRow("P, print dialog cancelled") << Page::Plain << true << both;
}

void TestPrinting::cancelPrintsNothing() {
    QFETCH(Page, page);
    QFETCH(bool, pageSetupAccepted);
    QFETCH(QStringList, shown);
    answerDialogs(pageSetupAccepted, false);
    press(page);
    QCOMPARE(shown_, shown);
    QCOMPARE(app_->maxDaysInMonth, 17);
    QVERIFY(told_.isEmpty());
    QVERIFY(QDir(out_.path()).isEmpty());
}

void TestPrinting::printsOnePdfPage_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("a4");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("qtsDialog"); // printed through Qt's own print dialog
    QTest::addColumn<QRect>("area");     // within the margins, in points on the sheet
    QTest::addColumn<QDate>("charted");
    QTest::addColumn<QString>("title"); // the job's name
    const QDate march(2024, 3, 15);
    const QString marchTitle = QStringLiteral("Orvanta - March 2024");
    const QRect asTheyComeOnLetter(10, 10, 592, 772);
    // 25, 30, 20 and 15 mm are 71, 85, 57 and 43 points.
    const QMarginsF typed(25, 30, 20, 15);
    const QRect withinTyped(71, 85, 612 - 71 - 57, 792 - 85 - 43);
    QTest::newRow("Print") << Page::Captioned << false << asTheyCome << false << asTheyComeOnLetter << march
                           << marchTitle;
    QTest::newRow("P") << Page::Plain << false << asTheyCome << false << asTheyComeOnLetter << march
                       << marchTitle;
    QTest::newRow("Print with no margins")
        << Page::Captioned << false << QMarginsF() << false << QRect(0, 0, 612, 792) << march << marchTitle;
    QTest::newRow("P with no margins")
        << Page::Plain << false << QMarginsF() << false << QRect(0, 0, 612, 792) << march << marchTitle;
    QTest::newRow("Print within margins typed")
        << Page::Captioned << false << typed << false << withinTyped << march << marchTitle;
    QTest::newRow("P within margins typed")
        << Page::Plain << false << typed << false << withinTyped << march << marchTitle;
    QTest::newRow("Print within margins typed, through Qt's print dialog")
        << Page::Captioned << false << typed << true << withinTyped << march << marchTitle;
    QTest::newRow("Print on A4 chosen in the print dialog")
        << Page::Captioned << true << asTheyCome << false << QRect(10, 10, 575, 822) << QDate(1999, 12, 15)
        << "Orvanta - December 1999";
}

// The page is drawn within the page setup's margins, which a printer needs for what it cannot print at the
// paper's edge: it was drawn on the whole sheet, its frame and the first letters of its lines lost on paper.
void TestPrinting::printsOnePdfPage() {
    QFETCH(Page, page);
    QFETCH(bool, a4);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, qtsDialog);
    QFETCH(QRect, area);
    QFETCH(QDate, charted);
    QFETCH(QString, title);
    app_->dayOfCalc = charted.day(), app_->monthOfCalc = charted.month(), app_->yearOfCalc = charted.year();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    if (qtsDialog) {
        printThroughDialog(pdf, false, margins);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(qtAsked_, QStringList());
    } else {
        answerDialogs(
            true, true, pdf,
            [a4](QPrinter* printer) {
                if (a4) printer->setPageSize(QPageSize(QPageSize::A4));
            },
            margins);
        press(page);
        QCOMPARE(shown_, QStringList({"page setup", "print"}));
    }
    QVERIFY2(told_.isEmpty(), qPrintable(told_.join(u'\n')));
    QCOMPARE(app_->maxDaysInMonth, 31);

    const QString info = pdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    // The job's name, which print queues list and a PDF keeps as its title.
    const QRegularExpression titled(QStringLiteral("^Title: +%1$").arg(QRegularExpression::escape(title)),
                                    QRegularExpression::MultilineOption);
    QVERIFY2(info.contains(titled), qPrintable(info));
    const QSize sheet = a4 ? QSize(595, 842) : QSize(612, 792);
    QVERIFY2(info.contains(QStringLiteral("%1 x %2 pts").arg(sheet.width()).arg(sheet.height())),
             qPrintable(info));
    const QImage image = rendered(pdf);
    QCOMPARE(image.size(), sheet);
    // Nothing in the margins: the caption frame, which reaches below the page, is cut at its foot.
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (!area.contains(x, y) && image.pixel(x, y) != white)
                QFAIL(qPrintable(QStringLiteral("painted in the margins at %1, %2").arg(x).arg(y)));
        }
    }
    if (area.size() == sheet) {
        checkPixels(image, letter(page), white);
        return;
    }
    // Within them, the page that a sheet of their size gets whole.
    const int differing = differingPixels(image.copy(area), wholeSheet(page, area.size()));
    QVERIFY2(differing <= area.width() * area.height() / 1000, qPrintable(QString::number(differing)));
    if (!a4) return;
    // On A4 the whole layout follows the taller, narrower paper: band and caption at the page's foot.
    const int foot = area.bottom() + 1;
    QCOMPARE(image.pixel(300, foot - 1), white);
    QCOMPARE(image.pixel(300, foot - 62), black);
    QCOMPARE(image.pixel(300, foot - 83), background);
}

void TestPrinting::printsInTheColourModeChosen_data() {
    QTest::addColumn<bool>("grayscale");
    QTest::newRow("colour, as the printer starts") << false;
    QTest::newRow("grayscale chosen in the print dialog") << true;
}

void TestPrinting::printsInTheColourModeChosen() {
    QFETCH(bool, grayscale);
    const QString pdf = out_.filePath(QStringLiteral("chart.pdf"));
    answerDialogs(
        true, true, pdf,
        [grayscale](QPrinter* printer) {
            if (grayscale) printer->setColorMode(QPrinter::GrayScale);
        },
        QMarginsF());
    press(Page::Captioned);
    QVERIFY2(told_.isEmpty(), qPrintable(told_.join(u'\n')));

    const QImage image = rendered(pdf);
    QCOMPARE(image.size(), QSize(612, 792));
    QSet<QRgb> shades;
    qsizetype coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            shades << p;
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    }
    if (!grayscale) {
        QVERIFY(coloured > 0);
        checkPixels(image, letter(Page::Captioned), white);
        return;
    }
    QCOMPARE(coloured, 0);
    // Still the whole page: background, band, grid, the three curves and the caption each in a shade.
    QVERIFY2(shades.size() >= 7, qPrintable(QString::number(shades.size())));
    const int grey = qGray(background);
    QCOMPARE(image.pixel(300, letter(Page::Captioned).bandTop - 1), qRgb(grey, grey, grey));
}

void TestPrinting::unwritablePathIsTold_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderOfTheName");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "no such folder/chart.pdf" << false << "No such file or directory";
    QTest::newRow("a folder of the name") << "chart.pdf" << true << "it is a folder";
}

void TestPrinting::unwritablePathIsTold() {
    QFETCH(QString, name);
    QFETCH(bool, folderOfTheName);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(name);
    if (folderOfTheName) QVERIFY(QDir().mkdir(pdf));
    const QStringList before = entriesOf(folder.path());
    answerDialogs(true, true, pdf);
    press(Page::Captioned);
    QCOMPARE(told_, QStringList({printFailure(pdf, reason)}));
    QCOMPARE(entriesOf(folder.path()), before);
}

void TestPrinting::failedWriteKeepsTheOlderFile_data() {
    // Where the disk fills up: a share of the page's PDF in percent, less some bytes.
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("less");
    QTest::newRow("nothing written") << 0 << 0;
    QTest::newRow("cut in the middle") << 50 << 0;
    QTest::newRow("all but the last byte") << 100 << 1;
}

void TestPrinting::failedWriteKeepsTheOlderFile() {
    QFETCH(int, percent);
    QFETCH(int, less);
    QTemporaryDir folder;
    const QString whole = folder.filePath(QStringLiteral("whole.pdf"));
    answerDialogs(true, true, whole);
    press(Page::Captioned);
    QVERIFY2(told_.isEmpty(), qPrintable(told_.join(u'\n')));
    const qint64 size = QFileInfo(whole).size();
    QVERIFY(size > 1000);
    QVERIFY(QFile::remove(whole));

    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    const QByteArray older = "%PDF-1.4 an older chart";
    QVERIFY(writeBytes(pdf, older));
    answerDialogs(true, true, pdf);
    {
        FileSizeLimit full(rlim_t(size * percent / 100 - less));
        press(Page::Captioned);
    }
    QCOMPARE(told_, QStringList({printFailure(pdf, QStringLiteral("File too large"))}));
    QCOMPARE(readBytes(pdf), older);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("chart.pdf")}));
}

void TestPrinting::marginsLeavingNoRoomPrintNothing_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("paper"); // as the page setup lists it
    QTest::addColumn<QSizeF>("custom"); // a custom paper's size in millimetres
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("toPrinter"); // else to a file
    QTest::addColumn<bool>("told");      // else printed
    const QString letter = QStringLiteral("Letter / ANSI A");
    const QMarginsF noHeight(10, 150, 10, 150);
    const QMarginsF noWidth(150, 10, 150, 10);
    const QSizeF tiny(5, 5);
    // 26 points high: room for the plain chart, not for the caption's 60 points under it.
    const QMarginsF noCaptionHeight(10, 130, 10, 140);
    QTest::newRow("Print, Letter, top and bottom 150 mm")
        << Page::Captioned << letter << QSizeF() << noHeight << false << true;
    QTest::newRow("P, Letter, top and bottom 150 mm")
        << Page::Plain << letter << QSizeF() << noHeight << false << true;
    QTest::newRow("Print, A4, left and right 150 mm")
        << Page::Captioned << "A4" << QSizeF() << noWidth << false << true;
    QTest::newRow("P, A4, left and right 150 mm")
        << Page::Plain << "A4" << QSizeF() << noWidth << false << true;
    QTest::newRow("Print, 5 x 5 mm paper, 3 mm margins")
        << Page::Captioned << "Custom" << tiny << QMarginsF(3, 3, 3, 3) << false << true;
    QTest::newRow("P, 5 x 5 mm paper, 3 mm margins")
        << Page::Plain << "Custom" << tiny << QMarginsF(3, 3, 3, 3) << false << true;
    QTest::newRow("P on a printer, Letter, top and bottom 150 mm")
        << Page::Plain << letter << QSizeF() << noHeight << true << true;
    QTest::newRow("Print, Letter, top 130 and bottom 140 mm")
        << Page::Captioned << letter << QSizeF() << noCaptionHeight << false << true;
    QTest::newRow("P, Letter, top 130 and bottom 140 mm")
        << Page::Plain << letter << QSizeF() << noCaptionHeight << false << false;
}

// Qt's page setup takes each margin up to the paper's size, so that together they may leave the chart no
// width or no height: a blank page was printed, or written over the file, and nothing said. The margins are
// typed into Qt's own page setup, as the program runs it. A page with room for the chart alone is printed
// by "P", and told by "Print", whose caption has none.
void TestPrinting::marginsLeavingNoRoomPrintNothing() {
    QFETCH(Page, page);
    QFETCH(QString, paper);
    QFETCH(QSizeF, custom);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, toPrinter);
    QFETCH(bool, told);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    const QByteArray older = "%PDF-1.4 an older chart";
    QVERIFY(writeBytes(pdf, older));
    // A printer: Qt's PDF engine named as one, on which a page begun is told as a failure.
    answerDialogs(true, true, pdf, [toPrinter](QPrinter* printer) {
        if (!toPrinter) return;
        printer->setOutputFileName({});
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Office"));
    });
    seams().pageSetup = nullptr;
    bool found = false;
    whenModal<QPageSetupDialog>(
        [&](QPageSetupDialog* dialog) {
            typeIntoPageSetup(dialog, paper, custom, margins);
            dialog->accept();
        },
        &found);
    press(page);
    QVERIFY(found);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown_, QStringList({"print"}));
    if (!told) {
        QVERIFY2(told_.isEmpty(), qPrintable(told_.join(u'\n')));
        QCOMPARE(app_->maxDaysInMonth, 31);
        QVERIFY2(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(pdf));
        // The chart is on the page, its background above the white band.
        const QImage image = rendered(pdf);
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixel(x, y) == background;
        QVERIFY(drawn);
        return;
    }
    QCOMPARE(told_,
             QStringList({QStringLiteral(
                 "The chart could not be printed: the margins of the page setup leave no room for it.")}));
    QCOMPARE(app_->maxDaysInMonth, 17);
    QCOMPARE(readBytes(pdf), older);
    QCOMPARE(entriesOf(folder.path()), QStringList({QStringLiteral("chart.pdf")}));
}

// A printer that takes no page, its name holding a right-to-left override: Qt's PDF engine named as a
// printer, without a file to write to (QPrinter itself takes the name of none but an installed printer).
void TestPrinting::printerThatFailsIsNamedApart() {
    const QString printer = QStringLiteral("Office\u202Eevil");
    answerDialogs(true, true, {}, [&printer](QPrinter* chosen) {
        chosen->setOutputFileName({});
        chosen->setOutputFormat(QPrinter::PdfFormat);
        chosen->printEngine()->setProperty(QPrintEngine::PPK_PrinterName, printer);
    });
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    press(Page::Captioned);
    QCOMPARE(told_, QStringList("The chart could not be printed: " + apart(printer)));
}

void TestPrinting::neverPrintsOverWhatIsNotAFile() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    QVERIFY(makeNode(pdf, kind));
    const QStringList before = entriesOf(folder.path());
    answerDialogs(true, true, pdf);
    press(Page::Captioned);
    QCOMPARE(told_, QStringList({printFailure(pdf, QStringLiteral("it is not a file"))}));
    QCOMPARE(nodeKind(pdf), kind);
    QCOMPARE(entriesOf(folder.path()), before);
}

void TestPrinting::printDialogEndsOnWhatIsNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byAccept"); // the dialog accepted by a call rather than by its Print button
    QTest::newRow("pipe") << "pipe" << false;
    QTest::newRow("link to a pipe") << "link to pipe" << false;
    QTest::newRow("socket") << "socket" << false;
    QTest::newRow("link to a device") << "link to character device" << false;
    QTest::newRow("socket, accepted by a call") << "socket" << true;
}

// Qt's own print dialog, on "Print", opens the output file typed in it to see that it can be written, before
// it accepts: a pipe without a reader would hold the program there for good. Here a reader keeps the pipe
// open, so that were it opened, Qt would go on at once to ask about the file, which the test sees, and
// anything written into it would be seen too.
void TestPrinting::printDialogEndsOnWhatIsNotAFile() {
    QFETCH(QString, kind);
    QFETCH(bool, byAccept);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    QVERIFY(makeNode(pdf, kind));
    const QStringList before = entriesOf(folder.path());
    const QStringList homeBefore = entriesOf(home_.path());
    const bool pipe = kind.endsWith(QStringLiteral("pipe"));
    const int reader =
        pipe ? open(QFile::encodeName(pdf).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const auto closeReader = qScopeGuard([&] {
        if (reader >= 0) close(reader);
    });
    QVERIFY(!pipe || reader >= 0);

    printThroughDialog(pdf, byAccept);
    if (QTest::currentTestFailed()) return;

    QCOMPARE(qtAsked_, QStringList());
    QCOMPARE(told_, QStringList({printFailure(pdf, QStringLiteral("it is not a file"))}));
    QCOMPARE(app_->maxDaysInMonth, 17);
    QCOMPARE(nodeKind(pdf), kind);
    QCOMPARE(entriesOf(folder.path()), before);
    QCOMPARE(entriesOf(home_.path()), homeBefore);
    if (pipe) {
        char byte;
        QCOMPARE(read(reader, &byte, 1), ssize_t(0));
    }
}

void TestPrinting::relativeNameIsTheFileUnderHome_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("underHome"); // else in the current folder
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file under home") << "chart.pdf" << true << "file";
    QTest::newRow("a file in a folder under home") << "sub/chart.pdf" << true << "file";
    QTest::newRow("a pipe under home") << "chart.pdf" << true << "pipe";
    QTest::newRow("a file in the current folder") << "chart.pdf" << false << "file";
    // Qt refuses an empty name itself; made into a name under home, it was the home folder.
    QTest::newRow("no name") << "" << true << "folder";
}

// Qt's print dialog writes a relative name under the home folder, whatever the current folder is. Its
// question before writing over a file, and the check for what is not a file, were of the name in the current
// folder: a file under home was replaced unasked, a pipe there was only found by the print, and a file in the
// current folder was asked about, though another one was written.
void TestPrinting::relativeNameIsTheFileUnderHome() {
    QFETCH(QString, typed);
    QFETCH(bool, underHome);
    QFETCH(QString, kind);
    QTemporaryDir home;
    QTemporaryDir current;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldCurrent = QDir::currentPath();
    int reader = -1;
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        QDir::setCurrent(oldCurrent);
        if (reader >= 0) close(reader);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir::setCurrent(current.path()));

    const QString written = home.filePath(typed);
    const QString there = underHome ? written : current.filePath(typed);
    QVERIFY(QDir().mkpath(QFileInfo(there).path()));
    const QByteArray older = "%PDF-1.4 an older chart";
    if (kind == QStringLiteral("file")) {
        QVERIFY(writeBytes(there, older));
    } else if (kind != QStringLiteral("folder")) {
        QVERIFY(makeNode(there, kind));
        reader = open(QFile::encodeName(there).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
    }
    const QStringList currentBefore = entriesOf(current.path());

    printThroughDialog(typed);
    if (QTest::currentTestFailed()) return;

    // Qt asks about the file written, by its full name, and is answered "No"; it tells of an empty name.
    QStringList asked;
    if (typed.isEmpty())
        asked << QStringLiteral("File  is not writable.\nPlease choose a different file name.");
    else if (underHome && kind == QStringLiteral("file"))
        asked << written + QStringLiteral(" already exists.\nDo you want to overwrite it?");
    QCOMPARE(qtAsked_, asked);
    QCOMPARE(nodeKind(there), kind);
    QCOMPARE(entriesOf(current.path()), currentBefore);
    if (kind == QStringLiteral("pipe")) {
        QCOMPARE(told_, QStringList({printFailure(written, QStringLiteral("it is not a file"))}));
        QCOMPARE(app_->maxDaysInMonth, 17);
        char byte;
        QCOMPARE(read(reader, &byte, 1), ssize_t(0));
        return;
    }
    if (kind == QStringLiteral("file")) QCOMPARE(readBytes(there), older);
    QVERIFY2(told_.isEmpty(), qPrintable(told_.join(u'\n')));
    if (!asked.isEmpty()) {
        QCOMPARE(app_->maxDaysInMonth, 17);
        return;
    }
    QCOMPARE(app_->maxDaysInMonth, 31);
    QVERIFY2(pdfInfo(written).contains(QStringLiteral("Pages: ")), qPrintable(written));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
