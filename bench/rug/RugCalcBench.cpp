// Classifications per second over a batch of generated assessment records.
#include "CmiText.h"
#include "MdsRecord.h"
#include "RugResult.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A record whose every item holds a random value its check accepts.
std::string RandomRecord(std::mt19937& random)
{
    // One character short of kMdsRecordSize, since c_str() adds the terminating null that
    // completes it.
    std::string record(kMdsRecordSize - 1, ' ');
    record.replace(0, 2, "B0");
    record.replace(259, 2, "01");
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    // Zero-padded, with the limit included: number(4, 600) gives "0000" to "0600". The buffer has
    // room for seven digits and the null.
    auto number = [&](int digits, int limit) {
        char text[8];
        std::snprintf(text, sizeof text, "%0*d", digits, below(limit + 1));
        return std::string(text);
    };
    for (const MdsItemRule& rule : MdsItemRules()) {
        std::string value;
        switch (rule.check) {
        case MdsItemCheck::OneOf: {
            const std::string accepted = rule.accepted;
            value = accepted[below(int(accepted.size()))];
            break;
        }
        case MdsItemCheck::Minutes:
            value = below(4) == 0 ? "----" : number(4, 600);
            break;
        case MdsItemCheck::Count14:
            value = below(4) == 0 ? "--" : number(2, 14);
            break;
        case MdsItemCheck::Days15:
            value = below(4) == 0 ? "  " : number(2, 15);
            break;
        case MdsItemCheck::MinutesOrBlank:
            value = below(4) == 0 ? "    " : number(4, 900);
            break;
        }
        // Replaces as many characters as the value has, so the record keeps its length and later
        // offsets stay right.
        record.replace(rule.offset, value.size(), value);
    }
    return record;
}

void BM_ClassifyRecords(benchmark::State& state)
{
    // The fixed seed, with plain remainders instead of a library distribution, yields the same
    // records in each run.
    std::mt19937 random(20261221);
    std::vector<std::string> records;
    for (int i = 0; i < 1000; ++i)
        records.push_back(RandomRecord(random));
    CmiTable cmi;
    // Spreads the indexes over 0.4 to 1.85: k = 1 gives 1.325 and k = 2 gives 0.775.
    for (std::size_t k = 0; k < cmi.size(); ++k)
        cmi[k] = 0.4 + 0.025 * double((k * 37) % 59);

    const char* const models[] = {"34", "44", "53"};
    std::size_t next = 0;
    for (auto _ : state) {
        // 1000 and 3 share no factor, so a record meets a different model on each round: record 0
        // gets "34" first and "44" at next = 1000. All pairs have occurred after 3000 iterations.
        const std::string& record = records[next % records.size()];
        const RugResult r = ClassifyRecord(record.c_str(), "MCARE", models[next % 3], 0, cmi.data());
        benchmark::DoNotOptimize(r);
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassifyRecords);

} // namespace

BENCHMARK_MAIN();
