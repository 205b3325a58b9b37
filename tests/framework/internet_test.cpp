// internet_test.cpp - CInternetSession against file: URLs and a small HTTP
// server the test runs itself on an ephemeral port of 127.0.0.1: plain and
// dribbled bodies, failure statuses, redirects inside and outside the
// allowed schemes, and the size limit.
#include "platform/framework/internet.h"
#include "platform/kernel.h"
#include "common/temp_path.h"
#include "framework_test_util.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace {

// Answers one request per connection from a table of paths; an unknown
// path gets 404. Runs on its own thread until destroyed.
class TestServer {
public:
    using Route = std::function<void(int fd)>;
    // Binds to port 0, so the kernel picks a free port, and reads the number back for url(). The
    // socket is listening before the thread starts, so a client may connect as soon as the
    // constructor returns; its connection waits in the queue until serve() accepts it.
    explicit TestServer(std::map<std::string, Route> routes) : m_routes(std::move(routes))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (bind(m_listen, (sockaddr*)&a, sizeof a) != 0 || listen(m_listen, 8) != 0 ||
            getsockname(m_listen, (sockaddr*)&a, &len) != 0)
            ADD_FAILURE() << "test server could not listen";
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: serve() polls the listening socket until it sees the flag, so the socket
    // may be closed only after the join. An idle server notices the flag within one poll timeout
    // of 20 ms.
    ~TestServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // MSG_NOSIGNAL keeps a client that hangs up early, for instance on a body over its limit, from
    // killing the test program with SIGPIPE. The result is dropped on purpose, since such a client
    // is no failure of the server.
    static void send_all(int fd, const std::string& s) { (void)!::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }
    // Extra headers must be whole lines, each with its own CRLF, as redirect_to() builds them; the
    // CRLF added after them is the blank line that ends the head.
    static void respond(int fd, const std::string& status, const std::string& headers, const std::string& body)
    {
        send_all(fd, "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body);
    }

private:
    // Handles one connection at a time, so a slow route holds up the next client. The poll timeout
    // is there to look at m_stop again when nobody connects.
    void serve()
    {
        while (!m_stop) {
            pollfd p = { m_listen, POLLIN, 0 };
            if (poll(&p, 1, 20) <= 0)
                continue;
            int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::string request;
            char buf[1024];
            // The head may arrive in pieces, so it is gathered until the blank line or until the
            // client closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, (size_t)n);
            }
            // The path is what stands between the first two spaces: in "GET /chart HTTP/1.1" they
            // are at 3 and 10, which leaves the six characters "/chart". A request without a space
            // gives an empty path and so the 404 answer, unless a route has that name.
            size_t sp = request.find(' '), sp2 = request.find(' ', sp + 1);
            std::string path = sp == std::string::npos ? "" : request.substr(sp + 1, sp2 - sp - 1);
            auto route = m_routes.find(path);
            if (route != m_routes.end())
                route->second(fd);
            else
                respond(fd, "404 Not Found", "", "no such page");
            // Closing here also marks the end of the body for routes that send no Content-Length.
            close(fd);
        }
    }

    std::map<std::string, Route> m_routes;
    int m_listen = -1;
    int m_port = 0;
    // Written by the destroying thread and read by the serving one, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Everything the URL delivers, read in blocks until a read answers 0.
std::string fetch(const std::string& url, UINT block = 2048)
{
    // A direct connection, so that no proxy setting gets between the test and the loopback server.
    CInternetSession session(nullptr, 1, INTERNET_OPEN_TYPE_DIRECT);
    // The pointer frees the file even when a read throws, and, being declared after the session,
    // goes before it.
    std::unique_ptr<CInternetFile> f(session.OpenURL(url.c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY));
    std::string out;
    std::string buf(block, '\0');
    while (UINT n = f->Read(buf.data(), block))
        out.append(buf.data(), n);
    f->Close();
    return out;
}

// The error code of the CInternetException that fetching `url` throws; 0 when none.
DWORD fetch_error(const std::string& url)
{
    // Only CInternetException is turned into a code; an exception of another type passes through
    // and fails the test that called.
    try {
        fetch(url);
    } catch (CInternetException& e) {
        return e.m_dwError;
    }
    return 0;
}

std::string redirect_to(const std::string& where) { return "Location: " + where + "\r\n"; }

}  // namespace

