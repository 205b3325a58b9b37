// automation_enums.h - the enumerations of the chart control's type
// library: every constant's name and value, listed once.
//
// Hosts get them as C++ enumerations (below); the control reads the same
// lists for its enumeration validator and for the constant names that
// generated code writes. An enumerated value travels as a 16-bit integer
// everywhere: in the interfaces, in the engine's resources and in saved
// descriptions.
//
// QEL3D_ENUMERATIONS lists the enumerations in type-library order with
// the validator's number of each (0: the validator has none); the
// validator accepts exactly the values of an enumeration's constants.
//
// [SECTION] constants   [SECTION] the list of enumerations
#pragma once

// {==== [SECTION] constants
#define QEL3D_ENUM_AdjustConstants(C) \
    C(vk3dAdjustLeft, 1) C(vk3dAdjustRight, 2) C(vk3dAdjustCenter, 3)
// The legend's Orientation property carries one of these as an I2. The validator knows the list as
// number 15, so 0 or 3 is refused.
#define QEL3D_ENUM_OrientationConstants(C) \
    C(vk3dOrientVertical, 1) C(vk3dOrientHorizontal, 2)
// The corner values are sums of two sides: north-east is 16 + 1 = 17 and south-west is 32 + 2 =
// 34. The validator compares against the listed constants and not the bits, so 3 (east with west),
// 48 (north with south) and 0 are refused.
#define QEL3D_ENUM_AnchorConstants(C)                                                             \
    C(vk3dAnchorNorth, 16) C(vk3dAnchorSouth, 32) C(vk3dAnchorEast, 1) C(vk3dAnchorWest, 2)        \
    C(vk3dAnchorNorthEast, 17) C(vk3dAnchorNorthWest, 18) C(vk3dAnchorSouthEast, 33)              \
    C(vk3dAnchorSouthWest, 34)
// Numbering starts at 1, so a zeroed short is not a valid annotation method.
#define QEL3D_ENUM_AnnotationMethodConstants(C) \
    C(vk3dAnnotateValues, 1) C(vk3dAnnotateDataLabels, 2) C(vk3dAnnotateValueLabels, 3)
// Numbering starts at 0, so a zeroed short is valid here and means attachment by data index. A
// chart label has one attach object for each of the three methods.
#define QEL3D_ENUM_AttachMethodConstants(C) \
    C(vk3dAttachDataIndex, 0) C(vk3dAttachCoord, 1) C(vk3dAttachDataCoord, 2)
// These values run from 1 to 3. PlaneConstants uses 1, 2 and 4, so an axis number can't stand in
// for a plane number.
#define QEL3D_ENUM_AxisIDConstants(C) \
    C(vk3dAxisX, 1) C(vk3dAxisY, 2) C(vk3dAxisZ, 3)
// Both values are valid, 0 included, so a missing value can't be told from vk3dBarFixed by testing
// for zero.
#define QEL3D_ENUM_BarFormatConstants(C) \
    C(vk3dBarFixed, 0) C(vk3dBarHistogram, 1)
// The values run from 0 to 9 without a gap, and no border is itself a constant (0). In
// LinePatternConstants and ShapeConstants the "none" entry is 1 instead.
#define QEL3D_ENUM_BorderTypeConstants(C)                                                         \
    C(vk3dBorderNone, 0) C(vk3dBorder3DOut, 1) C(vk3dBorder3DIn, 2) C(vk3dBorderShadow, 3)         \
    C(vk3dBorderPlain, 4) C(vk3dBorderEtchedIn, 5) C(vk3dBorderEtchedOut, 6)                      \
    C(vk3dBorderFrameIn, 7) C(vk3dBorderFrameOut, 8) C(vk3dBorderBevel, 9)
// The values start at 1, so 0 is refused by the validator, which lists this enumeration as number
// 10.
#define QEL3D_ENUM_DataLayoutConstants(C) \
    C(vk3dDataGrid, 1) C(vk3dDataIrregularGrid, 2) C(vk3dDataPoint, 3)
// With two constants numbered 1 and 2, passing a C++ bool for the method goes wrong: false gives
// 0, which is refused, and true gives the linear spline.
#define QEL3D_ENUM_InterpolationConstants(C) \
    C(vk3dInterpolateLinearSpline, 1) C(vk3dInterpolateCubicSpline, 2)
