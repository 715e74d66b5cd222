#include "AnchorReport.h"

#include <algorithm>
#include <cstdio>

void AnchorReport::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto it = run.counters.find("bytes_per_second");
        if (it == run.counters.end() || run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // The best repetition: the one least disturbed by other load.
        double& best = m_bytesPerSecond[run.run_name.function_name];
        best = std::max(best, it->second.value);
    }
}

void AnchorReport::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-22s %14s %14s %8s\n", "stream", "ours MB/s", "libvterm MB/s", "ratio");
    for (const Pair& pair : m_pairs) {
        const auto ours = m_bytesPerSecond.find(pair.ours);
        const auto theirs = m_bytesPerSecond.find(pair.libvterm);
        if (ours == m_bytesPerSecond.end() || theirs == m_bytesPerSecond.end()
            || pair.oursBytes <= 0 || pair.libvtermBytes <= 0 || theirs->second <= 0)
            continue;
        // Passes per second of the same screens: equal to the byte ratio
        // where both streams are the same bytes.
        const double ratio = (ours->second / double(pair.oursBytes))
            / (theirs->second / double(pair.libvtermBytes));
        std::printf("%-22s %14.1f %14.1f %7.2fx\n", pair.label, ours->second / 1e6,
                    theirs->second / 1e6, ratio);
    }
    std::fflush(stdout);
}
