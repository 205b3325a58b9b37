// page_dispatch.h - the pages' late-bound access to the chart's objects:
// a member read, written or called by name through the object's
// IDispatch, as a script reaches it.
//
// A page's edit thus meets the same checks, conversions and engine writes
// as a script's. A member that fails raises COleDispatchException with
// the object's own description (the framework's internal-failure text
// when it gave none), so a handler can report it and reload its panel.
// QelObject holds one reference on its object; a null one reads as
// empty and refuses every write.
#pragma once

#include "platform/com.h"
#include "platform/framework/cstring.h"

#include <initializer_list>

// {==== QelVariant: a VARIANT that frees itself
class QelVariant {
public:
    QelVariant() { VariantInit(&m_v); }
    QelVariant(const QelVariant& o) { VariantInit(&m_v); VariantCopy(&m_v, &o.m_v); }
    QelVariant& operator=(const QelVariant& o);
    ~QelVariant() { VariantClear(&m_v); }
    static QelVariant of_long(LONG v);
    static QelVariant of_short(short v);
    static QelVariant of_double(double v);
    static QelVariant of_bool(bool v);
    static QelVariant of_text(LPCTSTR v);
    static QelVariant of_object(IDispatch* v);   // one reference added

    // Conversions; a value that does not convert gives 0, false or "".
    LONG    as_long() const;
    double  as_double() const;
    bool    as_bool() const;
    CString as_text() const;
    // The object held (borrowed), or null.
    IDispatch* as_object() const;

    VARIANT*       get() { return &m_v; }
    const VARIANT* get() const { return &m_v; }

private:
    VARIANT m_v;
};
// }====

// {==== QelObject
class QelObject {
public:
    QelObject() = default;
    explicit QelObject(IDispatch* d);           // one reference added
    QelObject(const QelObject& o) : QelObject(o.m_d) {}
    QelObject& operator=(const QelObject& o);
    ~QelObject();
    // Takes over a reference the caller owns.
    static QelObject adopt(IDispatch* d);

    explicit operator bool() const { return m_d != nullptr; }
    IDispatch* get() const { return m_d; }
    bool operator==(const QelObject& o) const { return m_d == o.m_d; }

    // Property get with optional arguments; the member's failure raises.
    QelVariant get(const char* name, std::initializer_list<QelVariant> args = {}) const;
    void       put(const char* name, const QelVariant& value) const;
    QelVariant call(const char* name, std::initializer_list<QelVariant> args = {}) const;
    // The object a property names (empty when it is no object).
    QelObject  child(const char* name) const;
    // A dotted path of properties ("Min.Value" reads Min, then its Value).
    QelObject  walk(const char* path) const;

    LONG    get_long(const char* name) const { return get(name).as_long(); }
    double  get_double(const char* name) const { return get(name).as_double(); }
    bool    get_bool(const char* name) const { return get(name).as_bool(); }
    CString get_text(const char* name) const { return get(name).as_text(); }
    void put_long(const char* name, LONG v) const { put(name, QelVariant::of_long(v)); }
    void put_short(const char* name, short v) const { put(name, QelVariant::of_short(v)); }
    void put_double(const char* name, double v) const { put(name, QelVariant::of_double(v)); }
    void put_bool(const char* name, bool v) const { put(name, QelVariant::of_bool(v)); }
    void put_text(const char* name, LPCTSTR v) const { put(name, QelVariant::of_text(v)); }

private:
    QelVariant invoke(const char* name, WORD flags, const VARIANT* args, UINT count) const;
    IDispatch* m_d = nullptr;
};
// }====
