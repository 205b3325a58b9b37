// model_aids.cpp - the object model's test aids.
#include "model_aids.h"

#include "control_test_util.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

namespace modeltest {

// {==== exchange record mode
RecordingPropExchange::RecordingPropExchange(CPropExchange& inner) : m_inner(inner)
{
    m_bLoading = inner.IsLoading();
    m_dwVersion = inner.GetVersion();
}

BOOL RecordingPropExchange::ExchangeVersion(DWORD& version_loaded, DWORD default_version, BOOL convert)
{
    BOOL ok = m_inner.ExchangeVersion(version_loaded, default_version, convert);
    m_dwVersion = m_inner.GetVersion();
    values.push_back({ "_Version", "version", std::to_string(version_loaded) });
    return ok;
}

namespace {

std::string number_text(double d)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

}  // namespace

BOOL RecordingPropExchange::ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def)
{
    BOOL ok = m_inner.ExchangeProp(name, vt, value, def);
    Exchanged e{ name, "", "" };
    switch (vt) {
    case VT_BOOL: e.type = "PX_Bool"; e.value = *(BOOL*)value ? "1" : "0"; break;
    case VT_I2: e.type = "PX_Short"; e.value = std::to_string(*(short*)value); break;
    case VT_I4: e.type = "PX_Long"; e.value = std::to_string(*(LONG*)value); break;
    case VT_UI4: e.type = "PX_ULong"; e.value = std::to_string(*(DWORD*)value); break;
    case VT_R8: e.type = "PX_Double"; e.value = number_text(*(double*)value); break;
    case VT_CY: e.type = "PX_Currency"; e.value = std::to_string(((CY*)value)->int64); break;
    case VT_BSTR: e.type = "PX_String"; e.value = (LPCTSTR) * (CString*)value; break;
    default: e.type = "vt " + std::to_string(vt); break;
    }
    values.push_back(e);
    return ok;
}

BOOL RecordingPropExchange::ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def)
{
    BOOL ok = m_inner.ExchangeBlobProp(name, blob, def);
    values.push_back({ name, "PX_Blob", std::to_string(*blob ? GlobalSize(*blob) : 0) });
    return ok;
}

BOOL RecordingPropExchange::ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient)
{
    BOOL ok = m_inner.ExchangeFontProp(name, font, def, ambient);
    values.push_back({ name, "PX_Font", "" });
    return ok;
}

std::vector<std::string> RecordingPropExchange::keys() const
{
    std::vector<std::string> out;
    for (const Exchanged& e : values)
        out.push_back(e.key + ":" + e.type);
    return out;
}

std::vector<Exchanged> record_saving(CQelCmdTarget& what)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CArchivePropExchange px(ar);
    RecordingPropExchange rec(px);
    what.DoPropExchange(&rec);
    ar.Close();
    return rec.values;
}
// }====

// {==== code generation
void CodeRecorder::Put(const char* name, const VARIANT& value, const QelCode& rule)
{
    if ((rule.how == QelWrite::kDifferent || rule.how == QelWrite::kEnum) && rule.def.equals(value))
        return;
    Statement s(Statement::kPut, m_current, name);
    VariantCopy(&s.value, &value);
    if (rule.how == QelWrite::kEnum) {
        const char* c = value.vt == VT_I2 ? qel_enum_constant_name(rule.enumeration, value.iVal) : nullptr;
        s.constant = c ? c : "?";
    }
    program.push_back(std::move(s));
}

namespace {

std::vector<host::Variant> copies_of(const VARIANT* args, UINT count)
{
    std::vector<host::Variant> copies(count);
    for (UINT i = 0; i < count; i++)
        VariantCopy(&copies[i], &args[i]);
    return copies;
}

}  // namespace

void CodeRecorder::Child(const char* name, CQelCmdTarget* child) { enter(Statement::kGet, name, {}, child); }

void CodeRecorder::Item(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item)
{
    enter(Statement::kGet, name, copies_of(args, count), item);
}

void CodeRecorder::Call(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item)
{
    if (item) {
        enter(Statement::kCall, name, copies_of(args, count), item);
        return;
    }
    program.emplace_back(Statement::kCall, m_current, name);
    program.back().args = copies_of(args, count);
}

