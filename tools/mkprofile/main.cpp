// Writes a session profile into an INI file as the Session Profile dialog
// would, with the credentials in their stored (scrambled) form. The demo
// and the end-to-end tests use it to prepare a halvane.ini.
//
//   mkprofile INI NAME HOST [LOGIN PASSWORD] [--startup] [--login-dialog]
//
// Run it in the folder whose file system halvanex will start in: stored
// credentials are bound to that file system.

#include <CommOptsDlg.h>
#include <IniFile.h>

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool startup = args.removeAll(QStringLiteral("--startup")) > 0;
    const bool loginDialog = args.removeAll(QStringLiteral("--login-dialog")) > 0;
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: mkprofile INI NAME HOST [LOGIN PASSWORD] [--startup] [--login-dialog]\n");
        return 2;
    }
    IniFile ini(args[0]);
    CCommOptsDlg profile(ini);
    profile.NewProfile();
    profile.profileName = args[1].toLocal8Bit();
    profile.host = args[2].toLocal8Bit();
    profile.networkHost = true;
    profile.autoLogin = args.size() == 5;
    if (profile.autoLogin) {
        profile.loginName = args[3].toLocal8Bit();
        profile.password = args[4].toLocal8Bit();
    }
    profile.openOnStartup = startup;
    profile.useLoginDialog = loginDialog;
    if (!profile.SaveProfile()) {
        std::fprintf(stderr, "mkprofile: the profile could not be saved\n");
        return 1;
    }
    ini.writeInt("Options Section", "Use Login Dialog", loginDialog ? 1 : 0);
    return 0;
}
