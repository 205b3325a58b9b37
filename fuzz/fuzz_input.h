// fuzz_input.h - the fuzz input as a file, for readers that take a name.
//
// Each process makes a folder of its own in TMPDIR (else /tmp) on first
// use, the first free one of qel3d-fuzz.0, qel3d-fuzz.1, ..., and removes
// it at exit; each input rewrites the files in it. Fuzzers running side by
// side never share a file, and a run alone always gets the same names, so
// names that reach the readers (and the messages and files they write)
// are the same in every run: the bounded runs depend on that. A crash
// leaves the folder behind.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Scratch file `n` (0 or 1) of this process.
inline const char* fuzz_scratch_file(int n)
{
    static std::string folder, paths[2];
    if (folder.empty()) {
        const char* dir = std::getenv("TMPDIR");
        std::string base = std::string(dir && *dir ? dir : "/tmp") + "/qel3d-fuzz.";
        for (int i = 0; folder.empty(); i++) {
            std::string f = base + std::to_string(i);
            if (mkdir(f.c_str(), 0700) == 0)
                folder = f;
            else if (errno != EEXIST) {
                std::perror(f.c_str());
                std::abort();
            }
        }
        paths[0] = folder + "/input";
        paths[1] = folder + "/copy";
        std::atexit([] {
            for (const std::string& p : paths)
                unlink(p.c_str());
            rmdir(folder.c_str());
        });
    }
    return paths[n].c_str();
}

// The first scratch file holding exactly `size` bytes of `data`.
inline const char* fuzz_input_file(const uint8_t* data, size_t size)
{
    const char* path = fuzz_scratch_file(0);
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool ok = fd >= 0;
    for (size_t at = 0; ok && at < size;) {
        ssize_t n = write(fd, data + at, size - at);
        ok = n > 0;
        at += ok ? (size_t)n : 0;
    }
    if (fd >= 0)
        close(fd);
    if (!ok) {
        std::perror(path);
        std::abort();
    }
    return path;
}

// A message capacity from 1 to 255 that varies with the input, so that
// messages are cut at every length (0 would print them instead).
inline size_t fuzz_message_capacity(size_t size) { return 1 + size % 255; }

// Reads the input as a file with `read` (name, message, capacity); what
// reads is written with `write` (value, name, message, capacity) and must
// read back, since a file the writer makes has to load again. `release`
// frees what `read` made.
template <class Read, class Write, class Release>
void fuzz_read_write_read(const uint8_t* data, size_t size, const char* what, Read read, Write write,
                          Release release)
{
    char message[256];
    auto* value = read(fuzz_input_file(data, size), message, fuzz_message_capacity(size));
    if (!value)
        return;
    const char* copy = fuzz_scratch_file(1);
    if (write(value, copy, message, sizeof message)) {
        auto* back = read(copy, message, sizeof message);
        if (!back) {
            std::fprintf(stderr, "a written %s does not read back: %s\n", what, message);
            std::abort();
        }
        release(back);
    }
    release(value);
}
