#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/QuarnApp.h"

// The application object itself, made the way main makes it.
class QuarnAppTest : public QObject {
    Q_OBJECT

private slots:
    // Qt installs the desktop's locale when the application object is made;
    // the native and OBJ writers and the dialogs' number edits use printf and
    // strtod, so numbers must keep their decimal point whatever the desktop
    // says.  main() asked for such a locale before the object was made.
    void numbersKeepTheirDecimalPointUnderADesktopLocale() {
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", 2.5);
        QCOMPARE(QByteArray(text), QByteArray("2.50"));
        QCOMPARE(std::strtod("0.75", nullptr), 0.75);
    }
};

namespace {

// A desktop locale whose own name is not "C": one that writes a decimal
// comma when the system has one, else C.UTF-8, which every Debian system
// has and whose name still tells whether the numbers were put back to "C".
const char* DesktopLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return name;
    return "C.UTF-8";
}

}  // namespace

int main(int argc, char** argv) {
    const char* desktop = DesktopLocale();
    std::setlocale(LC_ALL, "C");
    // What the desktop session hands the program.
    setenv("LC_ALL", desktop, 1);
    QuarnApp app(argc, argv);
    QuarnAppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "QuarnAppTest.moc"