// The validator number is 23 although the enumeration stands between 12 and 13 in the list below.
// List position and validator number are independent, so neither can be derived from the other.
#define QEL3D_ENUM_DistributionRangeConstants(C) \
    C(vk3dDistributionRangeData, 1) C(vk3dDistributionRangeAll, 2)
// Stepped is 1 and continuous is 2; there is no constant for 0.
#define QEL3D_ENUM_LegendTypeConstants(C) \
    C(vk3dLegendTypeStepped, 1) C(vk3dLegendTypeContinuous, 2)
// No line is the constant 1, not 0. Code that tests a pattern for zero to skip drawing would never
// match a valid value.
#define QEL3D_ENUM_LinePatternConstants(C)                                                        \
    C(vk3dLineNone, 1) C(vk3dLineSolid, 2) C(vk3dLineLongDash, 3) C(vk3dLineDotted, 4)             \
    C(vk3dLineShortDash, 5) C(vk3dLineLongShortLongDash, 6) C(vk3dLineDashDot, 7)
// The values are 1, 2 and 4, with 3 absent. Each has its own bit, yet the validator takes one
// constant at a time: 1 + 2 = 3 for two planes is refused.
#define QEL3D_ENUM_PlaneConstants(C) \
    C(vk3dXYPlane, 1) C(vk3dXZPlane, 2) C(vk3dYZPlane, 4)
// The values are negative, from -100 up to -96, so they must be kept in a signed type. Stored in
// an unsigned short, -100 reads back as 65436 and no longer equals its constant.
#define QEL3D_ENUM_RegionConstants(C)                                                             \
    C(vk3dRegionInChartArea, -100) C(vk3dRegionInLegend, -99) C(vk3dRegionInHeader, -98)           \
    C(vk3dRegionInFooter, -97) C(vk3dRegionNone, -96)
// Numbering starts at 0 and follows the alphabetical order of the names. A font put in at its
// alphabetical place would renumber those after it, and saved descriptions hold the numbers.
#define QEL3D_ENUM_StrokeFontConstants(C)                                                         \
    C(vk3dCyrillicComplex, 0) C(vk3dGothicEnglish, 1) C(vk3dGothicGerman, 2)                      \
    C(vk3dGothicItalian, 3) C(vk3dGreekComplex, 4) C(vk3dGreekComplexSmall, 5)                    \
    C(vk3dGreekSimplex, 6) C(vk3dItalicComplex, 7) C(vk3dItalicComplexSmall, 8)                   \
    C(vk3dItalicTriplex, 9) C(vk3dRomanComplex, 10) C(vk3dRomanComplexSmall, 11)                  \
    C(vk3dRomanDuplex, 12) C(vk3dRomanSimplex, 13) C(vk3dRomanTriplex, 14)                        \
    C(vk3dScriptComplex, 15) C(vk3dScriptSimplex, 16)
// Zero is a real type, the surface chart, so it can't serve as a "not set" mark.
#define QEL3D_ENUM_ChartTypeConstants(C) \
    C(vk3dTypeSurface, 0) C(vk3dTypeBar, 1) C(vk3dTypeScatter, 2)
// The two methods are 0 and 1. The property that takes them is a short, so VARIANT_TRUE (-1)
// passed in place of 1 is refused.
#define QEL3D_ENUM_ZoneMethodConstants(C) \
    C(vk3dZoneContours, 0) C(vk3dZoneCells, 1)
// Just the two ends, 0 and 100, are constants. Numbers between them, such as 50, are refused
// although the gap looks like a percentage scale.
#define QEL3D_ENUM_PreviewMethodConstants(C) \
    C(vk3dPreviewCube, 0) C(vk3dPreviewFull, 100)
