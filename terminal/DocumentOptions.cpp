/*
 * Copies the session options between the struct and the ini file. The string options are named one
 * by one in read() and write(), while the int options go through one shared table, so a new int
 * option needs a single line there. A new string option has to be added to both methods under the
 * same section and key.
 */
#include "DocumentOptions.h"

#include <IniFile.h>

namespace {

const QByteArray Options = "Options Section";

// One table of int options serves both reading and writing.
template <typename Options, typename F> void forEachIntOption(Options& o, F f)
{
    // The object's type is deduced, so read() gets int references it can assign and write() gets
    // const ones.
    f("MailBell", o.mailBell);
    f("MailWindow", o.mailWindow);
    f("BellOn", o.bellOn);
    f("DisableWSPrint", o.disableWSPrint);
    f("Cart#", o.cartNumber);
    f("SlaveQuoteChar", o.slaveQuoteChar);
    f("WP Interface", o.wpInterface);
    f("TORV Edit Boxes", o.editBoxes);
    f("Disconnect On 255", o.disconnectOn255);
    f("Use Acrobat", o.useAcrobat);
    f("Use Acrobat 10MB", o.useAcrobat10MB);
    f("Wait on Acrobat", o.waitOnAcrobat);
    f("Use Excel", o.useExcel);
}

} // namespace

void DocumentOptions::read(const IniFile& ini)
{
    // The present value is passed as the default, so a missing key is meant to leave the option as
    // it was.
    printerPort = ini.readString(Options, "PrinterPort", printerPort);
    clickSound = ini.readString("Multi Media", "ClickSound", clickSound);
    ipAddress = ini.readString("TTY Configuration", "IP Address", ipAddress);
    forEachIntOption(*this, [&ini](const char* key, int& value) {
        value = ini.readInt(Options, key, value);
    });
}

void DocumentOptions::write(IniFile& ini) const
{
    ini.writeString(Options, "PrinterPort", printerPort);
    ini.writeString("Multi Media", "ClickSound", clickSound);
    ini.writeString("TTY Configuration", "IP Address", ipAddress);
    forEachIntOption(*this, [&ini](const char* key, const int& value) {
        ini.writeInt(Options, key, value);
    });
}
