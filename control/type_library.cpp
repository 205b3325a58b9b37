// type_library.cpp - the control's type library, described from the same
// interface signatures that build the dispatch maps and the dual glue.
//
// Each property half and each method is one member of the description;
// a dual interface lists the members of its dual vtable, a dispatch
// interface every member the dispatch map answers.
#include "automation/members.h"
#include "control_module.h"

#include <iterator>
#include <vector>

namespace {

// Turns the interface signatures into one static PlatformTypeLibDesc. make() has describe() expand
// each signature into member entries, wraps these in interface descriptions, then links the
// interfaces into the two classes and the library. The descriptions refer to each other by raw
// pointers into the vectors of this struct, so it owns everything the library description reaches,
// and each vector must be complete before its address is taken. qel_type_library() keeps the one
// instance alive.
struct Described {
    std::vector<std::vector<PlatformMemberDesc>> members;   // per interface
    std::vector<PlatformInterfaceDesc> interfaces;
    std::vector<const PlatformInterfaceDesc*> pointers;
    std::vector<PlatformImplDesc> control_impls, data_impls;
    std::vector<PlatformClassDesc> classes;
    PlatformTypeLibDesc lib;
};

void describe(const QelInterfaceSig& sig, std::vector<PlatformMemberDesc>* out)
{
    bool dual = sig.kind == kQelOnDual;
    for (UINT i = 0; i < sig.count; i++) {
        const QelMemberSig& m = sig.members[i];
        // A dual interface skips members not marked for its vtable; a dispatch interface takes
        // them all.
        if (dual && !(m.kind & kQelOnDual))
            continue;
        SHORT n = (SHORT)m.nparams;
        if (m.kind & kQelMethod) {
            out->push_back({ m.name, m.dispid, INVOKE_FUNC, n, m.vt, m.param_names });
            continue;
        }
        // The accessor bits are tested independently: a property with get and put yields two
        // entries under one dispid.
        if (m.kind & kQelGet)
            out->push_back({ m.name, m.dispid, INVOKE_PROPERTYGET, n, m.vt, m.param_names });
        if (m.kind & kQelPut)
            out->push_back({ m.name, m.dispid, INVOKE_PROPERTYPUT, n, VT_EMPTY, m.param_names });
        if (m.kind & kQelPutRef)
            out->push_back({ m.name, m.dispid, INVOKE_PROPERTYPUTREF, n, VT_EMPTY, m.param_names });
    }
}

// The result points into d.interfaces, or is null for an unlisted IID.
const PlatformInterfaceDesc* find(const Described& d, const IID& iid)
{
    for (const PlatformInterfaceDesc& i : d.interfaces)
        if (IsEqualIID(i.iid, iid))
            return &i;
    return nullptr;
}

Described make()
{
    Described d;
    auto sigs = qel_all_interface_sigs();
    d.members.resize(sigs.size());
    d.interfaces.reserve(sigs.size());
    for (size_t i = 0; i < sigs.size(); i++) {
        const QelInterfaceSig& s = *sigs[i];
        describe(s, &d.members[i]);
        bool dual = s.kind == kQelOnDual;
        d.interfaces.push_back({ *s.iid, s.name, dual ? TKIND_INTERFACE : TKIND_DISPATCH,
                                 (WORD)(TYPEFLAG_FDISPATCHABLE | (dual ? TYPEFLAG_FDUAL : 0)), d.members[i].data(),
                                 (UINT)d.members[i].size() });
    }
    // Addresses are taken only after the last push_back, as a growing vector would move its
    // elements.
    for (const PlatformInterfaceDesc& i : d.interfaces)
        d.pointers.push_back(&i);
    d.control_impls = { { find(d, IID_IVirez3U_Dual), IMPLTYPEFLAG_FDEFAULT },
                        { find(d, IID__DVirez3U), 0 },
                        { find(d, IID__DVirez3UEvents), IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE } };
    d.data_impls = { { find(d, IID_IVirez3UData_Dual), IMPLTYPEFLAG_FDEFAULT } };
    // The classes store data() of the impl lists, so those must be filled first.
    d.classes = {
        { CLSID_Virez3U, "Virez3U", TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, d.control_impls.data(),
          (UINT)d.control_impls.size() },
        { CLSID_Virez3UData, "Virez3UData", TYPEFLAG_FCANCREATE, d.data_impls.data(), (UINT)d.data_impls.size() },
    };
    d.lib = { LIBID_Virez3U,
              "Virez3U",
              "3D Chart Control",
              QEL3D_TYPELIB_MAJOR,
              QEL3D_TYPELIB_MINOR,
              0,
              LIBFLAG_FCONTROL,
              QEL3D_HELP_FILE,
              d.classes.data(),
              (UINT)d.classes.size(),
              d.pointers.data(),
              (UINT)d.pointers.size() };
    // Leaving by elision or move keeps the vectors' heap buffers, so the inner pointers stay
    // valid; a copy would still point into the old object.
    return d;
}

}  // namespace

const PlatformTypeLibDesc& qel_type_library()
{
    // Built once, on the first call.
    static const Described d = make();
    return d.lib;
}