void CodeRecorder::PutIndexed(const char* name, const VARIANT* args, UINT count)
{
    if (count == 0)
        return;
    Statement s(Statement::kPut, m_current, name);
    s.args = copies_of(args, count - 1);
    VariantCopy(&s.value, &args[count - 1]);
    program.push_back(std::move(s));
}

void CodeRecorder::enter(Statement::Kind how, const char* name, std::vector<host::Variant> args,
                         CQelCmdTarget* child)
{
    // A collection's Add makes its item whatever it holds.
    if (how == Statement::kGet && child->IsDefault())
        return;
    std::string var = "a" + std::string((LPCTSTR)child->GetTypeName());
    program.emplace_back(Statement::kDeclare, "", var, (LPCTSTR)child->GetTypeName());
    program.emplace_back(how, m_current, name, "", var);
    program.back().args = std::move(args);
    std::string previous = m_current;
    m_current = var;
    program.emplace_back(Statement::kBegin);
    child->WriteCode(*this);
    program.emplace_back(Statement::kEnd);
    m_current = previous;
}

Program record_code(CQel3dCtrl* control)
{
    CodeRecorder rec;
    qel_write_code(CQel3dCtrl::description, control, rec);
    return rec.program;
}

Program record_code_of(CQelCmdTarget& what)
{
    CodeRecorder rec;
    what.WriteCode(rec);
    return rec.program;
}

std::vector<std::string> lines(const Program& program)
{
    std::vector<std::string> out;
    for (const Statement& s : program) {
        std::string target = s.object.empty() ? "" : s.object + ".";
        std::string args;
        for (const host::Variant& a : s.args) {
            host::Variant text = a;
            text.change_type(VT_BSTR);
            args += (args.empty() ? "" : ", ") + text.as_utf8();
        }
        if (s.kind == Statement::kGet || s.kind == Statement::kCall) {
            bool call = s.kind == Statement::kCall;
            out.push_back((s.result.empty() ? "" : s.result + " = ") + target + s.name +
                          (s.args.empty() && !call ? "" : "(" + args + ")"));
        } else if (s.kind == Statement::kPut) {
            host::Variant v = s.value;
            std::string text = s.constant;
            if (text.empty()) {
                if (v.vt == VT_BOOL)
                    text = v.boolVal ? "True" : "False";
                else if (v.vt == VT_BSTR)
                    text = "\"" + v.as_utf8() + "\"";
                else if (v.vt == VT_R8)
                    text = number_text(v.dblVal);
                else
                    text = v.as_utf8();
            }
            out.push_back(target + s.name + (s.args.empty() ? "" : "(" + args + ")") + " = " + text);
        }
    }
    return out;
}

namespace {

short constant_value(const std::string& name)
{
    for (const QelEnumInfo& e : qel_enums())
        for (const QelEnumConstant& c : e.constants)
            if (name == c.name)
                return c.value;
    ADD_FAILURE() << "no constant " << name;
    return 0;
}

}  // namespace

void replay(const Program& program, const host::Dispatch& control)
{
    std::map<std::string, host::Dispatch> vars{ { "", control } };
    for (const Statement& s : program) {
        SCOPED_TRACE(s.object + "." + s.name);
        if (s.kind == Statement::kCall) {
            const host::Dispatch& on = vars.at(s.object);
            host::Variant got = host::invoke(on.ptr(), host::id_of(on.ptr(), s.name), DISPATCH_METHOD,
                                             s.args.data(), s.args.size());
            if (!s.result.empty())
                vars[s.result] = host::Dispatch::from(got);
        } else if (s.kind == Statement::kGet) {
            const host::Dispatch& on = vars.at(s.object);
            host::Variant got;
            if (s.args.empty())
                got = on.get(s.name);
            else
                got = host::invoke(on.ptr(), host::id_of(on.ptr(), s.name), DISPATCH_PROPERTYGET, s.args.data(),
                                   s.args.size());
            vars[s.result] = host::Dispatch::from(got);
        } else if (s.kind == Statement::kPut && !s.args.empty()) {
            const host::Dispatch& on = vars.at(s.object);
            std::vector<host::Variant> args = s.args;
            args.push_back(s.value);
            host::invoke(on.ptr(), host::id_of(on.ptr(), s.name), DISPATCH_PROPERTYPUT, args.data(), args.size());
        } else if (s.kind == Statement::kPut) {
            vars.at(s.object).put(s.name, s.constant.empty() ? s.value : host::Variant::from_i2(constant_value(s.constant)));
        }
    }
}
// }====

