// versions.h - saved-format versions: the triple, its comparisons, how it
// is read from an exchange, and the fixed triples that gate values.
//
// Every chart description records the version that wrote it: "_Version"
// (major << 16 | minor, 32 bits) and "_Revision" (16 bits, absent from
// descriptions of 1.0 and older). A reader compares the control's loaded
// version (CQel3dCtrl::GetLoadedVersion) with the gates below; a value
// gated to a later version than the description's is not read and takes
// its default. Saves always write the current version.
#pragma once

#include "automation/members.h"

class CPropExchange;

// {==== the triple
constexpr QelVersion MakeVersion(WORD major, WORD minor, WORD revision) { return { major, minor, revision }; }
inline void CopyVersion(QelVersion& to, const QelVersion& from) { to = from; }
// a < b, comparing major, then minor, then revision.
constexpr bool IsOlderThan(const QelVersion& a, const QelVersion& b) { return qel_older(a, b); }
constexpr bool IsNewerThan(const QelVersion& a, const QelVersion& b) { return qel_older(b, a); }
// The wire form of "_Version".
constexpr DWORD qel_version_word(const QelVersion& v) { return (DWORD)v.major << 16 | v.minor; }

// Loading, once the exchange's version is known (ExchangeVersion): major
// and minor from it; above 1.0 the revision is "_Revision" (PX_Short,
// default `default_revision`), else 0 and nothing more is read.
void ReadVersion(QelVersion& version, CPropExchange* px, short default_revision);
// }====

// {==== the gates (from this version on, the value is in the description)
constexpr QelVersion kQelVersion8_0_7 = kQelCurrentVersion;   // written by every save; newer is refused; axes
constexpr QelVersion kQelVersion8_0_6 = { 8, 0, 6 };      // control: PropertyPageHelpfile
constexpr QelVersion kQelVersion7_0_3 = { 7, 0, 3 };      // image
constexpr QelVersion kQelVersion7_0_2 = { 7, 0, 2 };      // control: FontRotation
constexpr QelVersion kQelVersion6_0_1 = { 6, 0, 1 };      // control: UseTrueType; chart group, cube font, elevation
constexpr QelVersion kQelVersion5_255_0 = { 5, 255, 0 };  // grid lines, image, legend
constexpr QelVersion kQelVersion5_0_3 = { 5, 0, 3 };      // control: DataPath (named persistence)
constexpr QelVersion kQelVersion5_0_2 = { 5, 0, 2 };      // chart data
constexpr QelVersion kQelVersion5_0_1 = { 5, 0, 1 };      // image
constexpr QelVersion kQelVersion2_0_0 = { 2, 0, 0 };      // control: ChartID
constexpr QelVersion kQelVersion1_1_3 = { 1, 1, 3 };      // control: AllowUserChanges
constexpr QelVersion kQelVersion1_1_2 = { 1, 1, 2 };      // ControlProperties layout (older: 20 more bytes); fonts
constexpr QelVersion kQelVersion1_1_1 = { 1, 1, 1 };      // control: PreviewMethod
// }====
