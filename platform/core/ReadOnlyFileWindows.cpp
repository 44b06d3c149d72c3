/*
 * Opens, sizes and reads a file through Win32 handles: open_ is set only for a disk file whose
 * size could be had, and Read goes by it.
 */
#include <windows.h>

#include <algorithm>

#include "platform/core/Cp932.h"
#include "platform/core/ReadOnlyFile.h"

TReadOnlyFile::TReadOnlyFile(const AnsiString& fileName)
{
    const std::u16string name = Utf16FromCp932(fileName);
    // Without backup semantics a directory does not open at all.
    HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(name.c_str()), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    LARGE_INTEGER size{};
    // A handle rejected here stays in handle_, so the destructor still closes it.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) return;
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    open_ = true;
}

TReadOnlyFile::~TReadOnlyFile()
{
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

TBytes TReadOnlyFile::Read(std::uint64_t count)
{
    TBytes bytes(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (open_ && done < bytes.size()) {
        // ReadFile counts in a 32-bit DWORD, so a large request goes in pieces of at most 1 GiB:
        // 2.5 GiB takes at least three calls.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), bytes.data() + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}
