#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <map>
#include <string>

// A console reporter that also prints, for each pair of benchmarks that
// feed the same screens to this emulation and to libvterm, both
// throughputs (the best repetition of each) and how many times faster ours
// is for the same content.
class AnchorReport : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        const char* label;
        std::string ours;
        std::string libvterm;
        qsizetype oursBytes;     // one pass of our stream
        qsizetype libvtermBytes; // one pass of libvterm's stream
    };

    explicit AnchorReport(QList<Pair> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    QList<Pair> m_pairs;
    std::map<std::string, double> m_bytesPerSecond;
};
