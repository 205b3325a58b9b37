// internet.cpp - CInternetSession over libcurl.
//
// A URL is fetched whole by one synchronous transfer, then served from
// memory; that keeps the reader's side a plain file and lets every failure
// (resolution, connection, HTTP status, size) surface at OpenURL as one
// CInternetException. The scheme is checked twice: by us before anything
// starts (so the error names the scheme), and by libcurl's protocol lists,
// which also hold for redirects: those may lead only to http: and https:.
#include "platform/framework/internet.h"
#include "platform/kernel.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr size_t kDefaultLimit = (size_t)256 << 20;   // bytes one URL may deliver
constexpr long   kMaxRedirects = 5;
constexpr long   kConnectTimeout = 30;   // [s]
constexpr long   kStallTime = 60;        // [s] below 1 byte/s ends the transfer

size_t g_limit = kDefaultLimit;

struct Transfer {
    std::vector<BYTE> body;   // what arrived so far
    size_t limit;             // the most `body` may hold
    bool   too_big = false;   // the body passed the limit
    bool   no_memory = false; // the body could not be stored
};

size_t on_data(char* data, size_t size, size_t count, void* user)
{
    Transfer* t = (Transfer*)user;
    size_t bytes = size * count;
    if (bytes > t->limit - t->body.size()) {
        t->too_big = true;
        return 0;   // ends the transfer with CURLE_WRITE_ERROR
    }
    try {
        t->body.insert(t->body.end(), (BYTE*)data, (BYTE*)data + bytes);
    } catch (std::bad_alloc&) {
        t->no_memory = true;
        return 0;
    }
    return bytes;
}

struct CurlCode { CURLcode curl; DWORD error; };
const CurlCode kCurlCodes[] = {
    { CURLE_UNSUPPORTED_PROTOCOL,   ERROR_INTERNET_UNRECOGNIZED_SCHEME },
    { CURLE_URL_MALFORMAT,          ERROR_INTERNET_INVALID_URL },
    { CURLE_COULDNT_RESOLVE_HOST,   ERROR_INTERNET_NAME_NOT_RESOLVED },
    { CURLE_COULDNT_RESOLVE_PROXY,  ERROR_INTERNET_NAME_NOT_RESOLVED },
    { CURLE_COULDNT_CONNECT,        ERROR_INTERNET_CANNOT_CONNECT },
    { CURLE_OPERATION_TIMEDOUT,     ERROR_INTERNET_TIMEOUT },
    { CURLE_TOO_MANY_REDIRECTS,     ERROR_HTTP_REDIRECT_FAILED },
    { CURLE_FILE_COULDNT_READ_FILE, ERROR_FILE_NOT_FOUND },
    { CURLE_REMOTE_ACCESS_DENIED,   ERROR_ACCESS_DENIED },
    { CURLE_FILESIZE_EXCEEDED,      ERROR_NOT_ENOUGH_MEMORY },
    { CURLE_WEIRD_SERVER_REPLY,     ERROR_HTTP_INVALID_SERVER_RESPONSE },
    { CURLE_GOT_NOTHING,            ERROR_HTTP_INVALID_SERVER_RESPONSE },
    { CURLE_PARTIAL_FILE,           ERROR_INTERNET_CONNECTION_ABORTED },
    { CURLE_RECV_ERROR,             ERROR_INTERNET_CONNECTION_RESET },
    { CURLE_SEND_ERROR,             ERROR_INTERNET_CONNECTION_RESET },
};

// The platform's code for an HTTP failure status.
DWORD error_for_status(long status)
{
    if (status == 404 || status == 410)
        return ERROR_FILE_NOT_FOUND;
    if (status == 401 || status == 403)
        return ERROR_ACCESS_DENIED;
    return ERROR_INTERNET_EXTENDED_ERROR;
}

// The URL's scheme in lower case, empty when it has none.
std::string scheme_of(const char* url)
{
    std::string s;
    for (const char* p = url; *p && *p != ':'; p++) {
        unsigned char c = (unsigned char)*p;
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.') || (p == url && !std::isalpha(c)))
            return std::string();
        s += (char)std::tolower(c);
    }
    return url[s.size()] == ':' ? s : std::string();
}

