// contour_test_util.h - scratch files and message capture for contour tests.
#pragma once

#include "common/temp_path.h"
#include "core/messages.h"

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <sys/resource.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A scratch file name unique to this process and tag, removed on scope
// exit.
struct ContourScratch {
    std::string path;
    explicit ContourScratch(const std::string& tag)
    {
        path = test_temp_path("contour_" + tag);
    }
    ~ContourScratch() { std::remove(path.c_str()); }
    void write(const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// Collects the messages composed while it lives.
struct ContourMessages {
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> l;
        return l;
    }
    static void hook(const char* text) { log().push_back(text); }
    ContourMessages()
    {
        log().clear();
        qel3d_set_message_hook(hook);
    }
    ~ContourMessages() { qel3d_set_message_hook(nullptr); }
    std::string all() const
    {
        std::string s;
        for (const std::string& m : log())
            s += m;
        return s;
    }
};

// Lowers the process's file-size limit while it lives; writes beyond it
// fail with EFBIG instead of raising SIGXFSZ.
struct ContourFileSizeLimit {
    rlimit saved;
    void (*saved_handler)(int);
    explicit ContourFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        saved_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = { bytes, saved.rlim_max };
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~ContourFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, saved_handler);
    }
};

// Number of files beside path whose names begin with path's name and a dot
// (temporaries a writer failed to remove).
inline int contour_scratch_leftovers(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string dir = path.substr(0, slash), base = path.substr(slash + 1) + ".";
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name).rfind(base, 0) == 0)
                n++;
        closedir(d);
    }
    return n;
}
