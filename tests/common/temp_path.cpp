// temp_path.cpp - the per-process, per-test scratch folders of temp_path.h.
//
// The process's folder is made once, by the first call, and removed by an
// exit handler only in the process that made it: a death test's child
// shares the folder's name but must not take it away from its parent.
#include "common/temp_path.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string process_dir;   // the process's folder; empty until first use
pid_t process_owner = 0;   // the process that made it, the only one to remove it

int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
    std::remove(path);
    return 0;
}

void remove_process_dir()
{
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    if (getpid() != process_owner || unit->failed_test_count() > 0 || unit->ad_hoc_test_result().Failed())
        return;
    nftw(process_dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// Makes `dir` unless it is there; aborts the test program when it cannot,
// since every test after would fail for a reason that is not its own.
void make_dir(const std::string& dir)
{
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        std::perror(dir.c_str());
        std::abort();
    }
}

const std::string& process_folder()
{
    if (process_dir.empty()) {
        const char* env = std::getenv("QEL3D_TEST_TMP");
        std::string root = env && *env ? env : QEL3D_TEST_TMP;
        make_dir(root);
        std::string pattern = root + "/p" + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror(pattern.c_str());
            std::abort();
        }
        process_dir = pattern;
        process_owner = getpid();
        std::atexit(remove_process_dir);
    }
    return process_dir;
}

// A folder name from a test's name: parameterised names hold '/'.
std::string folder_name(std::string name)
{
    for (char& c : name)
        if (c == '/' || c == ' ')
            c = '_';
    return name;
}

}  // namespace

std::string test_temp_dir()
{
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    std::string dir = process_folder();
    if (const testing::TestInfo* test = unit->current_test_info())
        dir += "/" + folder_name(std::string(test->test_suite_name()) + "." + test->name());
    else if (const testing::TestSuite* suite = unit->current_test_suite())
        dir += "/" + folder_name(suite->name());
    else
        return dir;
    make_dir(dir);
    return dir;
}

std::string test_temp_path(const std::string& name) { return test_temp_dir() + "/" + name; }
