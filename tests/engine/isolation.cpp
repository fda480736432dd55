// Every test of this binary starts from the process-wide registries as they stood before it: what
// one test declares or registers (template names, script verbs, a storage refusal) is put back when it ends,
// so the tests pass alike one process per test and all in one process, in any order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/driver.hpp"
#include "engine/platform.hpp"
#include "engine/template_check.hpp"

namespace {
class RestoreRegistries : public ::testing::EmptyTestEventListener {
    struct Scopes {
        engine::DeclaredNamesScope names;
        engine::Driver::VerbsScope verbs;
    };
    std::unique_ptr<Scopes> scopes_;

    void OnTestStart(const ::testing::TestInfo&) override { scopes_ = std::make_unique<Scopes>(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        scopes_.reset();
        engine::reset_storage_refused();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreRegistries);
    return true;
}();
}  // namespace
