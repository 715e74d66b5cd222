// mkdemomaps: writes the demo maps into a map-server seed folder.
//   mkdemomaps FOLDER
#include "DemoMaps.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mkdemomaps FOLDER\n");
        return 2;
    }
    QString error;
    if (!WriteDemoMaps(args[1], &error)) {
        std::fprintf(stderr, "mkdemomaps: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
