// model_aids.h - test aids for the object model's classes: an exchange
// that records what passes it, a code generator that records statements
// and replays them late-bound into another control, the chart archive
// saved and loaded for a control made in this process, and
// the mirror check of collections over engine lists.
//
// The recorder writes what a design environment's generator would be
// told: declarations of "a" + type name variables, property gets into
// them, blocks, and puts (enumerated values as their constants' names).
// Replay runs those statements by name through IDispatch, as a script
// would, so a class whose code does not rebuild its state shows as a
// difference in the archive.
#pragma once

#include "automation/collection.h"
#include "automation/members.h"
#include "ctrl.h"
#include "host/dispatch.h"
#include "platform/framework/propexchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modeltest {

// {==== exchange record mode
// One value an exchange passed: its key, its PX type ("PX_Bool",
// "PX_Short", "PX_Long", "PX_Double", "PX_String", "PX_Blob", ...) and the
// value as text (a blob as its length).
struct Exchanged {
    std::string key, type, value;
};

// Passes every call to `inner` and records it afterwards (a loading
// exchange records the value read). Loading and version as `inner`'s.
class RecordingPropExchange : public CPropExchange {
public:
    explicit RecordingPropExchange(CPropExchange& inner);
    BOOL ExchangeVersion(DWORD& version_loaded, DWORD default_version, BOOL convert) override;
    BOOL ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def) override;
    BOOL ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def) override;
    BOOL ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient) override;

    std::vector<Exchanged> values;
    // "key:PX_Type" of each value, in order.
    std::vector<std::string> keys() const;

private:
    CPropExchange& m_inner;
};

// What `what` exchanges when saved, recorded.
std::vector<Exchanged> record_saving(CQelCmdTarget& what);
// }====

// {==== code generation, recorded and replayed
struct Statement {
    enum Kind { kDeclare, kGet, kPut, kCall, kBegin, kEnd };
    explicit Statement(Kind k, std::string on = {}, std::string member = {}, std::string type_name = {},
                       std::string into = {})
        : kind(k), object(std::move(on)), name(std::move(member)), type(std::move(type_name)), result(std::move(into))
    {
    }
    Kind          kind;
    std::string   object;     // the variable acted on; "" is the control
    std::string   name;       // the member (kGet, kPut, kCall) or the variable declared (kDeclare)
    std::string   type;       // kDeclare: the type name
    std::string   result;     // kGet, kCall: the variable that receives the object ("" for none)
    std::vector<host::Variant> args;   // kGet of a collection's item, kCall: the arguments, in call order;
                                       // kPut of an indexed property: the indices
    host::Variant value;      // kPut
    std::string   constant;   // kPut of an enumerated value: the constant's name
};
using Program = std::vector<Statement>;
// One line per statement: "aView3D = ChartArea.View3D", "aView3D.XRotation = 10",
// "Header.Adjust = vk3dAdjustLeft", "aLabelCollection.Add(East)",
// "aChartLabel = ChartLabels.Add()", "aData.Value(1, 2) = 0.5"; declarations
// and blocks are left out.
std::vector<std::string> lines(const Program& program);

// The code generator's contract (what is written, when a value is left
// out, the child step) over a program.
class CodeRecorder : public QelCodeSink {
public:
    void Put(const char* name, const VARIANT& value, const QelCode& rule) override;
    void Child(const char* name, CQelCmdTarget* child) override;
    void Item(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item) override;
    void Call(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item) override;
    void PutIndexed(const char* name, const VARIANT* args, UINT count) override;
    Program program;

private:
    // The child step, reaching `child` by a get (or a call) of `name`
    // with `args`.
    void enter(Statement::Kind how, const char* name, std::vector<host::Variant> args, CQelCmdTarget* child);
    std::string m_current;   // the variable statements act on now
};

// The control's generated code.
Program record_code(CQel3dCtrl* control);
// What one object writes, as it would inside its own block.
Program record_code_of(CQelCmdTarget& what);
// Runs the statements by name on `control`; an enumerated value by its
// constant's value.
void replay(const Program& program, const host::Dispatch& control);
// }====

// {==== the chart archive, for a control made here
// The control's Reset.
void reset_chart(CQel3dCtrl* control);
// The chart archive the control saves (Serialize), and a load of one.
std::string save_chart(CQel3dCtrl* control);
void        load_chart(CQel3dCtrl* control, const std::string& bytes);
// One object's slice, saved and loaded alike (as a description of the
// control's loaded version).
std::string save_object(CQelCmdTarget& what);
void        load_object(CQelCmdTarget& what, const std::string& bytes);
// }====

// A 24-bit BMP file of w x h pixels of one colour (r, g, b).
void write_bmp(const std::string& path, int w, int h, BYTE r, BYTE g, BYTE b);

// {==== errors
// The HRESULT a call raised (host::ComError); 0 when it raised none.
template <class F> HRESULT raised(F&& call)
{
    try {
        call();
    } catch (const host::ComError& e) {
        return e.hresult;
    }
    return 0;
}
// }====

// {==== mirrors of engine lists
// Fails the test (with `step` in the message) when the collection's
// items no longer stand for the engine entries they mirror.
void expect_mirrors(CQelCollection& collection, const std::string& step);
// }====

// A control made in this process (with the control's resources), the
// late-bound dispatch of it and a path of member gets from it.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Another control, released at the end.
    CQel3dCtrl* make_control();
    // `changed`'s code replayed into a fresh control gives `changed`'s
    // archive, which loads into a third and saves back to the same bytes,
    // and differs from a reset chart's.
    void expect_replays_and_round_trips(CQel3dCtrl* changed);
    static host::Dispatch dispatch_of(CCmdTarget* object);
    // The object at `path` ("ChartArea.PlotCube.Floor") below `root`.
    static host::Dispatch walk(const host::Dispatch& root, const std::string& path);
    int    engine_int(int resource, CQel3dCtrl* control = nullptr);
    double engine_double(int resource, CQel3dCtrl* control = nullptr);

    CQel3dCtrl*              control_ = nullptr;
    host::Dispatch           chart_;   // control_'s IDispatch
    std::vector<CQel3dCtrl*> others_;
};

}  // namespace modeltest