void curl_start()
{
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started)
        AfxThrowInternetException(ERROR_INTERNET_INTERNAL_ERROR, "libcurl did not start");
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Extra request headers, one per line of `headers`.
curl_slist* header_list(LPCTSTR headers, DWORD length)
{
    if (!headers)
        return nullptr;
    std::string all = length == (DWORD)-1 || length == 0 ? std::string(headers) : std::string(headers, length);
    curl_slist* list = nullptr;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find_first_of("\r\n", at);
        std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty())
            list = curl_slist_append(list, line.c_str());
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return list;
}

}  // namespace

void framework_set_url_size_limit(size_t bytes) { g_limit = bytes ? bytes : kDefaultLimit; }

// {==== CInternetFile
CInternetFile::CInternetFile(std::vector<BYTE> body, LPCTSTR url) : m_body(std::move(body))
{
    m_strFileName = url;
}

UINT CInternetFile::Read(void* buf, UINT count)
{
    size_t n = std::min<size_t>(count, m_body.size() - m_position);
    std::memcpy(buf, m_body.data() + m_position, n);
    m_position += n;
    return (UINT)n;
}

void CInternetFile::Write(const void*, UINT)
{
    AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strFileName);
}

ULONGLONG CInternetFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == begin ? 0 : from == current ? (LONGLONG)m_position
                  : from == end ? (LONGLONG)m_body.size() : -1;
    if (base < 0 || (offset < 0 && -offset > base))
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    m_position = std::min((size_t)(base + offset), m_body.size());
    return m_position;
}

void CInternetFile::Close()
{
    std::vector<BYTE>().swap(m_body);
    m_position = 0;
}
// }====

// {==== CInternetSession
CInternetSession::CInternetSession(LPCTSTR agent, DWORD_PTR context, DWORD access_type, LPCTSTR proxy,
                                   LPCTSTR proxy_bypass, DWORD)
    : m_agent(agent), m_context(context), m_access_type(access_type), m_proxy(proxy),
      m_proxy_bypass(proxy_bypass)
{
}

CInternetSession::~CInternetSession() { Close(); }

void CInternetSession::Close() { m_closed = true; }

CInternetFile* CInternetSession::OpenURL(LPCTSTR url, DWORD_PTR context, DWORD, LPCTSTR headers,
                                         DWORD headers_length)
{
    auto fail = [context](DWORD error, const std::string& detail) {
        CInternetException e(error, detail.c_str());
        e.m_dwContext = context;
        throw e;
    };
    if (m_closed)
        fail(ERROR_INTERNET_INTERNAL_ERROR, "the session is closed");
    if (!url || !*url)
        fail(ERROR_INTERNET_INVALID_URL, "");
    std::string scheme = scheme_of(url);
    if (scheme != "file" && scheme != "http" && scheme != "https")
        fail(ERROR_INTERNET_UNRECOGNIZED_SCHEME, scheme.empty() ? "no scheme" : scheme + ":");
    curl_start();

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        AfxThrowMemoryException();
    std::unique_ptr<curl_slist, CurlDeleter> extra(header_list(headers, headers_length));
    Transfer t;
    t.limit = g_limit;
    char message[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "file,http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)t.limit);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallTime);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    if (!m_agent.IsEmpty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, (LPCTSTR)m_agent);
    if (extra)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, extra.get());
    if (m_access_type == INTERNET_OPEN_TYPE_DIRECT) {
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    } else if (m_access_type == INTERNET_OPEN_TYPE_PROXY) {
        curl_easy_setopt(c, CURLOPT_PROXY, (LPCTSTR)m_proxy);
        if (!m_proxy_bypass.IsEmpty())
            curl_easy_setopt(c, CURLOPT_NOPROXY, (LPCTSTR)m_proxy_bypass);
    }

    CURLcode rc = curl_easy_perform(c);
    if (t.no_memory)
        AfxThrowMemoryException();
    if (t.too_big || rc == CURLE_FILESIZE_EXCEEDED)
        fail(ERROR_NOT_ENOUGH_MEMORY, "more than " + std::to_string(t.limit) + " bytes");
    if (rc == CURLE_HTTP_RETURNED_ERROR) {
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        fail(error_for_status(status), "HTTP status " + std::to_string(status));
    }
    if (rc != CURLE_OK) {
        DWORD error = ERROR_INTERNET_EXTENDED_ERROR;
        for (const CurlCode& r : kCurlCodes)
            if (r.curl == rc)
                error = r.error;
        fail(error, *message ? message : curl_easy_strerror(rc));
    }
    CInternetFile* file = new (std::nothrow) CInternetFile(std::move(t.body), url);
    if (!file)
        AfxThrowMemoryException();
    return file;
}
// }====
