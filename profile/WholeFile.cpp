#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "WriteAll.h"

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now and reports whether the close succeeded; a failed close can
    // mean that written data never reached the disk.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

FileResult Failed(FileStatus status, int error = errno)
{
    return {status, error};
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens a file for reading without ever waiting for a writer or a device,
// and only when it is a regular file.
FileResult OpenRegularForReading(const std::string& path, Descriptor& file, struct stat& info)
{
    file.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid() || ::fstat(file.get(), &info) != 0)
        return Failed(FileStatus::CannotOpen);
    if (!S_ISREG(info.st_mode))
        return Failed(S_ISDIR(info.st_mode) ? FileStatus::CannotOpen : FileStatus::NotRegular,
                      S_ISDIR(info.st_mode) ? EISDIR : 0);
    return {};
}

// Overwrites an open file with bytes. The space is taken before the first
// byte is written, so a full disk or a size limit leaves the file as it was.
FileResult WriteInPlace(Descriptor& file, std::span<const std::uint8_t> bytes)
{
    if (!bytes.empty()) {
        const int error = ::posix_fallocate(file.get(), 0, static_cast<off_t>(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            return Failed(FileStatus::WriteError, error);
    }
    if (!WriteAll(file.get(), bytes) || ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(file.get()) != 0 || !file.close())
        return Failed(FileStatus::PartlyWritten);
    return {};
}

// The folder entry of a rename reaches the disk only once the folder is synced.
void SyncFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

bool MeansNotAllowedHere(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == EXDEV || error == EBUSY;
}

// Replaces target by a temporary file renamed over it. Gives nothing when
// the folder or the file's owner and group do not allow it; the caller then
// writes in place.
std::optional<FileResult> ReplaceAtomically(const std::string& target, const struct stat* existing,
                                            std::span<const std::uint8_t> bytes)
{
    const std::string folder = FolderOf(target);
    std::string temporary = folder + "/.verrin-save-XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        if (existing != nullptr && MeansNotAllowedHere(errno))
            return std::nullopt;
        return Failed(FileStatus::CannotOpen);
    }
    auto discard = [&](std::optional<FileResult> result) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return result;
    };

    mode_t mode = 0;
    if (existing != nullptr) {
        if (::fchown(file.get(), existing->st_uid, existing->st_gid) != 0)
            return discard(std::nullopt);
        mode = existing->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(file.get(), mode) != 0 || !WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0 ||
        !file.close())
        return discard(Failed(FileStatus::WriteError));
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        if (existing != nullptr && MeansNotAllowedHere(errno))
            return discard(std::nullopt);
        return discard(Failed(FileStatus::WriteError));
    }
    SyncFolder(folder);
    return FileResult{};
}

// Saving through a symbolic link saves the file it points to, not the link.
std::optional<std::string> ResolveLink(const std::string& path, FileResult& failure)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        failure = Failed(FileStatus::CannotOpen);
        return std::nullopt;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

}  // namespace

std::string WithReason(const std::string& text, const FileResult& result)
{
    if (result.error == 0)
        return text;
    return text + " " + std::strerror(result.error) + ".";
}

FileResult ReadFileChunks(const std::string& path, const std::function<bool(std::span<const std::uint8_t>)>& consume)
{
    Descriptor file(-1);
    struct stat info {};
    if (const FileResult opened = OpenRegularForReading(path, file, info); opened.status != FileStatus::Ok)
        return opened;
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(FileStatus::ReadError);
        if (got == 0 || !consume({chunk, static_cast<std::size_t>(got)}))
            return {};
    }
}

FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes)
{
    bytes.clear();
    Descriptor file(-1);
    struct stat info {};
    if (const FileResult opened = OpenRegularForReading(path, file, info); opened.status != FileStatus::Ok)
        return opened;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Failed(FileStatus::TooLarge, EFBIG);

    try {
        std::vector<std::uint8_t> content(static_cast<std::size_t>(info.st_size));
        std::size_t filled = 0;
        for (;;) {
            // A file that grows while it is read is still held to the limit.
            if (filled == content.size())
                content.resize(std::min(maxBytes + 1, std::max<std::size_t>(filled * 2, 4096)));
            const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return Failed(FileStatus::ReadError);
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
            if (filled > maxBytes)
                return Failed(FileStatus::TooLarge, EFBIG);
        }
        content.resize(filled);
        bytes = std::move(content);
    } catch (const std::bad_alloc&) {
        return Failed(FileStatus::OutOfMemory, ENOMEM);
    }
    return {};
}

FileResult SaveWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    if (path.empty())
        return Failed(FileStatus::CannotOpen, ENOENT);

    struct stat entry {};
    std::string target = path;
    if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        struct stat linked {};
        if (::stat(path.c_str(), &linked) != 0 && errno == ENOENT) {
            // Opening through a dangling link creates the file it names.
            Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
            if (!file.valid())
                return Failed(FileStatus::CannotOpen);
            return WriteInPlace(file, bytes);
        }
        FileResult failure;
        const auto resolved = ResolveLink(path, failure);
        if (!resolved)
            return failure;
        target = *resolved;
    }

    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return Failed(FileStatus::CannotOpen);
        return *ReplaceAtomically(target, nullptr, bytes);
    }
    if (S_ISDIR(info.st_mode))
        return Failed(FileStatus::CannotOpen, EISDIR);
    if (!S_ISREG(info.st_mode))
        return Failed(FileStatus::NotRegular, 0);

    // Opening for writing is what tells whether the user may write the file at all.
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid())
        return Failed(FileStatus::CannotOpen);
    // A renamed file would belong to the saver and leave other hard links
    // with the old content; only the owner of a file with one name replaces it.
    if (info.st_uid == ::geteuid() && info.st_nlink == 1) {
        if (auto replaced = ReplaceAtomically(target, &info, bytes))
            return *replaced;
    }
    return WriteInPlace(file, bytes);
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension)
{
    if (FileNameOf(path).find('.') != std::string::npos)
        return path;
    return path + std::string(extension);
}
