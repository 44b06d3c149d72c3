// A regular file read by its code page 932 name. Each system opens names
// its own way (ReadOnlyFilePosix.cpp: UTF-8; ReadOnlyFileWindows.cpp: wide
// names), and neither needs the C++ streams, whose locale machinery would
// more than double the size of the statically linked Windows program.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/core/NoFill.h"

class TReadOnlyFile {
public:
    // Opens only a regular file: a directory, a device or a pipe would fail
    // or block, so they stay closed, as a missing file does.
    explicit TReadOnlyFile(const AnsiString& fileName);
    ~TReadOnlyFile();
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    bool IsOpen() const { return open_; }
    std::uint64_t Size() const { return size_; }
    // Up to count bytes from where the last read ended; fewer at the end.
    TBytes Read(std::uint64_t count);

private:
    bool open_ = false;
    std::uint64_t size_ = 0;
    // A file descriptor or a HANDLE, as the system has it.
    std::intptr_t handle_ = -1;
};
