/*
 * Opens, sizes and reads a file through POSIX descriptors: Read goes by open_, the destructor by
 * handle_.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Cp932.h"
#include "platform/core/ReadOnlyFile.h"

TReadOnlyFile::TReadOnlyFile(const AnsiString& fileName)
{
    // Not blocking, so that opening a pipe returns at once; a regular
    // file's reads are unaffected.
    const int fd = open(Utf8FromCp932(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    handle_ = fd;
    struct stat status = {};
    // The descriptor is already in handle_, so one rejected here is still closed by the
    // destructor, while open_ stays false and Read gives no bytes.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return;
    size_ = static_cast<std::uint64_t>(status.st_size);
    open_ = true;
}

TReadOnlyFile::~TReadOnlyFile()
{
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

TBytes TReadOnlyFile::Read(std::uint64_t count)
{
    TBytes bytes(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (open_ && done < bytes.size()) {
        const ssize_t got = read(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done);
        // The end of the file and an error both stop here; the bytes read so far are returned.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}
