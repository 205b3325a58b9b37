// url_bench.cpp - what LoadURL costs for a large chart over the loopback:
// a chart archive of 4 MiB of values (its elevation data a 512 x 1024
// grid) served by a small HTTP server on 127.0.0.1 in this process and
// loaded into a control through the dual interface, as a host calls it:
// the download, the first-block test, the archive's load (the old chart
// kept until it succeeds) and the engine set rebuilt from the values.
//
// The server answers every request with the one body (Content-Length,
// then the connection closed), on a thread of its own.
#include "bench_control.h"
#include "host/persist.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr LONG kRows = 512;
constexpr LONG kColumns = 1024;   // 512 x 1024 doubles: 4 MiB

// An HTTP server on 127.0.0.1 (an ephemeral port) answering every GET
// with `body`.
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<uint8_t> body) : m_body(std::move(body))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || bind(m_listen, (sockaddr*)&a, sizeof a) != 0 || listen(m_listen, 8) != 0 ||
            getsockname(m_listen, (sockaddr*)&a, &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        if (m_listen >= 0)
            shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            close(m_listen);
    }
    std::string url(const char* path) const
    {
        return m_port ? "http://127.0.0.1:" + std::to_string(m_port) + path : std::string();
    }

private:
    void serve()
    {
        while (!m_stop) {
            int c = accept(m_listen, nullptr, nullptr);
            if (c < 0)
                return;
            // The request up to its blank line; what it asks is not read.
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, (size_t)n);
            }
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                               std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n";
            send_all(c, (const uint8_t*)head.data(), head.size());
            send_all(c, m_body.data(), m_body.size());
            close(c);
        }
    }
    static void send_all(int c, const uint8_t* p, size_t n)
    {
        while (n > 0) {
            ssize_t put = send(c, p, n, MSG_NOSIGNAL);
            if (put <= 0)
                return;
            p += put;
            n -= (size_t)put;
        }
    }

    std::vector<uint8_t> m_body;
    int                  m_listen = -1;
    int                  m_port = 0;
    std::atomic<bool>    m_stop{ false };
    std::thread          m_thread;
};

// The archive of a control whose elevation data is the large grid; empty
// when the chart cannot be made.
std::vector<uint8_t> large_chart()
{
    std::vector<uint8_t> bytes;
    IVirez3U_Dual* control = bench_new_control();
    IVirez3UData_Dual* data = bench_elevation_data(control);
    if (data) {
        data->put_RowCount(kRows);
        data->put_ColumnCount(kColumns);
        SAFEARRAYBOUND b[2] = { { (ULONG)kRows, 1 }, { (ULONG)kColumns, 1 } };
        SAFEARRAY* array = SafeArrayCreate(VT_R8, 2, b);
        double* cells = nullptr;
        SafeArrayAccessData(array, (void**)&cells);
        for (LONG c = 0; c < kColumns; c++)
            for (LONG r = 0; r < kRows; r++)
                cells[r + c * kRows] = (r % 97) * 0.25 + (c % 89) * 0.5;
        SafeArrayUnaccessData(array);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_ARRAY | VT_R8;
        v.parray = array;
        VARIANT_BOOL ok = VARIANT_FALSE;
        if (SUCCEEDED(data->CopyZArrayIn(v, &ok)) && ok)
            bytes = host::save_stream(control, false);
        SafeArrayDestroy(array);
    }
    for (IUnknown* u : { (IUnknown*)data, (IUnknown*)control })
        if (u)
            u->Release();
    return bytes;
}

void BM_LoadUrlOf4MiB(benchmark::State& st)
{
    std::vector<uint8_t> body = large_chart();
    IVirez3U_Dual* control = bench_new_control();
    if (body.empty() || !control) {
        st.SkipWithError("the charts cannot be made");
        if (control)
            control->Release();
        return;
    }
    const size_t size = body.size();
    LoopbackServer server(std::move(body));
    std::string url = server.url("/large.vk3");
    BSTR name = SysAllocStringLen(nullptr, (UINT)url.size());
    for (size_t i = 0; i < url.size(); i++)
        name[i] = (OLECHAR)url[i];
    for (auto _ : st) {
        VARIANT_BOOL ok = VARIANT_FALSE;
        if (url.empty() || FAILED(control->LoadURL(name, &ok)) || !ok) {
            st.SkipWithError("LoadURL failed");
            break;
        }
    }
    SysFreeString(name);
    control->Release();
    st.SetBytesProcessed(st.iterations() * (int64_t)size);
    st.counters["archive_bytes"] = (double)size;
}
BENCHMARK(BM_LoadUrlOf4MiB)->Unit(benchmark::kMillisecond);

}  // namespace
