// typeinfo_test.cpp - type information from tables, as a script host
// reads it to find a class's events, and type-library registration:
// the registry keys, unregistering (also of what was never registered)
// and loading by path and by registration.
#include "com/com_test_util.h"
#include "common/temp_path.h"
#include "platform/com_objects.h"
#include "platform/registry.h"

#include <cstdlib>

namespace {

// Static descriptor tables describe a small type library, and the tests check the type information
// and registry entries that the platform functions make from them. The tables are linked by
// pointer: parameter names hang from members, members from interfaces, interfaces from the class,
// and all of it from kLib. One test walks from the class to its event interface as a host would.
// The other registers, loads and unregisters the library against a scratch registry file set up by
// its fixture. Interface pointers here are raw, so each one obtained is released by hand.
const char* const kIsOkName[] = { "IsOK" };
const char* const kResizeNames[] = { "Width", "Height" };
// The fourth value is the parameter count and must match the length of the name array in the last
// column: 1 with kIsOkName, 2 with kResizeNames.
const PlatformMemberDesc kEvents[] = {
    { "ModifyEnd", 1, INVOKE_FUNC, 0, VT_EMPTY, nullptr },
    { "ModifyStart", 2, INVOKE_FUNC, 1, VT_EMPTY, kIsOkName },
    { "Resize", 5, INVOKE_FUNC, 2, VT_EMPTY, kResizeNames },
};
// The getter and the setter of a property share one name and id, and only the invoke kind tells
// them apart.
const PlatformMemberDesc kMembers[] = {
    { "IsBatched", 1, INVOKE_PROPERTYGET, 0, VT_BOOL, nullptr },
    { "IsBatched", 1, INVOKE_PROPERTYPUT, 0, VT_EMPTY, nullptr },
    { "Refresh", DISPID_REFRESH, INVOKE_FUNC, 0, VT_EMPTY, nullptr },
};
// The closing 3 is the row count of kEvents, so a new event must raise it, along with the count
// and table the first test expects.
const PlatformInterfaceDesc kEventsIface = {
    { 0x11111111, 0x2222, 0x3333, { 1, 2, 3, 4, 5, 6, 7, 8 } }, "_DEvents", TKIND_DISPATCH, 0, kEvents, 3 };
const PlatformInterfaceDesc kDual = {
    { 0x11111111, 0x2222, 0x3333, { 1, 2, 3, 4, 5, 6, 7, 9 } }, "IChart_Dual", TKIND_INTERFACE,
    TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE, kMembers, 3 };
// Both entries carry the default flag, so only the source flag marks the event interface.
const PlatformImplDesc kImpls[] = {
    { &kDual, IMPLTYPEFLAG_FDEFAULT },
    { &kEventsIface, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE },
};
const PlatformClassDesc kClass = {
    { 0xBBFE3130, 0xFC0E, 0x40DA, { 0xB4, 0xE0, 0x26, 0xC0, 0x7D, 0x7D, 0x9B, 0x05 } }, "Chart",
    TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, kImpls, 2 };
const PlatformInterfaceDesc* const kAll[] = { &kDual, &kEventsIface };
// The version 8, 0 becomes the "8.0" registry key and LIBFLAG_FCONTROL, which is 2, the text under
// FLAGS. One class plus two interfaces give the three type infos counted after loading.
const PlatformTypeLibDesc kLib = {
    { 0xAC82DA6D, 0xCD3F, 0x43BF, { 0xAF, 0x2E, 0x56, 0x59, 0x1B, 0x55, 0x85, 0xD8 } }, "ChartLib", "3D chart",
    8, 0, 0, LIBFLAG_FCONTROL, "help.chm", &kClass, 1, kAll, 2 };

class TypeInfoTest : public ComLeakCheck {};

TEST_F(TypeInfoTest, AHostFindsTheSourceInterfaceAndItsMembers)
{
    ITypeInfo* cls = nullptr;
    ASSERT_EQ(platform_create_class_info(&kClass, &cls), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(cls->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    ASSERT_EQ(attr->cImplTypes, 2);
    // The attributes belong to the type info and go back through the same object, so they are read
    // before this call.
    cls->ReleaseTypeAttr(attr);

    // The host's walk: the implemented type flagged default and source.
    ITypeInfo* events = nullptr;
    for (UINT i = 0; i < 2 && !events; i++) {
        INT flags = 0;
        ASSERT_EQ(cls->GetImplTypeFlags(i, &flags), S_OK);
        // The whole value is compared: index 0 gives 1 (default only) and is passed over, index 1
        // gives 1 | 2 = 3 and ends the loop.
        if (flags == (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) {
            HREFTYPE ref;
            ASSERT_EQ(cls->GetRefTypeOfImplType(i, &ref), S_OK);
            ASSERT_EQ(cls->GetRefTypeInfo(ref, &events), S_OK);
        }
    }
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->GetTypeAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualGUID(attr->guid, kEventsIface.iid));
    EXPECT_EQ(attr->cFuncs, 3);
    events->ReleaseTypeAttr(attr);

    struct Want { const char* name; DISPID id; SHORT params; };
    const Want want[] = { { "ModifyEnd", 1, 0 }, { "ModifyStart", 2, 1 }, { "Resize", 5, 2 } };
    for (UINT i = 0; i < 3; i++) {
        SCOPED_TRACE(want[i].name);
        FUNCDESC* f = nullptr;
        ASSERT_EQ(events->GetFuncDesc(i, &f), S_OK);
        EXPECT_EQ(f->memid, want[i].id);
        EXPECT_EQ(f->cParams, want[i].params);
        EXPECT_EQ(f->invkind, INVOKE_FUNC);
        BSTR names[4] = {};
        UINT count = 0;
        ASSERT_EQ(events->GetNames(f->memid, names, 4, &count), S_OK);
        // The member's own name comes first and its parameters follow, so Resize yields 3 names,
        // which fit the array of 4.
        ASSERT_EQ(count, 1u + want[i].params);
        // This wrapper takes over the first string, which is why the freeing loop below starts at
        // 1.
        Bstr first(names[0]);
        EXPECT_EQ(first.text(), want[i].name);
        for (UINT k = 1; k < count; k++)
            SysFreeString(names[k]);
        events->ReleaseFuncDesc(f);
    }
    FUNCDESC* none = nullptr;
    EXPECT_EQ(events->GetFuncDesc(3, &none), TYPE_E_ELEMENTNOTFOUND);
    // The first name is the member and the rest are its parameters, matched without regard to
    // case. Height is the second parameter, so it gets position 1. One unknown name fails the
    // call, yet the names that were found still get their ids.
    LPOLESTR names[3] = { const_cast<LPOLESTR>(u"resize"), const_cast<LPOLESTR>(u"HEIGHT"),
                          const_cast<LPOLESTR>(u"Depth") };
    MEMBERID ids[3];
    EXPECT_EQ(events->GetIDsOfNames(names, 3, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 5);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);
    Bstr type_name;
    // DISPID_UNKNOWN (-1) in place of a member id asks for the documentation of the type itself.
    ASSERT_EQ(events->GetDocumentation(DISPID_UNKNOWN, type_name.out(), nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(type_name.text(), "_DEvents");
    events->Release();
    cls->Release();
}

class TypeLibRegistration : public ComLeakCheck {
protected:
    void SetUp() override
    {
        ComLeakCheck::SetUp();
        setenv("QEL3D_REGISTRY", test_temp_path("registry.txt").c_str(), 1);
        // The reset follows the change of the variable, here and in TearDown, so registry state
        // from one setting is not carried into the other.
        platform_registry_reset();
    }
    void TearDown() override
    {
        platform_forget_type_lib(&kLib);
        unsetenv("QEL3D_REGISTRY");
        platform_registry_reset();
        ComLeakCheck::TearDown();
    }
    static std::string value(const char* key)
    {
        char buf[256];
        // The size goes in as the buffer's capacity and is passed by address because the call
        // writes the length back. A failed query gives a marker text, so a missing key cannot pass
        // for an empty value.
        LONG size = sizeof buf;
        return RegQueryValueA(HKEY_CLASSES_ROOT, key, buf, &size) == ERROR_SUCCESS ? buf : "<missing>";
    }
};

TEST_F(TypeLibRegistration, WritesPathFlagsAndHelpAndUnregistersCleanly)
{
    const char* kVersion = "TypeLib\\{AC82DA6D-CD3F-43BF-AF2E-56591B5585D8}\\8.0";
    // Unregistering what was never registered is no error.
    EXPECT_EQ(UnRegisterTypeLib(kLib.libid, 8, 0, 0, SYS_WIN64), S_OK);

    ITypeLib* lib = nullptr;
    ASSERT_EQ(platform_create_type_lib(&kLib, u"/opt/qel3d/libqel3d_control.so", &lib), S_OK);
    ASSERT_EQ(RegisterTypeLib(lib, u"/opt/qel3d/libqel3d_control.so", u"/opt/qel3d/help"), S_OK);
    lib->Release();
    struct Key { std::string key; const char* want; };
    // Below the version key, 0 is the locale id and win64 the platform, matching the 0 and
    // SYS_WIN64 passed when unregistering.
    const Key keys[] = {
        { kVersion, "ChartLib" },
        { std::string(kVersion) + "\\0\\win64", "/opt/qel3d/libqel3d_control.so" },
        { std::string(kVersion) + "\\FLAGS", "2" },
        { std::string(kVersion) + "\\HELPDIR", "/opt/qel3d/help" },
    };
    for (const Key& k : keys)
        EXPECT_EQ(value(k.key.c_str()), k.want) << k.key;

    ITypeLib* loaded = nullptr;
    ASSERT_EQ(LoadRegTypeLib(kLib.libid, 8, 0, 0, &loaded), S_OK);
    ITypeInfo* info = nullptr;
    ASSERT_EQ(loaded->GetTypeInfoOfGuid(kClass.clsid, &info), S_OK);
    ITypeLib* container = nullptr;
    // Starts at a value no type in this library has, so reading 0 proves the call wrote it.
    UINT index = 9;
    ASSERT_EQ(info->GetContainingTypeLib(&container, &index), S_OK);
    EXPECT_EQ(index, 0u);
    container->Release();
    info->Release();
    EXPECT_EQ(loaded->GetTypeInfoCount(), 3u);
    loaded->Release();
    EXPECT_EQ(LoadTypeLib(u"/elsewhere/lib.so", &loaded), TYPE_E_CANTLOADLIBRARY);

    EXPECT_EQ(UnRegisterTypeLib(kLib.libid, 8, 0, 0, SYS_WIN64), S_OK);
    HKEY k;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "TypeLib\\{AC82DA6D-CD3F-43BF-AF2E-56591B5585D8}", 0, KEY_READ, &k),
              ERROR_FILE_NOT_FOUND) << "the library's key goes with its last version";
    // A second removal must succeed as well, and must leave nothing for LoadRegTypeLib to find.
    EXPECT_EQ(UnRegisterTypeLib(kLib.libid, 8, 0, 0, SYS_WIN64), S_OK);
    EXPECT_EQ(LoadRegTypeLib(kLib.libid, 8, 0, 0, &loaded), TYPE_E_LIBNOTREGISTERED);
}

}  // namespace
