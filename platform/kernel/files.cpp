// files.cpp - files over POSIX descriptors (CreateFileA and its family).
//
// A file object owns one descriptor, opened non-blocking (so a pipe or a
// device cannot hang the open) and checked to be a regular file before it
// is handed out; then switched to blocking. Reads and writes loop over
// short transfers, so a call either moves every byte, stops at the end of
// the file (reads) or fails with the errno mapped to a platform code.
#include "kernel/kernel_p.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace plat {
namespace {

struct FileObject : KernelObject {
    FileObject() : KernelObject(KKind::File) {}
    ~FileObject() override
    {
        if (fd >= 0)
            ::close(fd);
    }
    int  fd = -1;            // owned
    bool can_read = false;   // opened with GENERIC_READ
    bool can_write = false;  // opened with GENERIC_WRITE
};

struct ErrnoRow { int err; DWORD code; };
const ErrnoRow kErrnoRows[] = {
    { ENOENT,       ERROR_FILE_NOT_FOUND },
    { ENOTDIR,      ERROR_PATH_NOT_FOUND },
    { EACCES,       ERROR_ACCESS_DENIED },
    { EPERM,        ERROR_ACCESS_DENIED },
    { EROFS,        ERROR_ACCESS_DENIED },
    { EISDIR,       ERROR_ACCESS_DENIED },
    { ETXTBSY,      ERROR_ACCESS_DENIED },
    { EEXIST,       ERROR_FILE_EXISTS },
    { ENOSPC,       ERROR_DISK_FULL },
    { EFBIG,        ERROR_DISK_FULL },
    { EDQUOT,       ERROR_DISK_FULL },
    { EMFILE,       ERROR_TOO_MANY_OPEN_FILES },
    { ENFILE,       ERROR_TOO_MANY_OPEN_FILES },
    { ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE },
    { ENOMEM,       ERROR_NOT_ENOUGH_MEMORY },
    { EINVAL,       ERROR_INVALID_PARAMETER },
    { EBADF,        ERROR_INVALID_HANDLE },
};

FileObject* find_file(HANDLE f) { return khandle_as<FileObject>(f, KKind::File); }

}  // namespace

DWORD error_from_errno(int err, bool writing)
{
    for (const ErrnoRow& r : kErrnoRows)
        if (r.err == err)
            return r.code;
    return writing ? ERROR_WRITE_FAULT : ERROR_READ_FAULT;
}

std::string native_path(const char* path)
{
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

DWORD error_for_missing(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return ERROR_FILE_NOT_FOUND;
    struct stat st;
    std::string folder = path.substr(0, slash);
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                    : ERROR_PATH_NOT_FOUND;
}

bool read_whole_file(const std::string& path, size_t limit, std::string* out, const char* magic)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    DWORD low = GetFileSize(f, &high);
    uint64_t size = uint64_t(high) << 32 | low;
    size_t head = magic ? std::strlen(magic) : 0;
    DWORD err = NO_ERROR, got = 0;
    if (size > limit || size < head) {
        err = ERROR_BAD_FORMAT;
    } else {
        out->assign(static_cast<size_t>(size), '\0');
        // The head first: a file of another kind is refused unread.
        if (!ReadFile(f, out->data(), static_cast<DWORD>(head), &got, nullptr))
            err = GetLastError();
        else if (got != head || (magic && out->compare(0, head, magic) != 0))
            err = ERROR_BAD_FORMAT;
        else if (!ReadFile(f, out->data() + head, static_cast<DWORD>(size - head), &got, nullptr))
            err = GetLastError();
        else if (got != size - head)
            err = ERROR_READ_FAULT;   // the file shrank under us
    }
    CloseHandle(f);
    if (err != NO_ERROR)
        return kernel_fail(err, false);
    return true;
}

}  // namespace plat

using namespace plat;

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    if (!path)
        return kernel_fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    std::string p = native_path(path);
    if (p.empty())
        return kernel_fail(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);

    bool rd = access & GENERIC_READ, wr = access & GENERIC_WRITE;
    int oflags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (rd && wr ? O_RDWR : wr ? O_WRONLY : O_RDONLY);
    switch (disposition) {
    case CREATE_NEW:        oflags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS:     oflags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING:     break;
    case OPEN_ALWAYS:       oflags |= O_CREAT; break;
    case TRUNCATE_EXISTING: oflags |= O_TRUNC; break;
    default:                return kernel_fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    // Truncation needs write access; O_TRUNC on a read-only open is undefined.
    if ((oflags & O_TRUNC) && !wr)
        return kernel_fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);

    struct stat before;
    bool existed = ::stat(p.c_str(), &before) == 0;
    int fd = ::open(p.c_str(), oflags, 0666);
    if (fd < 0) {
        int err = errno;
        return kernel_fail(err == ENOENT ? error_for_missing(p) : error_from_errno(err, wr),
                           INVALID_HANDLE_VALUE);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kernel_fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    auto* f = new FileObject;
    f->fd = fd;
    f->can_read = rd;
    f->can_write = wr;
    HANDLE h = khandle_new(f);
    if (!h)
        return kernel_fail(ERROR_TOO_MANY_OPEN_FILES, INVALID_HANDLE_VALUE);
    bool says_exists = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(says_exists ? ERROR_ALREADY_EXISTS : NO_ERROR);
    return h;
}

