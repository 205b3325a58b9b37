// identifiers_test.cpp - the interface identifiers hosts and stored files
// rely on: each documented one by its text form, and each of our own as
// the name-based UUID of its interface's name.
#include "com/com_test_util.h"
#include "platform/ole.h"

namespace {

// Guards the values of interface and class identifiers by comparing them as text. One test holds
// the documented identifiers against literal strings, the other recomputes the project's own from
// their interface names. Both go through text_of, so a mismatch is reported as two readable
// strings rather than as raw bytes.
std::string text_of(REFGUID g)
{
    char16_t t[39];
    StringFromGUID2(g, t, 39);
    return std::string(t, t + 38);
}

// A wrong digit here would still compile, and code built with the same header would agree with
// itself; only callers using the documented value would fail to get the interface. The expected
// texts are therefore written out instead of being taken from the constants.
TEST(Identifiers, DocumentedOnesHaveTheirTextForms)
{
    struct Case { const IID* iid; const char* text; };
    // Many rows differ in a single digit, such as IStorage with 0B and IStream with 0C, so a
    // swapped pair is as much a danger as a mistyped one. StringFromGUID2 writes capitals, so the
    // letters here must be capitals too.
    const Case cases[] = {
        { &IID_IUnknown, "{00000000-0000-0000-C000-000000000046}" },
        { &IID_IClassFactory, "{00000001-0000-0000-C000-000000000046}" },
        { &IID_IStorage, "{0000000B-0000-0000-C000-000000000046}" },
        { &IID_IStream, "{0000000C-0000-0000-C000-000000000046}" },
        { &IID_IEnumUnknown, "{00000100-0000-0000-C000-000000000046}" },
        { &IID_IPersistStream, "{00000109-0000-0000-C000-000000000046}" },
        { &IID_IPersistStorage, "{0000010A-0000-0000-C000-000000000046}" },
        { &IID_IPersist, "{0000010C-0000-0000-C000-000000000046}" },
        { &IID_IViewObject, "{0000010D-0000-0000-C000-000000000046}" },
        { &IID_IOleObject, "{00000112-0000-0000-C000-000000000046}" },
        { &IID_IOleInPlaceObject, "{00000113-0000-0000-C000-000000000046}" },
        { &IID_IOleWindow, "{00000114-0000-0000-C000-000000000046}" },
        { &IID_IOleInPlaceActiveObject, "{00000117-0000-0000-C000-000000000046}" },
        { &IID_IOleClientSite, "{00000118-0000-0000-C000-000000000046}" },
        { &IID_IOleInPlaceSite, "{00000119-0000-0000-C000-000000000046}" },
        { &IID_IViewObject2, "{00000127-0000-0000-C000-000000000046}" },
        { &IID_IDispatch, "{00020400-0000-0000-C000-000000000046}" },
        { &IID_ITypeInfo, "{00020401-0000-0000-C000-000000000046}" },
        { &IID_ITypeLib, "{00020402-0000-0000-C000-000000000046}" },
        { &IID_IEnumVARIANT, "{00020404-0000-0000-C000-000000000046}" },
        { &IID_IErrorInfo, "{1CF2B120-547D-101B-8E65-08002B2BD119}" },
        { &IID_ICreateErrorInfo, "{22F03340-547D-101B-8E65-08002B2BD119}" },
        { &IID_ISupportErrorInfo, "{DF0B3D60-548F-101B-8E65-08002B2BD119}" },
        { &IID_IProvideClassInfo, "{B196B283-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IConnectionPointContainer, "{B196B284-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IEnumConnectionPoints, "{B196B285-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IConnectionPoint, "{B196B286-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IEnumConnections, "{B196B287-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IOleControl, "{B196B288-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IOleControlSite, "{B196B289-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_ISpecifyPropertyPages, "{B196B28B-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IPropertyPageSite, "{B196B28C-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IPropertyPage, "{B196B28D-BAB4-101A-B69C-00AA00341D07}" },
        { &IID_IPropertyPage2, "{01E44665-24AC-101B-84ED-08002B2EC713}" },
        { &IID_IPropertyNotifySink, "{9BFBBC02-EFF1-101A-84ED-00AA00341D07}" },
        { &IID_IPersistStreamInit, "{7FD52380-4E07-101B-AE2D-08002B2EC713}" },
        { &IID_IPersistPropertyBag, "{37D84F60-42CB-11CE-8135-00AA004BB851}" },
        { &IID_IPropertyBag, "{55272A00-42CB-11CE-8135-00AA004BB851}" },
        { &IID_IErrorLog, "{3127CA40-446E-11CE-8135-00AA004BB851}" },
        { &IID_IFont, "{BEF6E002-A874-101A-8BBA-00AA00300CAB}" },
        { &IID_IFontDisp, "{BEF6E003-A874-101A-8BBA-00AA00300CAB}" },
        { &IID_IObjectSafety, "{CB5BDC81-93C1-11CF-8F20-00805F2CD064}" },
        { &CLSID_StdFont, "{0BE35203-8F91-11CE-9DE3-00AA004BB851}" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_of(*c.iid), c.text);
}

TEST(Identifiers, OurOwnAreNameBasedUuidsOfTheirNames)
{
    struct Case { const char* name; const IID* iid; };
// Turns an entry of the project's list into a row: an entry named IFoo becomes the string "IFoo"
// and the address of IID_IFoo. Whatever else the entry holds is swallowed by the variadic part.
#define PLATFORM_ROW(n, ...) { #n, &IID_##n },
    // The rows come from the list itself, so an interface added to it is checked without touching
    // this test.
    const Case cases[] = { PLATFORM_PROJECT_IIDS(PLATFORM_ROW) };
#undef PLATFORM_ROW
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renaming an interface changes its computed identifier, so the stored constant then fails
        // here.
        EXPECT_EQ(text_of(*c.iid), text_of(platform_name_uuid(PLATFORM_UUID_NAMESPACE, c.name)));
        // The version is the top four bits of Data3: 0x568B shifted right by 12 gives 5, the
        // version of UUIDs made from a name with SHA-1.
        EXPECT_EQ(c.iid->Data3 >> 12, 5) << "version 5";
    }
}

}  // namespace