// The values come in two runs, 0 to 12 and 100 to 104. A range test from 0 to 104 would let
// through 13 to 99, which are no actions, so membership must be checked against the list.
#define QEL3D_ENUM_ActionConstants(C)                                                             \
    C(vk3dActionNone, 0) C(vk3dActionModifyStart, 1) C(vk3dActionModifyEnd, 2)                    \
    C(vk3dActionModifyCancel, 3) C(vk3dActionRotate, 4) C(vk3dActionScale, 5)                     \
    C(vk3dActionTranslate, 6) C(vk3dActionZoomStart, 7) C(vk3dActionZoomUpdate, 8)                \
    C(vk3dActionZoomEnd, 9) C(vk3dActionZoomCancel, 10) C(vk3dActionReset, 11)                    \
    C(vk3dActionProperties, 12) C(vk3dActionRotateXAxis, 100) C(vk3dActionRotateYAxis, 101)       \
    C(vk3dActionRotateZAxis, 102) C(vk3dActionRotateEye, 103) C(vk3dActionRotateFree, 104)
// Three of the four formats are metafile kinds, 2 to 4, so a test for vk3dFormatMetafile alone
// misses the enhanced and standard ones.
#define QEL3D_ENUM_FormatConstants(C) \
    C(vk3dFormatBitmap, 1) C(vk3dFormatMetafile, 2) C(vk3dFormatEnhMetafile, 3) C(vk3dFormatStandardMetafile, 4)
// No scaling is 1 here, not 0. Callers that fill the Scale argument of DrawToDC or PrintChart with
// 0 pass a value outside the list.
#define QEL3D_ENUM_ScaleConstants(C)                                                              \
    C(vk3dScaleNone, 1) C(vk3dScaleToWidth, 2) C(vk3dScaleToHeight, 3) C(vk3dScaleToFit, 4)        \
    C(vk3dScaleToMax, 5)