TEST(Internet, FileUrlsReadTheFile)
{
    std::string path = test_temp_path("download.bin");
    std::string body;
    // Steps of 7 run through all 256 byte values, zeros and line ends included, so any text
    // translation on the way would show.
    for (int i = 0; i < 5000; i++)
        body += (char)(i * 7);
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write(body.data(), (UINT)body.size());
    }
    EXPECT_EQ(fetch("file://" + path), body);
    // Blocks of 7 do not divide 5000 evenly: after 714 full reads the last one delivers 2 bytes,
    // and only the read after that answers 0.
    EXPECT_EQ(fetch("FILE://" + path, 7), body);   // the scheme's case does not matter
    {
        CInternetSession session;
        std::unique_ptr<CInternetFile> f(session.OpenURL(("file://" + path).c_str()));
        EXPECT_EQ(f->QueryDataAvailable(), 5000u);
        char b[1000];
        f->Read(b, 1000);
        EXPECT_EQ(f->QueryDataAvailable(), 4000u);
        session.Close();                           // the file outlives its session
        EXPECT_EQ(f->Read(b, 1000), 1000u);
        EXPECT_THROW(f->Write(b, 1), CFileException);
    }
    CFile::Remove(path.c_str());
    // With the file gone, the same URL must fail with the file system's code, carried in a
    // CInternetException.
    EXPECT_EQ(fetch_error("file://" + path), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST(Internet, UnknownSchemesAreRefused)
{
    // a plain path is no URL, whether or not its file exists
    const std::string urls[] = { "gopher://127.0.0.1/x", "ftp://127.0.0.1/x", "C:\\charts\\a.vk3",
                                 test_temp_path("a.vk3"), "javascript:alert(1)", "" };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        DWORD e = fetch_error(url);
        EXPECT_TRUE(e == ERROR_INTERNET_UNRECOGNIZED_SCHEME || (url.empty() && e == ERROR_INTERNET_INVALID_URL)) << e;
    }
}

