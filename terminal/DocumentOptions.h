#pragma once

#include <QByteArray>

class IniFile;

// The options a session document reads at construction ("Options Section"
// unless noted) and writes back for the primary window.
struct DocumentOptions
{
    QByteArray printerPort = "PRN";
    int mailBell = 0;
    int mailWindow = 0;
    int bellOn = 1;
    int disableWSPrint = 0;
    int cartNumber = 1;
    QByteArray clickSound = "ButtonClick.wav"; // "Multi Media"
    int slaveQuoteChar = 21;
    int wpInterface = 0;
    int editBoxes = 1;
    int disconnectOn255 = 1;
    QByteArray ipAddress;                      // "TTY Configuration"
    int useAcrobat = 1;
    int useAcrobat10MB = 0;
    int waitOnAcrobat = 1;
    int useExcel = 0;

    void read(const IniFile& ini);
    void write(IniFile& ini) const;
};
