#pragma once

#include <QString>
#include <QStringList>

// What lumagrab's command line set. Numeric options stay -1 when not given,
// so that the stored settings apply instead.
struct ScanCmdInfo
{
    bool install = false;
    int colourMode = -1;  // c=: 0 black and white, 1 grey scale, 2 colour
    int resolution = -1;  // d=: dots per inch
    int sizeIndex = -1;   // s=: 0 to 4
    int feeder = -1;      // f=: 1 automatic document feeder, 0 not
    QString stampText;    // t= or T=; empty for no stamp
    bool stampTransparent = false; // t= (true) or T= (false)
    QString printerName;  // pp=
    QString printFile;    // pf=
    bool deleteOpenedFile = false; // set by pf=
    QString fileName;     // the document to open (a plain argument)
    QString bareOption;   // the first option given without its '/' or '-' ("pp=Ward")
};

// The message for an option given without its '/' or '-'.
QString bareOptionMessage(const QString& option);

// Parses the arguments after the program name. Options start with '/' or
// '-'; unknown options are ignored; the first plain argument is the
// document, and so is an absolute path ("/home/x/letter.csd") that is not
// an option. One of this program's options without its '/' or '-'
// ("pp=Ward") is not taken as the document: it is kept in bareOption.
ScanCmdInfo parseScanCommandLine(const QStringList& arguments);
