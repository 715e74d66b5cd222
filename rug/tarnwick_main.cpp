#include "RugCmdInfo.h"
#include "TarnwickRun.h"

#include <cstdio>

// tarnwick /m<model> /r<payer> /d<MDS file> /c<CMI file> /o<output file> [/q<flag>] [/v]
int main(int argc, char** argv)
{
    CRugCmdInfo cmdInfo;
    cmdInfo.ParseCommandLine(argc, argv);
    if (cmdInfo.options().show)
        std::fputs("Calculating RUG - Please Wait...\n", stderr);

    std::string message;
    const int exitCode = RunTarnwick(cmdInfo.options(), message);
    if (exitCode != 0)
        std::fprintf(stderr, "tarnwick: %s\n", message.c_str());
    return exitCode;
}
