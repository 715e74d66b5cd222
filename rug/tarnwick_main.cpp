/*
 * Entry point of the command-line tool: without arguments it prints the usage and returns 1,
 * otherwise it parses the options, runs the calculation and returns RunTarnwick's code. What it
 * prints itself goes to standard error, apart from the result in the output file.
 */
#include "RugCmdInfo.h"
#include "TarnwickRun.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "usage: tarnwick /m<model> /r<payer> /d<MDS file> /c<CMI file> /o<output file> [/q<flag>] [/v]\n"
    "  /m  RUG-III model: 34, 44 or 53\n"
    "  /r  payer: Mcare or Other\n"
    "  /d  the MDS record file\n"
    "  /c  the CMI values file\n"
    "  /o  the result file\n"
    "  /q  1: also classify assessments of reason 05 and 10 (default 0)\n"
    "  /v  announce the calculation on standard error\n"
    "Options also start with '-'; the value follows the letter directly.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    CRugCmdInfo cmdInfo;
    cmdInfo.ParseCommandLine(argc, argv);
    if (cmdInfo.options().show)
        std::fputs("Calculating RUG - Please Wait...\n", stderr);

    std::string message;
    const int exitCode = RunTarnwick(cmdInfo.options(), message);
    // RunTarnwick fills message only when it fails.
    if (exitCode != 0)
        std::fprintf(stderr, "tarnwick: %s\n", message.c_str());
    return exitCode;
}
