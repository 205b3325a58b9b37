// test_page_ids.h - what the pages' tests and their test page share: the
// page's class, its template, its controls and the owners it lists.
#pragma once

#include "platform/com.h"

// {6C1E0B52-93A4-4C7E-8F21-5D0A7B3E9C44}: registered only by the test server.
constexpr CLSID CLSID_TestPanelsPage = { 0x6C1E0B52, 0x93A4, 0x4C7E, { 0x8F, 0x21, 0x5D, 0x0A, 0x7B, 0x3E, 0x9C, 0x44 } };
#define TEST_PANELS_PAGE_PROGID "QvVirez3U8.TestPanelsPage"

constexpr unsigned kTestPageTemplate = 9000;
constexpr int kTestPageTree = 300;
constexpr int kTestPageTabs = 301;

// The owners, in tree order (item i is owner i).
// The last two carry a line style (over the X axis's grid lines) and a
// symbol style (a record of the page's own); their items' data is the
// style object, which the tests read.
enum TestOwner { kOwnerControl, kOwnerHeader, kOwnerFooter, kOwnerLegend, kOwnerChartArea, kOwnerPlotCube,
                 kOwnerGridLines, kOwnerSymbols, kOwnerCount };