// Elements 1 to 14 are the top level. The pages of element n start from 20 * (n + 1) + 1: axes (2)
// from 61, levels (13) from 281. Chart area (7) would start at 161, but its first page is 162.
// Chart styles (14) breaks the pattern with 431 to 434, since 301 belongs to the control's load
// entry. The validator number is 0, so the enumeration validator does not check these values.
#define QEL3D_ENUM_ChartEditorElementConstants(C)                                                 \
    C(vk3dceeControl, 1) C(vk3dceeAxes, 2) C(vk3dceeChartGroup, 3) C(vk3dceeStyles, 4)             \
    C(vk3dceeTitles, 5) C(vk3dceeLegend, 6) C(vk3dceeChartArea, 7) C(vk3dceePlotCube, 8)           \
    C(vk3dceeChartLabels, 9) C(vk3dceeBar, 10) C(vk3dceeSurface, 11) C(vk3dceeView3D, 12)          \
    C(vk3dceeLevels, 13) C(vk3dceeChartStyles, 14) C(vk3dceeControlGeneral, 41)                   \
    C(vk3dceeControlBorder, 42) C(vk3dceeControlInterior, 43) C(vk3dceeControlAbout, 44)          \
    C(vk3dceeControlImage, 45) C(vk3dceeAxesGeneral, 61) C(vk3dceeAxesScale, 62)                  \
    C(vk3dceeAxesTitle, 63) C(vk3dceeAxesGridLines, 64) C(vk3dceeAxesValueLabels, 65)             \
    C(vk3dceeAxesStrokeFont, 66) C(vk3dceeAxesGridStyle, 67) C(vk3dceeAxesFont, 68)               \
    C(vk3dceeChartGroupGeneral, 81) C(vk3dceeChartGroupData, 82) C(vk3dceeChartGroupLabels, 83)   \
    C(vk3dceeChartGroupElevation, 84) C(vk3dceeChartGroupInternet, 85)                            \
    C(vk3dceeChartGroupScatter, 86) C(vk3dceeChartGroupSurface, 87) C(vk3dceeChartGroupBar, 88)   \
    C(vk3dceeChartGroupBarColor, 89) C(vk3dceeStylesGeneral, 101) C(vk3dceeStylesFillStyle, 102)  \
    C(vk3dceeStylesLineStyle, 103) C(vk3dceeStylesAdd, 104) C(vk3dceeStylesRemove, 105)           \
    C(vk3dceeTitlesGeneral, 121) C(vk3dceeTitlesLabel, 122) C(vk3dceeTitlesLocation, 123)         \
    C(vk3dceeTitlesBorder, 124) C(vk3dceeTitlesInterior, 125) C(vk3dceeTitlesFont, 126)           \
    C(vk3dceeTitlesImage, 127) C(vk3dceeLegendGeneral, 141) C(vk3dceeLegendLabels, 142)           \
    C(vk3dceeLegendLocation, 143) C(vk3dceeLegendBorder, 144) C(vk3dceeLegendInterior, 145)       \
    C(vk3dceeLegendFont, 146) C(vk3dceeLegendImage, 147) C(vk3dceeLegendTitle, 148)               \
    C(vk3dceeChartAreaLocation, 162) C(vk3dceeChartAreaBorder, 163)                               \
    C(vk3dceeChartAreaInterior, 164) C(vk3dceeChartAreaImage, 165)                                \
    C(vk3dceePlotCubeGeneral, 181) C(vk3dceePlotCubeCeiling, 182) C(vk3dceePlotCubeFloor, 183)    \
    C(vk3dceePlotCubeViewport, 184) C(vk3dceePlotCubeInterior, 185)                               \
    C(vk3dceeChartLabelsGeneral, 201) C(vk3dceeChartLabelsAttach, 202)                            \
    C(vk3dceeChartLabelsLabel, 203) C(vk3dceeChartLabelsBorder, 204)                              \
    C(vk3dceeChartLabelsInterior, 205) C(vk3dceeChartLabelsFont, 206)                             \
    C(vk3dceeChartLabelsStrokeFont, 207) C(vk3dceeChartLabelsImage, 208)                          \
    C(vk3dceeBarGeneral, 221) C(vk3dceeBarColors, 222) C(vk3dceeSurfaceGeneral, 241)              \
    C(vk3dceeScatterGeneral, 242) C(vk3dceeView3DGeneral, 261) C(vk3dceeLevelsGeneral, 281)       \
    C(vk3dceeLevelsAdd, 282) C(vk3dceeLevelsRemove, 283) C(vk3dceeControlGeneralIsBatched, 299)   \
    C(vk3dceeControlGeneralIsDoubleBuffered, 300) C(vk3dceeControlGeneralLoad, 301)               \
    C(vk3dceeControlGeneralSave, 302) C(vk3dceeControlGeneralReset, 303)                          \
    C(vk3dceeChartGroupDataLoad, 341) C(vk3dceeChartGroupDataSave, 342)                           \
    C(vk3dceeChartGroupDataSmooth, 343) C(vk3dceeChartGroupDataEdit, 344)                         \
    C(vk3dceeChartGroupDataRowLayout, 345) C(vk3dceeChartGroupDataColLayout, 346)                 \
    C(vk3dceeStylesGeneralLoad, 381) C(vk3dceeStylesGeneralSave, 382)                             \
    C(vk3dceeStylesGeneralReset, 383) C(vk3dceeLevelsGeneralLoad, 421)                            \
    C(vk3dceeLevelsGeneralSave, 422) C(vk3dceeChartStylesLineStyle, 431)                          \
    C(vk3dceeChartStylesSymbolStyle, 432) C(vk3dceeChartStylesAdd, 433)                           \
    C(vk3dceeChartStylesRemove, 434)
// The values run from 1 to 7 without a gap. Zero is no layout, so a new record needs an explicit
// start value.
#define QEL3D_ENUM_ImageLayoutConstants(C)                                                        \
    C(vk3dImageCentered, 1) C(vk3dImageTiled, 2) C(vk3dImageFitted, 3) C(vk3dImageStretched, 4)    \
    C(vk3dImageStretchedToWidth, 5) C(vk3dImageStretchedToHeight, 6) C(vk3dImageCropFitted, 7)
// No symbol is 1 and the visible shapes run from 2 to 16. An array indexed by shape therefore
// needs 17 entries, with entry 0 unused.
#define QEL3D_ENUM_ShapeConstants(C)                                                              \
    C(vk3dShapeNone, 1) C(vk3dShapeDot, 2) C(vk3dShapeBox, 3) C(vk3dShapeTriangle, 4)              \
    C(vk3dShapeDiamond, 5) C(vk3dShapeStar, 6) C(vk3dShapeVerticalLine, 7)                        \
    C(vk3dShapeHorizontalLine, 8) C(vk3dShapeCross, 9) C(vk3dShapeCircle, 10)                     \
    C(vk3dShapeSquare, 11) C(vk3dShapeInvertTriangle, 12) C(vk3dShapeDiagonalCross, 13)           \
    C(vk3dShapeOpenTriangle, 14) C(vk3dShapeOpenDiamond, 15) C(vk3dShapeOpenInvertTriangle, 16)
