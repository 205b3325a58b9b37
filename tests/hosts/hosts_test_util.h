// hosts_test_util.h - what the hosts' tests share: a registry file of the
// test's own, the test server registered into it by qel3d_regsvr as a
// user would, and a check that the test let go of every object.
#pragma once

#include "common/temp_path.h"
#include "host/dispatch.h"
#include "platform/ole.h"

#include <gtest/gtest.h>

#include <string>

namespace hosttest {

// Runs the registration tool with `args` against the registry `registry`
// ("" unsets QEL3D_REGISTRY); its exit code, and its output in *out.
int run_regsvr(const std::string& registry, const std::string& args, std::string* out = nullptr);
// The file's text ("" when missing).
std::string read_file(const std::string& path);
// Where the test server library is.
std::string server_path();

// Whether two values are the same: type and value; texts by their
// characters, objects by identity, arrays by shape and elements.
bool same_value(const VARIANT& a, const VARIANT& b);

// A test with a registry file of its own, the test server registered in
// run-time form (so it is found beside this program), and at the end no
// BSTR, array, COM object of the platform or class module left.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string registry_;
    int before_[4] = {};
};

}  // namespace hosttest
