// A fixture that runs each case on both SHA-256 block paths: the portable
// code ("Portable") and the fastest the CPU has ("Fastest": the SHA
// extensions, or the portable code again on a CPU without them).
//
//   class Sha256 : public Sha256PathsFixture {};
//   INSTANTIATE_TEST_SUITE_P(BothPaths, Sha256, ::testing::Bool(), Sha256PathName);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "persistence/Sha256.h"

class Sha256PathsFixture : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { CSha256::SetPortableOnly(GetParam()); }
    void TearDown() override { CSha256::SetPortableOnly(false); }
};

inline std::string Sha256PathName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Portable" : "Fastest";
}