// {==== the chart's slice
namespace {

std::string bytes_of(CMemFile& file)
{
    std::string out((size_t)file.GetLength(), '\0');
    file.Seek(0, CFile::begin);
    file.Read(out.data(), (UINT)out.size());
    return out;
}

}  // namespace

void reset_chart(CQel3dCtrl* control) { control->Reset(); }

std::string save_chart(CQel3dCtrl* control)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    control->Serialize(ar);
    ar.Close();
    return bytes_of(file);
}

void load_chart(CQel3dCtrl* control, const std::string& bytes)
{
    CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    control->Serialize(ar);
    ar.Close();
}

std::string save_object(CQelCmdTarget& what)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CArchivePropExchange px(ar);
    what.DoPropExchange(&px);
    ar.Close();
    return bytes_of(file);
}

void load_object(CQelCmdTarget& what, const std::string& bytes)
{
    CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    CArchivePropExchange px(ar);
    what.DoPropExchange(&px);
}
// }====

void expect_mirrors(CQelCollection& collection, const std::string& step)
{
    EXPECT_EQ(collection.MirrorFault(), "") << "after " << step;
}

// {==== the fixture
void ModelTest::SetUp()
{
    ctltest::use_control_resources();
    qel_set_error_base(10000);
    control_ = make_control();
    chart_ = dispatch_of(control_);
}

void ModelTest::TearDown()
{
    chart_ = host::Dispatch();
    for (CQel3dCtrl* c : others_)
        c->InternalRelease();
    SetErrorInfo(0, nullptr);
}

CQel3dCtrl* ModelTest::make_control()
{
    auto* c = new CQel3dCtrl;
    others_.push_back(c);
    reset_chart(c);
    return c;
}

void ModelTest::expect_replays_and_round_trips(CQel3dCtrl* changed)
{
    CQel3dCtrl* replayed = make_control();
    replay(record_code(changed), dispatch_of(replayed));
    std::string archive = save_chart(changed);
    EXPECT_EQ(save_chart(replayed), archive);
    CQel3dCtrl* loaded = make_control();
    load_chart(loaded, archive);
    EXPECT_EQ(save_chart(loaded), archive);
    EXPECT_NE(archive, save_chart(control_));
}

host::Dispatch ModelTest::dispatch_of(CCmdTarget* object)
{
    return host::Dispatch(host::ComPtr<IDispatch>::adopt(object->GetIDispatch(TRUE)));
}

host::Dispatch ModelTest::walk(const host::Dispatch& root, const std::string& path)
{
    host::Dispatch d = root;
    size_t at = 0;
    while (at < path.size()) {
        size_t dot = path.find('.', at);
        std::string name = path.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        d = host::Dispatch::from(d.get(name));
        at = dot == std::string::npos ? path.size() : dot + 1;
    }
    return d;
}

int ModelTest::engine_int(int resource, CQel3dCtrl* control)
{
    int v = 0;
    Qel3dGetValues((control ? control : control_)->GetGraph(), resource, &v, 0);
    return v;
}

double ModelTest::engine_double(int resource, CQel3dCtrl* control)
{
    double v = 0;
    Qel3dGetValues((control ? control : control_)->GetGraph(), resource, &v, 0);
    return v;
}
// }====

void write_bmp(const std::string& path, int w, int h, BYTE r, BYTE g, BYTE b)
{
    int row = (24 * w + 31) / 32 * 4;
    std::string bytes(54 + (size_t)row * h, '\0');
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, (uint32_t)bytes.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)w);
    put32(22, (uint32_t)h);
    put16(26, 1);
    put16(28, 24);
    put32(34, (uint32_t)(row * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            size_t at = 54 + (size_t)y * row + (size_t)x * 3;
            bytes[at] = (char)b;
            bytes[at + 1] = (char)g;
            bytes[at + 2] = (char)r;
        }
    std::ofstream(path, std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
}

}  // namespace modeltest
