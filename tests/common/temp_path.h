// temp_path.h - scratch files for tests, unique per process and per test.
//
// Each test process makes one folder of its own under the build's test-tmp
// (mkdtemp, so a process id used again never meets an old run's files), and
// in it one folder per test, named after the running test. A name asked for
// twice in one test is the same file; two tests, in one process or in
// parallel under ctest -j, never share one. The process's folder goes when
// the process ends with every test passed, and stays for a look otherwise.
// Every layer's test program links this one helper.
#pragma once

#include <string>

// The running test's own folder (made on first use). Outside a test, in a
// suite's set-up, the suite's folder; outside any suite, the process's.
std::string test_temp_dir();

// `name` inside test_temp_dir(); the file itself is not made.
std::string test_temp_path(const std::string& name);
