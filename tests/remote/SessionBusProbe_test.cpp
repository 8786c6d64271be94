// The probe that keeps a bus which accepts connections but never answers
// from holding verrin and verrinctl: a listening socket that nobody serves
// stands for a stopped daemon, one that answers for a live one.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "SessionBusProbe.h"

namespace {

using namespace std::chrono_literals;

// A listening Unix socket at `path` (abstract: in the abstract namespace);
// with `answer`, a thread accepts one connection and replies to its first bytes.
class FakeBusSocket {
public:
    // With answer false the socket listens but nobody ever accepts, so a client connects and then
    // waits for a reply that never comes.
    FakeBusSocket(const std::string& path, bool abstract, bool answer)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sockaddr_un is zeroed, so an abstract name placed at offset 1 keeps the leading NUL byte
        // that marks the abstract namespace.
        const std::size_t offset = abstract ? 1 : 0;
        path.copy(address.sun_path + offset, path.size());
        // An abstract name's length covers exactly its bytes. A path also counts its terminating
        // NUL.
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        // Listening holds only if both bind and listen succeed. The test asserts it before
        // probing.
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_fd, 4) == 0;
        if (m_listening && answer) {
            // The descriptor is captured by value, so the thread does not touch the object.
            m_server = std::thread([fd = m_fd] {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client < 0)
                    return;
                char first[64];
                if (::read(client, first, sizeof first) > 0) {
                    // The reply is shaped like a D-Bus server's authentication answer. The first
                    // bytes the client sends are read and ignored.
                    const char reply[] = "OK 0123456789abcdef\r\n";
                    [[maybe_unused]] const ssize_t sent = ::write(client, reply, sizeof reply - 1);
                }
                ::close(client);
            });
        }
    }
    // Shutdown comes before the join, so a thread still waiting in accept can return and the join
    // ends.
    ~FakeBusSocket()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_server.joinable())
            m_server.join();
        ::close(m_fd);
    }
    bool Listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
    std::thread m_server;
};

}  // namespace

TEST(SessionBusProbe, ASocketThatNeverAnswersIsSilentAndOneThatAnswersIsNot)
{
    QTemporaryDir folder;
    // The comma must be escaped as %2c inside a D-Bus address. The probe has to unescape it to
    // reach the socket.
    const std::string path = folder.filePath("bus,1").toStdString();
    const std::string escaped = folder.filePath("bus%2c1").toStdString();
    // The process id keeps the abstract name apart from that of another test run at the same time.
    const std::string abstractName = "verrin-probe-test-" + std::to_string(::getpid());
    const struct {
        const char* name;
        std::string socketPath;
        bool abstract;
        bool answer;
        std::string address;
        BusProbe expected;
    } cases[] = {
        {"silent path", path, false, false, "unix:path=" + escaped + ",guid=0123", BusProbe::Silent},
        {"answering path", path, false, true, "unix:path=" + escaped, BusProbe::Answers},
        {"silent abstract", abstractName, true, false, "unix:abstract=" + abstractName, BusProbe::Silent},
        {"first of several", path, false, false, "unix:guid=1,path=" + escaped + ";tcp:host=localhost,port=1",
         BusProbe::Silent},
        {"no socket there", path, false, false, "unix:path=" + folder.filePath("none").toStdString(),
         BusProbe::Answers},
        {"not a Unix socket", path, false, false, "tcp:host=localhost,port=1", BusProbe::Answers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBusSocket socket(c.socketPath, c.abstract, c.answer);
        ASSERT_TRUE(socket.Listening());
        // Probed with a 300 ms limit.
        EXPECT_EQ(ProbeBusAddress(c.address, 300ms), c.expected);
        ::unlink(path.c_str());
    }
}
