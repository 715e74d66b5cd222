#include "TivorantRun.h"

#include <QCoreApplication>
#include <cstdio>

// tivorant INFILE OUTFILE
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return Tivorant::Run(QCoreApplication::arguments().mid(1), [](const QString& message) {
        std::fprintf(stderr, "tivorant: %s\n", qPrintable(message));
    });
}
