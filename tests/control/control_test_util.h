// control_test_util.h - what the control's tests share: a registry file of
// the test's own with the control registered into it by the registration
// tool, the control made through COM as hosts make it, the thread's error
// object read back, and a check that nothing was left behind.
#pragma once

#include "common/temp_path.h"
#include "host/dispatch.h"
#include "qel3d/automation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class CCodeGeneratorDriver;

namespace ctltest {

// Where the control's library is (its module file of strings beside it).
std::string library_path();
// Runs the registration tool with `args` against the registry file
// `registry`; its exit code, its output in *out.
int run_regsvr(const std::string& registry, const std::string& args, std::string* out = nullptr);

// For tests that make the control's objects in this process (not through
// COM): the control's strings as the process's resources, loaded once.
void use_control_resources();

// The HRESULT of control error `code` raised by an object with a control,
// and by one without (a detached one), as the dual path reports them.
constexpr HRESULT control_error(int code) { return (HRESULT)(0x800A0000u | (10000u + (unsigned)code)); }
constexpr HRESULT free_error(int code) { return (HRESULT)(0x80040200u + 10000u + (unsigned)code); }

// Whether two values are the same: objects by COM identity, numbers,
// booleans and texts by type and value.
bool same_value(const VARIANT& a, const VARIANT& b);

// What the thread's error object said (taken, so the next call starts clean).
struct ErrorObject {
    bool        present = false;
    GUID        guid = GUID_NULL;
    std::string description, source, help_file;
    DWORD       help_context = 0;
};
ErrorObject take_error_object();

// A test with a registry file of its own and the control registered in
// it (design form: the full path, found wherever the test runs; run-time
// form with `runtime`). At the end: no BSTR, array, platform COM object,
// class module, GDI object or global block left, and no error object.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Registers (again) in the given form; fails the test on an error.
    void register_control(bool runtime);
    // A new control through CoCreateInstance, as its dual interface.
    host::ComPtr<IVirez3U_Dual> make_control();
    std::string registry_;
    int before_[6] = {};
};

// The lines the C++ host's recording code generator takes down while
// `write` runs on a code generator's driver (as an object's code would
// inside IPersistCode::GenerateCode, the control object named "control");
// `hr` gets the generation's result (else it must be S_OK).
std::vector<std::string> code_lines(const std::function<void(CCodeGeneratorDriver&)>& write, HRESULT* hr = nullptr);

// Changes at least one value of every object of the chart's model below
// the control (a value label, a legend label, a row label and a chart
// label added), late-bound as a script would; gated values among them.
// The chart's data among them, by change_chart_data: data objects write
// no code, their values travel with the chart's data.
void change_every_object(const host::Dispatch& chart);
void change_chart_data(const host::Dispatch& chart);

}  // namespace ctltest
