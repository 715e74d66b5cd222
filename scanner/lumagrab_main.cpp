/*
 * Runs lumagrab on a scanner that must outlive the object referring to it.
 */
#include <LumagrabApp.h>
#include <SaneScanner.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SaneScanner scanner;
    CLumagrabApp lumagrab(scanner);
    return lumagrab.run(app.arguments().mid(1));
}