namespace {

// Moves `bytes` between the file and `buf`, looping over short transfers.
// Answers 0 when all moved or a read met the end of the file, else the
// platform error; *done receives the bytes moved either way.
DWORD transfer(FileObject* f, void* buf, DWORD bytes, bool writing, DWORD* done)
{
    *done = 0;
    while (*done < bytes) {
        char* at = static_cast<char*>(buf) + *done;
        ssize_t n = writing ? ::write(f->fd, at, bytes - *done) : ::read(f->fd, at, bytes - *done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return error_from_errno(errno, writing);
        if (n == 0)
            // A write that takes nothing cannot make progress: the device
            // is full. A read of nothing is the end of the file.
            return writing ? ERROR_DISK_FULL : NO_ERROR;
        *done += static_cast<DWORD>(n);
    }
    return NO_ERROR;
}

// ReadFile and WriteFile: the same checks, then one transfer.
BOOL read_or_write(HANDLE h, void* buf, DWORD bytes, LPDWORD count, bool writing)
{
    if (count)
        *count = 0;
    FileObject* f = find_file(h);
    if (!f)
        return kernel_fail(ERROR_INVALID_HANDLE, FALSE);
    if (!(writing ? f->can_write : f->can_read))
        return kernel_fail(ERROR_ACCESS_DENIED, FALSE);
    if (!buf && bytes)
        return kernel_fail(ERROR_INVALID_PARAMETER, FALSE);
    DWORD done = 0;
    DWORD err = transfer(f, buf, bytes, writing, &done);
    if (count)
        *count = done;
    if (err != NO_ERROR)
        return kernel_fail(err, FALSE);
    SetLastError(NO_ERROR);
    return TRUE;
}

}  // namespace

BOOL ReadFile(HANDLE h, LPVOID buf, DWORD bytes, LPDWORD read, void*)
{
    return read_or_write(h, buf, bytes, read, false);
}

BOOL WriteFile(HANDLE h, LPCVOID buf, DWORD bytes, LPDWORD written, void*)
{
    // The buffer is only read on this path.
    return read_or_write(h, const_cast<void*>(buf), bytes, written, true);
}

DWORD SetFilePointer(HANDLE h, LONG distance, LONG* distance_high, DWORD method)
{
    FileObject* f = find_file(h);
    if (!f)
        return kernel_fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    if (method > FILE_END)
        return kernel_fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    int64_t move = distance_high ? int64_t(uint64_t(uint32_t(*distance_high)) << 32 | uint32_t(distance))
                                 : int64_t(distance);
    // The base is read without moving, so a refused move leaves the
    // position where it was.
    int64_t base = 0;
    struct stat st;
    if (method == FILE_CURRENT)
        base = ::lseek(f->fd, 0, SEEK_CUR);
    else if (method == FILE_END)
        base = ::fstat(f->fd, &st) == 0 ? int64_t(st.st_size) : -1;
    if (base < 0)
        return kernel_fail(error_from_errno(errno, false), INVALID_SET_FILE_POINTER);
    int64_t target;
    if (__builtin_add_overflow(base, move, &target))
        return kernel_fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    if (target < 0)
        return kernel_fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    if (!distance_high && target > int64_t(UINT32_MAX))
        return kernel_fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    if (::lseek(f->fd, static_cast<off_t>(target), SEEK_SET) < 0)
        return kernel_fail(error_from_errno(errno, false), INVALID_SET_FILE_POINTER);
    if (distance_high)
        *distance_high = static_cast<LONG>(uint64_t(target) >> 32);
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(uint64_t(target) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE h, LPDWORD high)
{
    FileObject* f = find_file(h);
    if (!f)
        return kernel_fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
    struct stat st;
    if (::fstat(f->fd, &st) != 0)
        return kernel_fail(error_from_errno(errno, false), INVALID_FILE_SIZE);
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (high)
        *high = static_cast<DWORD>(size >> 32);
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE h)
{
    FileObject* f = find_file(h);
    if (!f)
        return kernel_fail(ERROR_INVALID_HANDLE, FALSE);
    khandle_free(f);
    return TRUE;
}

BOOL DeleteFileA(LPCSTR path)
{
    if (!path)
        return kernel_fail(ERROR_INVALID_PARAMETER, FALSE);
    std::string p = native_path(path);
    if (p.empty())
        return kernel_fail(ERROR_PATH_NOT_FOUND, FALSE);
    if (::unlink(p.c_str()) != 0) {
        int err = errno;
        return kernel_fail(err == ENOENT ? error_for_missing(p) : error_from_errno(err, true), FALSE);
    }
    return TRUE;
}

int platform_live_files() { return khandle_count(KKind::File); }