TEST(Internet, HttpBodiesStatusesAndRedirects)
{
    // The target of /to-file really exists, so its refusal below comes from the scheme and not
    // from a missing file.
    std::string local = test_temp_path("secret.txt");
    {
        CFile f(local.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("secret", 6);
    }
    std::map<std::string, TestServer::Route> routes;
    routes["/chart"] = [](int fd) { TestServer::respond(fd, "200 OK", "", "JX_CHART body"); };
    routes["/dribble"] = [](int fd) {
        // No length, one byte at a time: the body ends when the connection does.
        TestServer::send_all(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        for (char c = 'a'; c <= 'z'; c++) {
            TestServer::send_all(fd, std::string(1, c));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    routes["/forbidden"] = [](int fd) { TestServer::respond(fd, "403 Forbidden", "", "no"); };
    routes["/broken"] = [](int fd) { TestServer::respond(fd, "500 Internal Server Error", "", "oops"); };
    routes["/moved"] = [](int fd) { TestServer::respond(fd, "302 Found", redirect_to("/chart"), ""); };
    // Holds `local` by reference, which works because the string is declared before the server and
    // so outlives its thread.
    routes["/to-file"] = [&](int fd) { TestServer::respond(fd, "302 Found", redirect_to("file://" + local), ""); };
    routes["/to-gopher"] = [](int fd) { TestServer::respond(fd, "301 Moved", redirect_to("gopher://127.0.0.1/"), ""); };
    // Builds a chain in which /hopN takes N redirects to reach /chart: /hop1 goes straight there,
    // /hop5 passes through four other hops first. `next` is captured by value because it dies with
    // each turn of the loop.
    for (int i = 1; i <= 6; i++) {
        std::string next = i == 1 ? "/chart" : "/hop" + std::to_string(i - 1);
        routes["/hop" + std::to_string(i)] = [next](int fd) {
            TestServer::respond(fd, "302 Found", redirect_to(next), "");
        };
    }
    TestServer server(routes);

    EXPECT_EQ(fetch(server.url("/chart")), "JX_CHART body");
    // The bytes trickle in one by one, so a read must wait for data and may answer 0 only once the
    // server has closed the connection.
    EXPECT_EQ(fetch(server.url("/dribble"), 3), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(fetch(server.url("/moved")), "JX_CHART body");
    EXPECT_EQ(fetch(server.url("/hop5")), "JX_CHART body");   // five redirects are followed

    struct Case { const char* path; DWORD error; };
    // HTTP statuses come back as platform codes: 404 as file not found, 403 as access denied, and
    // 500 as the extended error. The refused redirects are told apart by cause, a scheme that may
    // not be followed or too many hops.
    const Case cases[] = {
        { "/missing",   ERROR_FILE_NOT_FOUND },
        { "/forbidden", ERROR_ACCESS_DENIED },
        { "/broken",    ERROR_INTERNET_EXTENDED_ERROR },
        { "/to-file",   ERROR_INTERNET_UNRECOGNIZED_SCHEME },   // a server cannot reach local files
        { "/to-gopher", ERROR_INTERNET_UNRECOGNIZED_SCHEME },
        { "/hop6",      ERROR_HTTP_REDIRECT_FAILED },           // the sixth is not
    };
    for (const Case& c : cases)
        EXPECT_EQ(fetch_error(server.url(c.path)), c.error) << c.path;
    CFile::Remove(local.c_str());

    // Nothing listens on a closed port any more.
    int port_probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Port 0 in the zeroed address lets the kernel choose; the probe only learns a number and
    // never listens on it.
    bind(port_probe, (sockaddr*)&a, sizeof a);
    getsockname(port_probe, (sockaddr*)&a, &len);
    close(port_probe);
    EXPECT_EQ(fetch_error("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/"),
              (DWORD)ERROR_INTERNET_CANNOT_CONNECT);
}

TEST(Internet, BodiesOverTheLimitAreRefused)
{
    std::string body(3000, 'b');
    std::map<std::string, TestServer::Route> routes;
    // Both routes refer to `body`, which is declared before the server and so is still there while
    // its thread runs.
    routes["/sized"] = [&](int fd) { TestServer::respond(fd, "200 OK", "", body); };
    routes["/unsized"] = [&](int fd) {
        TestServer::send_all(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    };
    TestServer server(routes);
    std::string path = test_temp_path("big.bin");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write(body.data(), (UINT)body.size());
    }

    // The limit belongs to no session; it applies to those that fetch() creates afterwards.
    framework_set_url_size_limit(1000);
    // The limit has to hold on three paths: a length announced in the header, a body whose size
    // shows only as it arrives, and a local file. Each holds 3000 bytes against a limit of 1000.
    for (const std::string& url : { server.url("/sized"), server.url("/unsized"), "file://" + path })
        EXPECT_EQ(fetch_error(url), (DWORD)ERROR_NOT_ENOUGH_MEMORY) << url;
    framework_set_url_size_limit(3000);                 // exactly the limit passes
    EXPECT_EQ(fetch(server.url("/unsized")).size(), 3000u);
    // The setting would outlast this test, and a limit left at 3000 would refuse the 5000-byte
    // file of another one. After 0 the whole body passes again.
    framework_set_url_size_limit(0);
    EXPECT_EQ(fetch(server.url("/sized")), body);
    CFile::Remove(path.c_str());
}
