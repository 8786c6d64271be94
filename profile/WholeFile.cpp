#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// What the replacement file takes over from the target: its permissions and,
// where the user may keep them, its owner and group.
struct Ownership {
    bool existing = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// An existing target must be a regular file we could open for writing; a new
// file takes the usual permissions of a freshly created file.
bool TargetOwnership(const std::string& path, Ownership& ownership)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return false;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ownership.mode = 0666 & ~mask;
        return true;
    }
    if (!S_ISREG(info.st_mode) || ::access(path.c_str(), W_OK) != 0)
        return false;
    ownership = {true, static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
    return true;
}

bool TakeOver(int fd, const Ownership& ownership)
{
    // Keeping another user's ownership needs privileges; without them the
    // file becomes ours, as a file we had created would be.
    if (ownership.existing)
        static_cast<void>(::fchown(fd, ownership.owner, ownership.group));
    return ::fchmod(fd, ownership.mode) == 0;
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string ResolveLink(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// The folder entry of a rename reaches the disk only once the folder is synced.
void SyncFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

}  // namespace

FileStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // Only regular files are read: a folder, device or pipe chosen by mistake
    // must neither block nor feed endless bytes.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileStatus::CannotOpen;

    std::vector<std::uint8_t> content;
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileStatus::ReadError;
        if (got == 0)
            break;
        content.insert(content.end(), chunk, chunk + got);
    }
    bytes = std::move(content);
    return FileStatus::Ok;
}

FileStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::string target = ResolveLink(path);
    Ownership ownership;
    if (target.empty() || !TargetOwnership(target, ownership))
        return FileStatus::CannotOpen;

    const std::string folder = FolderOf(target);
    std::string temporary = folder + "/.verrin-save-XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return FileStatus::CannotOpen;

    const bool written = TakeOver(file.get(), ownership) && WriteAll(file.get(), bytes) &&
                         ::fsync(file.get()) == 0;
    const bool closed = file.close();
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return FileStatus::WriteError;
    }
    SyncFolder(folder);
    return FileStatus::Ok;
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension)
{
    if (FileNameOf(path).find('.') != std::string::npos)
        return path;
    return path + std::string(extension);
}
