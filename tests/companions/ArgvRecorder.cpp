// A stand-in for a started program: writes its argument vector, one
// argument a line, into the file named by ARGV_RECORD_FILE, after sleeping
// ARGV_RECORD_SLEEP_MS milliseconds when that is set.
#include <chrono>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    if (const char* sleep = std::getenv("ARGV_RECORD_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    const char* path = std::getenv("ARGV_RECORD_FILE");
    if (!path)
        return 2;
    // Written under another name and renamed, so a reader never sees half.
    const std::string partial = std::string(path) + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (!file)
        return 3;
    for (int i = 0; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return std::rename(partial.c_str(), path) == 0 ? 0 : 4;
}
