// testserver.h - the identifiers of the hosts' test server, for the tests
// that drive it.
//
// The test server (libqel3d_testserver.so) is an in-process control built
// on the framework, made to exercise hosts: one property per VARTYPE, a
// parameterised property, methods that raise through EXCEPINFO and
// through an error object, a collection with _NewEnum, an event with a
// by-reference argument, persistence through streams, storages and
// property bags, and self-registration. Its identifiers are name-based
// UUIDs (platform_name_uuid) of the names in the comments under the
// project's namespace.
#pragma once

#include "platform/com.h"

#define QEL3D_TESTSERVER_PROGID "Qel3dTest.Server.1"

// "Qel3dTest.Server"
constexpr CLSID CLSID_Qel3dTestServer = { 0x02D5D45B, 0x0E8C, 0x5C9F, { 0xB5, 0x2B, 0x82, 0x5F, 0xD2, 0xA4, 0xC8, 0x15 } };
// "Qel3dTestServerLib", version 1.0
constexpr GUID LIBID_Qel3dTestServer = { 0x4E4DF08D, 0xD9A3, 0x59AD, { 0xBC, 0x41, 0xB1, 0x86, 0xB9, 0xE8, 0x96, 0xA4 } };
// "_DQel3dTestServer": the control's dispatch interface
constexpr IID IID_DQel3dTestServer = { 0xA1657B57, 0x34AB, 0x5813, { 0x89, 0xCD, 0xBD, 0xD8, 0x0C, 0x47, 0x53, 0xDE } };
// "_DQel3dTestServerEvents": its events
constexpr IID IID_DQel3dTestServerEvents = { 0xA693F2C5, 0xE104, 0x56D5, { 0x80, 0x2C, 0xDE, 0xFE, 0x45, 0xED, 0xA9, 0xD0 } };
// "_DQel3dTestItems": the collection's dispatch interface
constexpr IID IID_DQel3dTestItems = { 0xD7F36ACB, 0x1CE8, 0x5092, { 0xA0, 0xC1, 0x48, 0x28, 0x03, 0xD6, 0x9A, 0x45 } };

// What the raising methods report.
#define QEL3D_TESTSERVER_SOURCE       "Qel3dTest.Server"
#define QEL3D_TESTSERVER_HELPFILE     "qel3dtest.chm"
// RaiseDispatch(code): COleDispatchException with wCode `code`, this
// description and help context 1000 + code.
#define QEL3D_TESTSERVER_DISPATCH_ERROR "The test server raised this on purpose."
// RaiseHResult(hr): an error object with this description, help context
// 2000, then the failure `hr` itself from Invoke.
#define QEL3D_TESTSERVER_ERRORINFO_TEXT "The test server failed through an error object."

// The event fired by Fire(text, value): Changing(text, value by reference).
#define QEL3D_TESTSERVER_EVENT_CHANGING 1
