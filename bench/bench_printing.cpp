// How long one "Print" to a PDF file takes once both dialogs have been answered: a new printer, the page
// drawn, the file written. The target is under 100 ms.
#include "app/app.h"
#include "printing/print_job.h"
#include "toolkit/seams.h"

#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

class BenchPrinting : public QObject {
    Q_OBJECT
private slots:
    void printToPdf();
};

void BenchPrinting::printToPdf() {
    App app;
    app.setDefaults();
    app.bioName = QStringLiteral("Anna"), app.bioNameLast = QStringLiteral("Rossi");
    app.dayOfBirth = 22, app.monthOfBirth = 3, app.yearOfBirth = 1980;
    app.dayOfCalc = 15, app.monthOfCalc = 3, app.yearOfCalc = 2024;
    app.daysOfLife = 16064;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    seams().pageSetup = [](QWidget*, QPrinter*) { return true; };
    seams().printDialog = [pdf](QWidget*, QPrinter* printer) {
        printer->setOutputFileName(pdf);
        return QDialog::Accepted;
    };
    bool printed = false;
    QBENCHMARK {
        printed = printing::printChart(
            printing::Page::Captioned, [] { return qint64(31); }, nullptr);
    }
    QVERIFY(printed);
    QVERIFY(QFileInfo(pdf).size() > 0);
}

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ORVANTA_OFFSCREEN);
    QApplication application(argc, argv);
    BenchPrinting bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_printing.moc"