// Zero is a valid setting, no rotation. The control's FontRotation property carries the value as
// an I2.
#define QEL3D_ENUM_FontRotationConstants(C) \
    C(vk3dFontRotationNone, 0) C(vk3dFontRotation2D, 1) C(vk3dFontRotation3D, 2)
// Zero means both positions and 3 means none, so the value can't be tested as a flag: a true test
// would reject "both" and accept "none".
#define QEL3D_ENUM_AnnotationPositionConstants(C)                                                 \
    C(vk3dAnnotationPositionBoth, 0) C(vk3dAnnotationPositionNear, 1)                             \
    C(vk3dAnnotationPositionFar, 2) C(vk3dAnnotationPositionNone, 3)
// The automation error numbers; the reported codes add the module's error
// base (see the control's ErrorOffset).
#define QEL3D_ENUM_ErrorConstants(C)                                                              \
    C(vkErrorInvalidIndex, 0) C(vkErrorReadOnly, 1) C(vkErrorOutOfRange, 2)                        \
    C(vkErrorInvalidEnum, 3) C(vkErrorInvalidValue, 4) C(vkErrorNoSuchProperty, 5)                 \
    C(vkErrorDuplicateValue, 6) C(vkErrorNoSuchItem, 7) C(vkErrorCannotCreateObject, 8)            \
    C(vkErrorTypeMismatch, 9) C(vkErrorReadOnlyWhenBound, 10) C(vkErrorBadArrayDimensions, 11)     \
    C(vkErrorNotConnected, 12) C(vkErrorInvalidFormat, 13) C(vkErrorDllNotCompatible, 14)          \
    C(vkErrorSeriesArrayNotOne, 15)
// }====

// {==== [SECTION] the list of enumerations
// X(validator number, name): type-library order.
#define QEL3D_ENUMERATIONS(X)                                                                   \
    X(2, AdjustConstants) X(15, OrientationConstants) X(3, AnchorConstants)                      \
    X(4, AnnotationMethodConstants) X(5, AttachMethodConstants) X(6, AxisIDConstants)            \
    X(7, BarFormatConstants) X(8, BorderTypeConstants) X(10, DataLayoutConstants)                \
    X(12, InterpolationConstants) X(23, DistributionRangeConstants) X(13, LegendTypeConstants)   \
    X(14, LinePatternConstants) X(16, PlaneConstants) X(18, RegionConstants)                     \
    X(20, StrokeFontConstants) X(9, ChartTypeConstants) X(21, ZoneMethodConstants)               \
    X(17, PreviewMethodConstants) X(1, ActionConstants) X(11, FormatConstants)                   \
    X(19, ScaleConstants) X(0, ChartEditorElementConstants) X(22, ImageLayoutConstants)          \
    X(24, ShapeConstants) X(25, FontRotationConstants) X(26, AnnotationPositionConstants)        \
    X(0, ErrorConstants)

// Turns one pair of a constant list into an enumerator, so C(vk3dAxisX, 1) becomes "vk3dAxisX =
// 1,". The comma left after the last one is legal in an enumerator list.
#define QEL3D_ENUM_CONSTANT(name, value) name = value,
// Pastes the name onto QEL3D_ENUM_ to find the constant list and hands it the macro above; the
// validator number is ignored. The enumerations are unscoped, so their constants share the
// surrounding scope and a name used in two lists would not compile. A constant converts to the
// interfaces' short by itself, while a short read back needs a cast.
#define QEL3D_DECLARE_ENUM(number, name) enum name { QEL3D_ENUM_##name(QEL3D_ENUM_CONSTANT) };
// Declares the enumerations in one expansion. The two helper macros are dropped right after it,
// but the lists stay defined, so other code can expand them with macros of its own.
QEL3D_ENUMERATIONS(QEL3D_DECLARE_ENUM)
#undef QEL3D_DECLARE_ENUM
#undef QEL3D_ENUM_CONSTANT
// }====
