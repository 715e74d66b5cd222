// The MDS record and the CMI file come from files anyone may hand tarnwick:
// any bytes must classify or be refused without reading or writing out of
// bounds, and every result must lie in its field.
#include <CmiText.h>
#include <RugCalc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool Terminated(const char* field, std::size_t size)
{
    return std::memchr(field, 0, size) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // First byte: payer and model choice; then the CMI text up to the first
    // newline; the rest is the MDS record (padded to its least size).
    static const char* const payers[] = {"1", "2", "3", "4", "", "x"};
    static const char* const models[] = {"34", "44", "53", "", "99"};
    const char* payer = payers[data[0] % 6];
    const char* model = models[(data[0] / 6) % 5];
    const int reason = data[1] % 4;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t newline = rest.find('\n');
    const std::string_view cmiText = rest.substr(0, newline);
    std::string record(newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1));
    record.resize(std::max<std::size_t>(record.size(), 1214), ' ');

    const CmiTable cmi = ParseCmiText(cmiText);
    char group1[4] = {}, group2[4] = {}, modelCode[3] = {}, version[5] = {};
    int index1 = -1, index2 = -1, adl = -1, cognitive = -1, status = -1;
    double cmi1 = 0, cmi2 = 0;
    const int result = RugCalc(record.c_str(), payer, model, reason, cmi.data(), group1, group2, &index1,
                               &index2, &cmi1, &cmi2, &adl, &cognitive, modelCode, version, &status);
    Check(result == 0 || result == 1);
    Check(status >= 0 && status <= 5);
    Check(Terminated(group1, sizeof group1) && Terminated(group2, sizeof group2));
    Check(Terminated(modelCode, sizeof modelCode) && Terminated(version, sizeof version));
    return 0;
}
