// libgrumlet.so exports the classifier under its decorated name.
#include "RugCalc.h"
#include "RugTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace {

using RugCalcFunction = decltype(&RugCalc);

// Lets unique_ptr close the library at the end of the test. The deleter is not called for a null
// handle, so a failed dlopen never reaches dlclose.
struct LibraryCloser
{
    void operator()(void* handle) const { dlclose(handle); }
};

TEST(GrumletLibrary, ExportsRugCalcAt64AndClassifiesThroughIt)
{
    // RTLD_NOW resolves every function at once, so a missing one fails here and not in the middle
    // of the call.
    const std::unique_ptr<void, LibraryCloser> library(dlopen(BP_GRUMLET_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    // The name follows the 32-bit stdcall form, which ends in the size of the arguments: 16 of 4
    // bytes are 64.
    auto rugCalc = reinterpret_cast<RugCalcFunction>(dlsym(library.get(), "_RugCalc@64"));
    ASSERT_NE(rugCalc, nullptr) << dlerror();
    EXPECT_EQ(dlsym(library.get(), "RugCalc"), nullptr) << "only the decorated name is exported";

    MdsRecordBuilder record;
    record.adl(12).set(624, '1').set(454, "1212");
    CmiTable cmi = UniformCmi(0.8);
    // Differs from the uniform 0.8, so 1.12 in the result shows that the caller's table was used
    // for this group.
    cmi[CB2] = 1.12;
    RugResult r;
    r.result = rugCalc(record.c_str(), "OTHER", "53", 0, cmi.data(), r.group1, r.group2, &r.index1,
                       &r.index2, &r.cmi1, &r.cmi2, &r.adlScore, &r.cognitiveScore, r.modelCode,
                       r.version, &r.status);
    EXPECT_EQ(FormatRugResultLine(r), "CB2,CB2,36,36,1.12,1.12,12,0,09,1.00,0,0");
}

} // namespace
