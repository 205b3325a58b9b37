// fuzz_input.h - the fuzz input as a file, for readers that take a name.
//
// Each process makes its own files (mkstemp in TMPDIR, else /tmp) on first
// use and removes them at exit; each input rewrites them. Fuzzers running
// side by side therefore never share one. A crash leaves them behind.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A scratch file of this process, `n` (0 or 1) telling two apart.
inline const char* fuzz_scratch_file(int n)
{
    static std::string paths[2];
    std::string& p = paths[n];
    if (p.empty()) {
        const char* dir = std::getenv("TMPDIR");
        p = std::string(dir && *dir ? dir : "/tmp") + "/qel3d-fuzz-XXXXXX";
        int fd = mkstemp(p.data());
        if (fd < 0) {
            std::perror("fuzz scratch file");
            std::abort();
        }
        close(fd);
        std::atexit([] {
            for (const std::string& q : paths)
                if (!q.empty())
                    unlink(q.c_str());
        });
    }
    return p.c_str();
}

// The first scratch file holding exactly `size` bytes of `data`.
inline const char* fuzz_input_file(const uint8_t* data, size_t size)
{
    const char* path = fuzz_scratch_file(0);
    int fd = open(path, O_WRONLY | O_TRUNC);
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
