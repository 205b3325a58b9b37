// cstring_ole.cpp - CString to and from the COM layer's UTF-16 strings.
//
// Conversion goes through the COM layer's own code-page functions, so a
// text crosses the boundary the same way whichever side converts it.
#include "platform/com.h"
#include "platform/framework/cstring.h"
#include "platform/framework/exceptions.h"

CString::CString(const char16_t* wide)
{
    if (!wide || !*wide)
        return;
    int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return;
    m_s.resize((size_t)n);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, m_s.data(), n, nullptr, nullptr);
    m_s.resize((size_t)n - 1);
}

BSTR CString::AllocSysString() const
{
    BSTR b = platform_bstr_from_text(m_s.data(), (int)m_s.size());
    if (!b)
        AfxThrowMemoryException();
    return b;
}

CString AfxStringFromBSTR(BSTR b)
{
    UINT units = SysStringLen(b);
    if (!units)
        return CString();
    int n = WideCharToMultiByte(CP_ACP, 0, b, (int)units, nullptr, 0, nullptr, nullptr);
    std::string s((size_t)n, '\0');
    WideCharToMultiByte(CP_ACP, 0, b, (int)units, s.data(), n, nullptr, nullptr);
    return CString(std::move(s));
}
