// After every test, drain the autorelease pool as the director does at the end
// of a frame, so objects a test let go of are freed there (and leaks show under ASan).
#include <gtest/gtest.h>

#include "engine/ref.h"

namespace {

class DrainPool : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::instance().drain(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
    return true;
}();

}  // namespace
