// automation_members.h - the members of every interface of the chart
// control, in type-library order: the one description from which the
// interfaces hosts call (automation.h), the control's dual glue, its
// dispatch maps and its type library are expanded.
//
// Row format and tags: automation_macros.h. The order of the rows is the
// order of the dual interface's methods (PROP gives get_ then put_), so
// rows are only ever appended. Dispids are the type library's.
//
// An interface whose list is still empty is declared with IDispatch's
// methods only; its object-model class fills the list in.
#pragma once

// {==== the control
#define QEL3D_MEMBERS_IVirez3U_Dual(M)                                                                      \
    M(PROP,   IsBatched,                   1, Bool)                                                         \
    M(PROP,   IsDoubleBuffered,            2, Bool)                                                         \
    M(GET,    Header,                      3, Object<ITitle_Dual>)                                          \
    M(GET,    Footer,                      4, Object<ITitle_Dual>)                                          \
    M(GET,    Legend,                      5, Object<ILegend_Dual>)                                         \
    M(GET,    Border,                      6, Object<IBorder_Dual>)                                         \
    M(GET,    Interior,                    7, Object<IInterior_Dual>)                                       \
    M(GET,    ChartArea,                   8, Object<IChartArea_Dual>)                                      \
    M(GET,    ChartGroups,                 9, Object<IChartGroupCollection_Dual>)                           \
    M(PROP,   ErrorOffset,                10, I4)                                                           \
    M(GET,    ChartLabels,                11, Object<IChartLabelCollection_Dual>)                           \
    M(GET,    ActionMaps,                 12, Object<IActionMapCollection_Dual>)                            \
    M(PROP,   PreviewMethod,              13, I2)                                                           \
    M(GET,    hWnd,                     -515, I4)                                                           \
    M(PROP,   AllowUserChanges,           14, Bool)                                                         \
    M(GET,    ChartDispatch,              24, Dispatch)                                                     \
    M(PROP,   DataPath,                   25, Bstr)                                                         \
    M(PROP,   PropertyPageHelpfile,       36, Bstr)                                                         \
    M(GET,    CBorder,                    37, Object<IBorder_Dual>)                                         \
    M(CALL,   Refresh,                  -550, None)                                                         \
    M(METHOD, Load,                       15, Bool, (Bstr, FileName))                                       \
    M(METHOD, Save,                       16, Bool, (Bstr, FileName))                                       \
    M(CALL,   CallAction,                 17, None, (I2, Action), (I4, XCoord), (I4, YCoord))               \
    M(METHOD, DrawToDC,                   18, Bool, (I4, Hdc), (I2, Format), (I2, Scale), (I4, Left),       \
      (I4, Top), (I4, Width), (I4, Height))                                                                 \
    M(METHOD, PrintChart,                 19, Bool, (I2, Format), (I2, Scale), (I4, Left), (I4, Top),       \
      (I4, Width), (I4, Height))                                                                            \
    M(METHOD, CopyToClipboard,            20, Bool, (I2, Format))                                           \
    M(METHOD, DrawToFile,                 21, Bool, (Bstr, FileName), (I2, Format))                         \
    M(METHOD, ShowChartEditorElement,     22, Bool, (I2, Element), (Bool, Show))                            \
    M(METHOD, IsChartEditorElementVisible, 23, Bool, (I2, Element))                                         \
    M(METHOD, LoadURL,                    26, Bool, (Bstr, URLName))                                        \
    M(METHOD, SaveImageAsJpeg,            27, Bool, (Bstr, FileName), (I4, Quality), (Bool, GrayScale),     \
      (Bool, OptimizeCompression), (Bool, ProgressiveJpeg))                                                 \
    M(METHOD, SaveImageAsPng,             28, Bool, (Bstr, FileName), (Bool, Interlace))                    \
    M(CALL,   ValidateInstance,           29, None, (Bstr, Name))                                           \
    M(PROP,   UseTrueType,                30, Bool)                                                         \
    M(PROP,   FontRotation,               31, I2)                                                           \
    M(METHOD, SaveImageAsJpegBytes,       32, Variant, (I4, Quality), (Bool, GrayScale),                    \
      (Bool, OptimizeCompression), (Bool, ProgressiveJpeg))                                                 \
    M(METHOD, SaveImageAsPngBytes,        33, Variant, (Bool, Interlace))                                   \
    M(METHOD, SaveImageAsDibBytes,        34, Variant)                                                      \
    M(CALL,   Reset,                      35, None)                                                         \
    M(DISP_PROPREF, Font,               -512, Dispatch)

// The control's events (its source interface).
#define QEL3D_MEMBERS__DVirez3UEvents(M)                                                                    \
    M(EVENT, ModifyEnd,       1, None)                                                                      \
    M(EVENT, ModifyStart,     2, None, (Ref<qelvt::Bool>, IsOK))                                            \
    M(EVENT, View3DModify,    3, None, (Ref<qelvt::R8>, XRotation), (Ref<qelvt::R8>, YRotation),           \
      (Ref<qelvt::R8>, ZRotation), (Ref<qelvt::Bool>, IsOK))                                                \
    M(EVENT, ViewportModify,  4, None, (Ref<qelvt::R8>, ScaleFactor), (Ref<qelvt::R8>, HorizontalShift),    \
      (Ref<qelvt::R8>, VerticalShift), (Ref<qelvt::Bool>, IsOK))                                            \
    M(EVENT, Resize,          5, None, (I4, Width), (I4, Height))                                           \
    M(EVENT, Repaint,         6, None, (I4, Hdc), (I4, Left), (I4, Top), (I4, Width), (I4, Height))         \
    M(EVENT, Click,        -600, None)                                                                      \
    M(EVENT, DblClick,     -601, None)                                                                      \
    M(EVENT, KeyDown,      -602, None, (Ref<qelvt::I2>, KeyCode), (I2, Shift))                              \
    M(EVENT, KeyPress,     -603, None, (Ref<qelvt::I2>, KeyAscii))                                          \
    M(EVENT, KeyUp,        -604, None, (Ref<qelvt::I2>, KeyCode), (I2, Shift))                              \
    M(EVENT, MouseDown,    -605, None, (I2, Button), (I2, Shift), (I4, X), (I4, Y))                         \
    M(EVENT, MouseMove,    -606, None, (I2, Button), (I2, Shift), (I4, X), (I4, Y))                         \
    M(EVENT, MouseUp,      -607, None, (I2, Button), (I2, Shift), (I4, X), (I4, Y))                         \
    M(EVENT, Error,        -608, None, (I2, Number), (Ref<qelvt::Bstr>, Description), (I4, Scode),          \
      (Bstr, Source), (Bstr, HelpFile), (I4, HelpContext), (Ref<qelvt::Bool>, CancelDisplay))
// }====

// {==== action maps
#define QEL3D_MEMBERS_IActionMap_Dual(M) \
    M(GET,  Message,  1, I2)             \
    M(GET,  Modifier, 2, I2)             \
    M(GET,  Keycode,  3, I2)             \
    M(PROP, Action,   4, I2)             \
    M(PROP, _Action,  0, I2)             \
    M(GET,  Parent,   5, Dispatch)

// An entry is addressed by the triple (Message, Modifier, Keycode) and not by a position, so Count
// can't drive a loop over Item; _NewEnum is the way to walk the entries. IDispatch fills vtable
// slots 0 to 6, so here get_Count is slot 7, get_Item 11 and get__Item 12. Item and _Item are two
// slots and two dispids for the same signature. Count is dispid 1 and Parent 2, the reverse of
// most other collections.
#define QEL3D_MEMBERS_IActionMapCollection_Dual(M)                                                         \
    M(GET,    Count,     1, I4)                                                                             \
    M(GET,    Parent,    2, Dispatch)                                                                       \
    M(METHOD, Add,       3, Object<IActionMap_Dual>, (I2, Message), (I2, Modifier), (I2, Keycode),          \
      (I2, Action))                                                                                         \
    M(CALL,   Remove,    4, None, (I2, Message), (I2, Modifier), (I2, Keycode))                             \
    M(GET,    Item,      5, Object<IActionMap_Dual>, (I2, Message), (I2, Modifier), (I2, Keycode))          \
    M(GET,    _Item,     0, Object<IActionMap_Dual>, (I2, Message), (I2, Modifier), (I2, Keycode))          \
    M(CALL,   RemoveAll, 6, None)                                                                           \
    M(CALL,   Reset,     7, None)                                                                           \
    M(GET,    _NewEnum, -4, Unknown)
// }====

// {==== the object model (filled in by its classes)
#define QEL3D_MEMBERS_IAxis_Dual(M)                                   \
    M(GET,  Parent,              1, Dispatch)                         \
    M(GET,  Name,                2, Bstr)                             \
    M(PROP, IsShowing,           3, Bool)                             \
    M(PROP, _IsShowing,          0, Bool)                             \
    M(PROP, AnnotationMethod,    4, I2)                               \
    M(PROP, Origin,              5, R8)                               \
    M(GET,  AnnotationFont,      6, Object<ICubeFont_Dual>)           \
    M(GET,  TitleFont,           7, Object<ICubeFont_Dual>)           \
    M(GET,  Min,                 8, Object<IDerivedDouble_Dual>)      \
    M(GET,  Max,                 9, Object<IDerivedDouble_Dual>)      \
    M(GET,  MajorGrid,          10, Object<IGridLines_Dual>)          \
    M(GET,  ValueLabels,        11, Object<IValueLabelCollection_Dual>) \
    M(GET,  Title,              12, Object<ILabel_Dual>)              \
    M(PROP, AnnotationPosition, 13, I2)
// There is no Add or Remove row, so a host can read the set of axes but not change it through this
// interface. Index is a VARIANT passed by value: get_Item(VARIANT Index, IAxis_Dual** out). Dispid
// 0 is COM's default member, which lets a script write Axes(1) for Axes.Item(1), and -4 is the
// standard id that For Each asks for.
#define QEL3D_MEMBERS_IAxisCollection_Dual(M)                  \
    M(GET, Parent,    1, Dispatch)                             \
    M(GET, Count,     2, I4)                                   \
    M(GET, Item,      3, Object<IAxis_Dual>, (Variant, Index)) \
    M(GET, _Item,     0, Object<IAxis_Dual>, (Variant, Index)) \
    M(GET, _NewEnum, -4, Unknown)
// A PROP row takes two vtable slots and a GET row one. After IDispatch's seven, get_Parent is slot
// 7, RowFormat 8 and 9, RowSpacing 10 and 11, and get_Colors comes out at 16. A row inserted
// higher up would shift all later slots and make built hosts call the wrong method.
#define QEL3D_MEMBERS_IBar_Dual(M)                          \
    M(GET,  Parent,        1, Dispatch)                     \
    M(PROP, RowFormat,     2, I2)                           \
    M(PROP, RowSpacing,    3, R8)                           \
    M(PROP, ColumnFormat,  4, I2)                           \
    M(PROP, ColumnSpacing, 5, R8)                           \
    M(GET,  Colors,        6, Object<IDataColorCollection_Dual>)
// Type and _Type have the same type but separate dispids (2 and 0) and separate slot pairs (8 and
// 9, 10 and 11), so the implementation must serve both and keep them in step. The underscore row
// makes Type the default member: a script may assign to the border object itself. The control,
// chart area, legend, titles and chart labels all hand out this interface.
#define QEL3D_MEMBERS_IBorder_Dual(M) \
    M(GET,  Parent, 1, Dispatch)          \
    M(PROP, Type,   2, I2)                \
    M(PROP, _Type,  0, I2)                \
    M(PROP, Width,  3, I4)
// The rows equal those of IFloor_Dual, yet the two expand to unrelated C++ types, so a pointer to
// one can't be passed as the other. What they share is the IProjection_Dual they lead to.
#define QEL3D_MEMBERS_ICeiling_Dual(M) \
    M(GET, Parent,     1, Dispatch)       \
    M(GET, Projection, 2, Object<IProjection_Dual>)
// These rows are all GET, so nothing is set on the chart area itself; a host fetches a sub-object
// and changes that. Turning the view, for example, takes get_View3D and then put_XRotation on the
// result. Parent is the fourth row here with dispid 4, not the first with dispid 1 as in most
// interfaces, so a Parent dispid must not be reused across objects.
#define QEL3D_MEMBERS_IChartArea_Dual(M) \
    M(GET, Border,   1, Object<IBorder_Dual>)         \
    M(GET, Location, 2, Object<ILocation_Dual>)       \
    M(GET, Interior, 3, Object<IInterior_Dual>)       \
    M(GET, Parent,   4, Dispatch)                     \
    M(GET, Viewport, 5, Object<IViewport_Dual>)       \
    M(GET, PlotCube, 6, Object<IPlotCube_Dual>)       \
    M(GET, Axes,     7, Object<IAxisCollection_Dual>) \
    M(GET, View3D,   8, Object<IView3D_Dual>)         \
    M(GET, Surface,  9, Object<ISurface_Dual>)        \
    M(GET, Bar,     10, Object<IBar_Dual>)
// GETREF gives get_ElevationData and putref_ElevationData but no put_, so a script must use Set to
// assign data. The conversions come in two forms. The plain ones answer through pointers:
// CoordToDataCoord becomes (LONG XPixel, LONG YPixel, double* X, double* Y, double* Z, short*
// out). The ones ending in Object return the values in one result object. Ref's argument is
// written qelvt::R8 because the parameter macro qualifies the outer tag alone and the lists expand
// outside that namespace; a bare R8 inside the brackets would not be found.
#define QEL3D_MEMBERS_IChartGroup_Dual(M)                                                                   \
    M(GET,    Parent,                   1, Dispatch)                                                        \
    M(PROP,   ChartType,                2, I2)                                                              \
    M(PROP,   _ChartType,               0, I2)                                                              \
    M(GET,    Elevation,                3, Object<IElevation_Dual>)                                         \
    M(GET,    Contour,                  4, Object<IContour_Dual>)                                           \
    M(GETREF, ElevationData,            5, Object<IVirez3UData_Dual>)                                       \
    M(GETREF, ContourData,              6, Object<IVirez3UData_Dual>)                                       \
    M(GET,    ColumnLabels,             7, Object<ILabelCollection_Dual>)                                   \
    M(GET,    RowLabels,                8, Object<ILabelCollection_Dual>)                                   \
    M(METHOD, CoordToDataCoord,         9, I2, (I4, XPixel), (I4, YPixel), (Ref<qelvt::R8>, X),            \
      (Ref<qelvt::R8>, Y), (Ref<qelvt::R8>, Z))                                                             \
    M(CALL,   DataCoordToCoord,        10, None, (R8, X), (R8, Y), (R8, Z), (Ref<qelvt::I4>, XPixel),       \
      (Ref<qelvt::I4>, YPixel))                                                                             \
    M(METHOD, CoordToDataIndex,        11, I2, (I4, XPixel), (I4, YPixel), (Ref<qelvt::I4>, Row),          \
      (Ref<qelvt::I4>, Column), (Ref<qelvt::I4>, Distance))                                                 \
    M(CALL,   DataIndexToCoord,        12, None, (I4, Row), (I4, Column), (Ref<qelvt::I4>, XPixel),         \
      (Ref<qelvt::I4>, YPixel))                                                                             \
    M(METHOD, DragZValue,              13, R8, (I4, Row), (I4, Column), (I4, XPixel), (I4, YPixel))         \
    M(METHOD, SurfaceValue,            14, R8, (R8, X), (R8, Y))                                            \
    M(METHOD, CoordToDataCoordObject,  15, Object<IVirez3UDataCoordResult_Dual>, (I4, XPixel), (I4, YPixel)) \
    M(METHOD, DataCoordToCoordObject,  16, Object<IVirez3UCoordResult_Dual>, (R8, X), (R8, Y), (R8, Z))     \
    M(METHOD, CoordToDataIndexObject,  17, Object<IVirez3UDataIndexResult_Dual>, (I4, XPixel), (I4, YPixel)) \
    M(METHOD, DataIndexToCoordObject,  18, Object<IVirez3UCoordResult_Dual>, (I4, Row), (I4, Column))      \
    M(GET,    Styles,                  19, Object<IChartStyleCollection_Dual>)
// Read-only as a collection: groups can be fetched and counted, not added or removed.
// Object<IChartGroup_Dual> forms just a pointer to the interface, so that interface may still be
// an incomplete type when this one is declared, but its name must already be known.
#define QEL3D_MEMBERS_IChartGroupCollection_Dual(M)         \
    M(GET, Parent,    1, Dispatch)                          \
    M(GET, Count,     2, I4)                                \
    M(GET, Item,      3, Object<IChartGroup_Dual>, (Variant, Index)) \
    M(GET, _Item,     0, Object<IChartGroup_Dual>, (Variant, Index)) \
    M(GET, _NewEnum, -4, Unknown)
// AttachMethod goes with the three attach objects: 0 with AttachDataIndex, 1 with AttachCoord and
// 2 with AttachDataCoord. The objects are GET rows, so a host sets their properties rather than
// replacing them. StrokeFont and CubeFont answer the same interface type under two names and
// dispids, 13 and 19. Font is PROPREF and takes three slots, get, put and putref (34, 35 and 36),
// which moves Text to slot 37.
#define QEL3D_MEMBERS_IChartLabel_Dual(M) \
    M(GET,     Parent,            1, Dispatch)                     \
    M(PROP,    Name,              2, Bstr)                         \
    M(PROP,    IsShowing,         3, Bool)                         \
    M(PROP,    _IsShowing,        0, Bool)                         \
    M(PROP,    IsBatched,         4, Bool)                         \
    M(PROP,    IsConnected,       5, Bool)                         \
    M(PROP,    AttachMethod,      6, I2)                           \
    M(PROP,    Adjust,            7, I2)                           \
    M(PROP,    Plane,             8, I2)                           \
    M(PROP,    HorizontalOffset,  9, I4)                           \
    M(PROP,    VerticalOffset,   10, I4)                           \
    M(GET,     Border,           11, Object<IBorder_Dual>)         \
    M(GET,     Interior,         12, Object<IInterior_Dual>)       \
    M(GET,     StrokeFont,       13, Object<ICubeFont_Dual>)       \
    M(GET,     AttachCoord,      14, Object<ICoord_Dual>)          \
    M(GET,     AttachDataCoord,  15, Object<IDataCoord_Dual>)      \
    M(GET,     AttachDataIndex,  16, Object<IDataIndex_Dual>)      \
    M(PROPREF, Font,             17, Dispatch)                     \
    M(GET,     Text,             18, Object<ILabel_Dual>)          \
    M(GET,     CubeFont,         19, Object<ICubeFont_Dual>)
// Add has no parameters, so a new label arrives unset and the host fills it in through the
// returned object; the dual method is Add(IChartLabel_Dual** out). Remove is a CALL row and
// reports through its HRESULT alone, while the style collections' Remove also gives a Bool.
#define QEL3D_MEMBERS_IChartLabelCollection_Dual(M) \
    M(GET,    Parent,     1, Dispatch)                                  \
    M(GET,    Count,      2, I4)                                        \
    M(METHOD, Add,        3, Object<IChartLabel_Dual>)                  \
    M(CALL,   Remove,     4, None, (Variant, Index))                    \
    M(GET,    Item,       5, Object<IChartLabel_Dual>, (Variant, Index)) \
    M(GET,    _Item,      0, Object<IChartLabel_Dual>, (Variant, Index)) \
    M(CALL,   RemoveAll,  6, None)                                      \
    M(GET,    _NewEnum,  -4, Unknown)
// Parent comes last, with dispid 3, after the two style objects. Line and Symbol are GET rows, so
// a style is edited through the objects they return and can't be swapped for another style's
// objects.
#define QEL3D_MEMBERS_IChartStyle_Dual(M)  \
    M(GET, Line,   1, Object<ILineStyle_Dual>)   \
    M(GET, Symbol, 2, Object<ISymbolStyle_Dual>) \
    M(GET, Parent, 3, Dispatch)
// Before is an OptVariant. A late-bound caller may leave it out, but the dual method has no
// default argument, so a C++ host must pass a VARIANT of type VT_ERROR holding
// DISP_E_PARAMNOTFOUND; VT_EMPTY is a different value. Remove yields a VARIANT_BOOL, whose true is
// -1, so test it against zero and not against 1. Count is dispid 1 and Parent 2 here.
#define QEL3D_MEMBERS_IChartStyleCollection_Dual(M)                          \
    M(GET,    Count,      1, I4)                                              \
    M(GET,    Parent,     2, Dispatch)                                        \
    M(METHOD, Add,        3, Object<IChartStyle_Dual>, (OptVariant, Before))  \
    M(METHOD, Remove,     4, Bool, (Variant, Index))                          \
    M(GET,    Item,       5, Object<IChartStyle_Dual>, (Variant, Index))      \
    M(GET,    _Item,      0, Object<IChartStyle_Dual>, (Variant, Index))      \
    M(CALL,   RemoveAll,  6, None)                                            \
    M(GET,    _NewEnum,  -4, Unknown)
// IsContoured and IsZoned are separate flags and can be set in any combination through this
// interface. ZoneMethod is an I2 whose constants are 0 and 1, so both of its values are valid and
// neither means "unset". Levels and Styles are two objects of different kinds: levels are numbers,
// styles are line and fill objects with their own collection.
#define QEL3D_MEMBERS_IContour_Dual(M)                   \
    M(GET,  Parent,      1, Dispatch)                    \
    M(PROP, IsContoured, 2, Bool)                        \
    M(PROP, IsZoned,     3, Bool)                        \
    M(PROP, ZoneMethod,  4, I2)                          \
    M(GET,  Levels,      5, Object<IContourLevels_Dual>) \
    M(GET,  Styles,      6, Object<IContourStyleCollection_Dual>)
// Levels are added and removed by their value but read and written by index. Remove(2) therefore
// refers to the level 2.0, not to the second level, while Value(2) takes an index. The index comes
// before the new value in the dual method: put_Value(VARIANT Index, double value). CalcIndex goes
// from a value to an I4 index. There is no Count or _NewEnum; a loop relies on NumLevels, which
// can also be written.
#define QEL3D_MEMBERS_IContourLevels_Dual(M)              \
    M(GET,    Parent,     1, Dispatch)                    \
    M(PROP,   IsDefault,  2, Bool)                        \
    M(PROP,   NumLevels,  3, I4)                          \
    M(CALL,   Add,        4, None, (R8, Value))           \
    M(CALL,   Remove,     5, None, (R8, Value))           \
    M(METHOD, CalcIndex,  6, I4, (R8, Value))             \
    M(METHOD, Load,       7, Bool, (Bstr, FileName))      \
    M(METHOD, Save,       8, Bool, (Bstr, FileName))      \
    M(PROP,   Value,      9, R8, (Variant, Index))        \
    M(PROP,   _Value,     0, R8, (Variant, Index))        \
    M(METHOD, LoadURL,   10, Bool, (Bstr, URLName))
// LineStyle answers the same interface type as a chart style's Line and the grid lines' Style, so
// code that edits one can edit the others. FillStyle has a colour as its single setting. Both rows
// are read-only, so the objects are changed in place.
#define QEL3D_MEMBERS_IContourStyle_Dual(M)          \
    M(GET, Parent,    1, Dispatch)                   \
    M(GET, LineStyle, 2, Object<ILineStyle_Dual>)    \
    M(GET, FillStyle, 3, Object<IFillStyle_Dual>)
// CalcIndex takes a LevelIndex as a VARIANT and answers an I4. It is not the CalcIndex of
// IContourLevels_Dual, which takes a level's value as a double: a host that starts from a value
// calls that one first. Reset and RemoveAll are separate members, dispids 6 and 10. Before follows
// the omitted-argument rule of the chart style collection, and Remove gives a Bool there and here.
#define QEL3D_MEMBERS_IContourStyleCollection_Dual(M)                          \
    M(GET,    Parent,     1, Dispatch)                                          \
    M(GET,    Count,      2, I4)                                                \
    M(METHOD, Add,        3, Object<IContourStyle_Dual>, (OptVariant, Before))  \
    M(METHOD, Remove,     4, Bool, (Variant, Index))                            \
    M(METHOD, CalcIndex,  5, I4, (Variant, LevelIndex))                         \
    M(CALL,   Reset,      6, None)                                              \
    M(METHOD, Load,       7, Bool, (Bstr, FileName))                            \
    M(METHOD, Save,       8, Bool, (Bstr, FileName))                            \
    M(GET,    Item,       9, Object<IContourStyle_Dual>, (Variant, Index))      \
    M(GET,    _Item,      0, Object<IContourStyle_Dual>, (Variant, Index))      \
    M(CALL,   RemoveAll, 10, None)                                              \
    M(GET,    _NewEnum,  -4, Unknown)
// Both properties are LONG, where IDataCoord_Dual holds three doubles. A fraction is lost when a
// double is put here through C++, since the conversion to LONG drops it: 10.7 arrives as 10.
#define QEL3D_MEMBERS_ICoord_Dual(M) \
    M(GET,  Parent, 1, Dispatch)       \
    M(PROP, X,      2, I4)             \
    M(PROP, Y,      3, I4)
// Type is also the default member through _Type at dispid 0, with its own get and put slots.
// TrueType is PROPREF over a plain IDispatch, so a script may assign the font with or without Set,
// and the implementation has to serve put and putref alike. Those three methods are slots 16, 17
// and 18. Type and Stroke are both shorts, so the compiler won't notice if they are swapped.
#define QEL3D_MEMBERS_ICubeFont_Dual(M) \
    M(GET,     Parent,   1, Dispatch)     \
    M(PROP,    Type,     2, I2)           \
    M(PROP,    _Type,    0, I2)           \
    M(PROP,    Size,     3, I4)           \
    M(PROP,    Stroke,   4, I2)           \
    M(PROPREF, TrueType, 5, Dispatch)
// In the row for Color the first word is the member's name and the last is the value tag. The tag
// makes the dual type OLE_COLOR and the dispatch type VT_I4. A put translates the colour except
// for -1, which passes as it is; in the unsigned OLE_COLOR that is 0xFFFFFFFF, so compare with
// (OLE_COLOR)-1. DataIndex is read-only as an object.
#define QEL3D_MEMBERS_IDataColor_Dual(M)           \
    M(GET,  Parent,    1, Dispatch)                \
    M(PROP, Color,     2, Color)                   \
    M(PROP, _Color,    0, Color)                   \
    M(GET,  DataIndex, 3, Object<IDataIndex_Dual>)
// Item needs a Row and a Column, so counting up to Count does not reach the entries. _NewEnum is a
// DISP_GET row, which expands to nothing in the dual interface: there is no get__NewEnum to call,
// and a C++ host gets the enumerator through Invoke with dispid -4. The last slot is RemoveAll at
// 13. Changing the row to GET would add a slot that built hosts don't expect. In Add, (Color,
// Color) is again the tag followed by the name.
#define QEL3D_MEMBERS_IDataColorCollection_Dual(M)                                            \
    M(GET,      Parent,     1, Dispatch)                                                      \
    M(GET,      Count,      2, I4)                                                            \
    M(CALL,     Remove,     3, None, (Variant, Row), (Variant, Column))                       \
    M(METHOD,   Add,        4, Object<IDataColor_Dual>, (Variant, Row), (Variant, Column),    \
      (Color, Color))                                                                         \
    M(GET,      Item,       5, Object<IDataColor_Dual>, (Variant, Row), (Variant, Column))    \
    M(GET,      _Item,      0, Object<IDataColor_Dual>, (Variant, Row), (Variant, Column))    \
    M(CALL,     RemoveAll,  6, None)                                                          \
    M(DISP_GET, _NewEnum,  -4, Unknown)
// Three doubles with dispids 2 to 4, set one by one through separate calls. There is no default
// member, so a script has to name the property it wants.
#define QEL3D_MEMBERS_IDataCoord_Dual(M) \
    M(GET,  Parent, 1, Dispatch)         \
    M(PROP, X,      2, R8)               \
    M(PROP, Y,      3, R8)               \
    M(PROP, Z,      4, R8)
// Add takes the three doubles at once and returns the new point as an object, so no separate puts
// are needed to fill it. The data object hands out this collection through PointSeries, one per
// series number. As in the colour collection, _NewEnum exists for dispatch callers and has no
// vtable slot; an early-bound host uses Count with Item instead.
#define QEL3D_MEMBERS_IDataCoordCollection_Dual(M)                                  \
    M(GET,      Parent,     1, Dispatch)                                        \
    M(GET,      Count,      2, I4)                                              \
    M(CALL,     Remove,     3, None, (Variant, Index))                          \
    M(METHOD,   Add,        4, Object<IDataCoord_Dual>, (R8, X), (R8, Y), (R8, Z)) \
    M(GET,      Item,       5, Object<IDataCoord_Dual>, (Variant, Index))       \
    M(GET,      _Item,      0, Object<IDataCoord_Dual>, (Variant, Index))       \
    M(CALL,     RemoveAll,  6, None)                                            \
    M(DISP_GET, _NewEnum,  -4, Unknown)
// One object carries two pairs of LONGs, Row with Column and Series with Point, and nothing in the
// interface says which pair is in use. It serves both a chart label's AttachDataIndex and a data
// colour's DataIndex, so a change to these rows reaches both.
#define QEL3D_MEMBERS_IDataIndex_Dual(M) \
    M(GET,  Parent, 1, Dispatch)         \
    M(PROP, Row,    2, I4)               \
    M(PROP, Column, 3, I4)               \
    M(PROP, Series, 4, I4)               \
    M(PROP, Point,  5, I4)
// Pairs a number with an IsDefault flag; an axis hands out its Min and Max this way. IsDefault is
// dispid 2 and Value 3, the reverse of IDerivedLong_Dual, and the slots differ too: put_IsDefault
// is slot 9 here. Reading the object where a script expects a number goes to _Value at dispid 0.
#define QEL3D_MEMBERS_IDerivedDouble_Dual(M) \
    M(GET,  Parent,    1, Dispatch)       \
    M(PROP, IsDefault, 2, Bool)           \
    M(PROP, Value,     3, R8)             \
    M(PROP, _Value,    0, R8)
// Value comes before IsDefault in both dispids and slots. Dispid 2 is the LONG value here but the
// Bool flag in IDerivedDouble_Dual, so late-bound code that caches a dispid from one and uses it
// on the other would write the wrong property. Names must be looked up per interface.
#define QEL3D_MEMBERS_IDerivedLong_Dual(M) \
    M(GET,  Parent,    1, Dispatch)       \
    M(PROP, Value,     2, I4)             \
    M(PROP, _Value,    0, I4)             \
    M(PROP, IsDefault, 3, Bool)
// The four colours are a top and a bottom one for the mesh and the same for the shading, each with
// its own slot pair and the Color tag's handling on put. HasDropLines is the last row, with dispid
// 9 and slots 22 and 23. The flags are VARIANT_BOOLs: pass VARIANT_TRUE (-1), since a C++ true
// arrives as 1 and fails a comparison with VARIANT_TRUE.
#define QEL3D_MEMBERS_IElevation_Dual(M) \
    M(GET,  Parent,            1, Dispatch) \
    M(PROP, IsMeshed,          2, Bool)     \
    M(PROP, IsShaded,          3, Bool)     \
    M(PROP, IsTransparent,     4, Bool)     \
    M(PROP, MeshTopColor,      5, Color)    \
    M(PROP, MeshBottomColor,   6, Color)    \
    M(PROP, ShadedTopColor,    7, Color)    \
    M(PROP, ShadedBottomColor, 8, Color)    \
    M(PROP, HasDropLines,      9, Bool)
// The colour is the whole content of a fill, and _Color makes it the default member, so a script
// can assign a colour to the fill style itself. ILineStyle_Dual has a colour too but no default
// member, so the short form works on fills and not on lines.
#define QEL3D_MEMBERS_IFillStyle_Dual(M) \
    M(GET,  Parent, 1, Dispatch)         \
    M(PROP, Color,  2, Color)            \
    M(PROP, _Color, 0, Color)
// Floor and ceiling have matching rows but separate interfaces, so a row added to one has to be
// added to the other by hand if the two are to stay alike. Projection is a read-only object row;
// its flags are set on the object it returns.
#define QEL3D_MEMBERS_IFloor_Dual(M) \
    M(GET, Parent,     1, Dispatch)       \
    M(GET, Projection, 2, Object<IProjection_Dual>)
// The planes are three separate flags, so lines can be asked for on several planes together.
// PlaneConstants names one plane in a single value and is not used by these properties. Style is
// one object for the whole interface, so the three planes share a line style.
#define QEL3D_MEMBERS_IGridLines_Dual(M) \
    M(GET,  Parent,      1, Dispatch)     \
    M(PROP, IsOnXYPlane, 2, Bool)         \
    M(PROP, IsOnXZPlane, 3, Bool)         \
    M(PROP, IsOnYZPlane, 4, Bool)         \
    M(GET,  Style,       5, Object<ILineStyle_Dual>)
// Layout travels as an I2 and its constants start at 1, so 0 is not a layout. FileName is a BSTR:
// a string from get_FileName must be released with SysFreeString by the host, and the one given to
// put_FileName remains the host's to free.
#define QEL3D_MEMBERS_IImage_Dual(M) \
    M(GET,  Parent,         1, Dispatch)  \
    M(PROP, FileName,       2, Bstr)      \
    M(PROP, Layout,         3, I2)        \
    M(PROP, IsEmbedded,     4, Bool)      \
    M(PROP, HasMinimumSize, 5, Bool)      \
    M(PROP, IsTransparent,  6, Bool)
// Both colours use the Color tag, so -1 goes through untranslated on put. Image is fetched and
// then edited; there is no row to assign another image object. The same interface describes the
// interior of the control, chart area, plot cube, legend, titles and chart labels, so a new row
// would show up on all of them.
#define QEL3D_MEMBERS_IInterior_Dual(M) \
    M(GET,  Parent,          1, Dispatch) \
    M(PROP, BackgroundColor, 2, Color)    \
    M(PROP, ForegroundColor, 3, Color)    \
    M(GET,  Image,           4, Object<IImage_Dual>)
// Text is the default member through _Text, so a script can use a label object where it expects a
// string. In C++ the detour is visible: the Text of a title, a legend or a chart label is an
// object of this type, and changing the words takes get_Text on the owner, put_Text on the label,
// then Release.
#define QEL3D_MEMBERS_ILabel_Dual(M) \
    M(GET,  Parent, 1, Dispatch)       \
    M(PROP, Text,   2, Bstr)           \
    M(PROP, _Text,  0, Bstr)
// Used for a chart group's row and column labels and for the legend's labels. The dual form of Add
// is (BSTR Text, VARIANT Before, ILabel_Dual** out). Before may be left out by late-bound callers,
// while a C++ host passes the VT_ERROR value that marks an omitted argument. Remove has no result
// beyond its HRESULT.
#define QEL3D_MEMBERS_ILabelCollection_Dual(M) \
    M(GET,    Parent,     1, Dispatch)                                             \
    M(GET,    Count,      2, I4)                                                   \
    M(METHOD, Add,        3, Object<ILabel_Dual>, (Bstr, Text), (OptVariant, Before)) \
    M(CALL,   Remove,     4, None, (Variant, Index))                               \
    M(GET,    Item,       5, Object<ILabel_Dual>, (Variant, Index))                \
    M(GET,    _Item,      0, Object<ILabel_Dual>, (Variant, Index))                \
    M(CALL,   RemoveAll,  6, None)                                                 \
    M(GET,    _NewEnum,  -4, Unknown)
// The _IsShowing row with dispid 0 stands in the middle, so it takes slots 17 and 18 and pushes
// Type to 19. In ITitle_Dual the same row is last. Font takes three slots, 21 to 23. Anchor,
// Orientation, Type, LabelFilter and DistributionRange are all shorts, so the compiler can't catch
// a constant of the wrong enumeration passed to them.
#define QEL3D_MEMBERS_ILegend_Dual(M) \
    M(GET,     Parent,            1, Dispatch)                      \
    M(PROP,    Anchor,            2, I2)                            \
    M(PROP,    Orientation,       3, I2)                            \
    M(PROP,    IsShowing,         4, Bool)                          \
    M(GET,     Border,            5, Object<IBorder_Dual>)          \
    M(GET,     Location,          6, Object<ILocation_Dual>)        \
    M(GET,     Interior,          7, Object<IInterior_Dual>)        \
    M(PROP,    _IsShowing,        0, Bool)                          \
    M(PROP,    Type,              8, I2)                            \
    M(PROPREF, Font,              9, Dispatch)                      \
    M(GET,     Labels,           10, Object<ILabelCollection_Dual>) \
    M(PROP,    LabelFilter,      11, I2)                            \
    M(PROP,    DistributionRange, 12, I2)                           \
    M(GET,     Text,             13, Object<ILabel_Dual>)
// Pattern 1 means no line and 2 a solid one, so 0 is out of range. Width is a LONG while Pattern
// is a short. With no row at dispid 0, scripts must name the property they set.
#define QEL3D_MEMBERS_ILineStyle_Dual(M) \
    M(GET,  Parent,  1, Dispatch)        \
    M(PROP, Pattern, 2, I2)              \
    M(PROP, Color,   3, Color)           \
    M(PROP, Width,   4, I4)
// The four measures are objects and not numbers, because each has its own default flag beside its
// value. Setting the left edge to 10 takes get_Left(&left), left->put_Value(10) and
// left->Release(). The rows are read-only for that reason; a put_Left does not exist.
#define QEL3D_MEMBERS_ILocation_Dual(M) \
    M(GET, Parent, 1, Dispatch)                  \
    M(GET, Left,   2, Object<IDerivedLong_Dual>) \
    M(GET, Top,    3, Object<IDerivedLong_Dual>) \
    M(GET, Width,  4, Object<IDerivedLong_Dual>) \
    M(GET, Height, 5, Object<IDerivedLong_Dual>)
// XScale and YScale are plain doubles set directly, and there is no matching row for the third
// axis. Ceiling, Floor and Interior are read-only objects. Their slots start at 12, after one for
// Parent and two for each scale.
#define QEL3D_MEMBERS_IPlotCube_Dual(M) \
    M(GET,  Parent,   1, Dispatch)                \
    M(PROP, XScale,   2, R8)                      \
    M(PROP, YScale,   3, R8)                      \
    M(GET,  Ceiling,  4, Object<ICeiling_Dual>)   \
    M(GET,  Floor,    5, Object<IFloor_Dual>)     \
    M(GET,  Interior, 6, Object<IInterior_Dual>)
// IsContoured and IsZoned have the same names, types and dispids (2 and 3) as in IContour_Dual, so
// late-bound code can treat the two objects alike for these flags. The C++ types are unrelated.
// The flags here belong to one projection, on the ceiling or the floor, and are set apart from
// those of the contour.
#define QEL3D_MEMBERS_IProjection_Dual(M) \
    M(GET,  Parent,      1, Dispatch)     \
    M(PROP, IsContoured, 2, Bool)         \
    M(PROP, IsZoned,     3, Bool)
// Two kinds of mesh setting stand side by side: a Bool that shows the row or column mesh and a
// LONG filter for it. They are separate properties, so changing a filter does not by itself write
// the matching flag through this interface.
#define QEL3D_MEMBERS_ISurface_Dual(M) \
    M(GET,  Parent,              1, Dispatch) \
    M(PROP, IsSolid,             2, Bool)     \
    M(PROP, IsRowMeshShowing,    3, Bool)     \
    M(PROP, IsColumnMeshShowing, 4, Bool)     \
    M(PROP, RowMeshFilter,       5, I4)       \
    M(PROP, ColumnMeshFilter,    6, I4)
// Parent is the last row, so Shape starts at slot 7 and Parent is slot 13 with dispid 4. Shape 1
// means no symbol; 0 is not in the list. The Color tag applies here as well, so a colour is
// translated on put unless it is -1.
#define QEL3D_MEMBERS_ISymbolStyle_Dual(M) \
    M(PROP, Shape,  1, I2)                 \
    M(PROP, Color,  2, Color)              \
    M(PROP, Size,   3, I4)                 \
    M(GET,  Parent, 4, Dispatch)
// One interface for both header and footer, so code that holds a pointer can't tell from its type
// which of them it has. Adjust is the first row and takes slots 7 and 8, and Parent is slot 11
// with dispid 3. The default member is _IsShowing, not the text: a script that assigns to the
// title object itself sets its visibility.
#define QEL3D_MEMBERS_ITitle_Dual(M) \
    M(PROP,    Adjust,     1, I2)                     \
    M(PROP,    IsShowing,  2, Bool)                   \
    M(GET,     Parent,     3, Dispatch)               \
    M(GET,     Border,     4, Object<IBorder_Dual>)   \
    M(GET,     Interior,   5, Object<IInterior_Dual>) \
    M(GET,     Location,   6, Object<ILocation_Dual>) \
    M(PROPREF, Font,       7, Dispatch)               \
    M(GET,     Text,       8, Object<ILabel_Dual>)    \
    M(PROP,    _IsShowing, 0, Bool)
// Ties a number on an axis to the text shown for it. The default member is the number, through
// _Value, and not the text. The text is two steps away: get_Label and then put_Text on the label.
#define QEL3D_MEMBERS_IValueLabel_Dual(M) \
    M(GET,  Parent, 1, Dispatch)           \
    M(PROP, Value,  2, R8)                 \
    M(PROP, _Value, 0, R8)                 \
    M(GET,  Label,  3, Object<ILabel_Dual>)
// Add takes the number and its text together: Add(double Value, BSTR Text, IValueLabel_Dual**
// out). Remove and Item take a VARIANT Index, unlike IContourLevels_Dual, whose Remove takes the
// value itself as a double. An axis hands out this collection through ValueLabels.
#define QEL3D_MEMBERS_IValueLabelCollection_Dual(M)                               \
    M(GET,    Parent,     1, Dispatch)                                        \
    M(GET,    Count,      2, I4)                                              \
    M(METHOD, Add,        3, Object<IValueLabel_Dual>, (R8, Value), (Bstr, Text)) \
    M(CALL,   Remove,     4, None, (Variant, Index))                          \
    M(GET,    Item,       5, Object<IValueLabel_Dual>, (Variant, Index))      \
    M(GET,    _Item,      0, Object<IValueLabel_Dual>, (Variant, Index))      \
    M(CALL,   RemoveAll,  6, None)                                            \
    M(GET,    _NewEnum,  -4, Unknown)
// The three rotations are the same doubles that the control's View3DModify event passes by
// reference together with IsOK, so a handler can see and alter them there. Perspective is not
// among that event's parameters. In the dual interface the rotations are separate puts, so turning
// about two axes takes two calls.
#define QEL3D_MEMBERS_IView3D_Dual(M) \
    M(GET,  Parent,      1, Dispatch)     \
    M(PROP, Perspective, 2, R8)           \
    M(PROP, XRotation,   3, R8)           \
    M(PROP, YRotation,   4, R8)           \
    M(PROP, ZRotation,   5, R8)
// ScaleFactor, HorizontalShift and VerticalShift match the by-reference parameters of the
// ViewportModify event; IsNormalized is not passed there. The three are doubles and are put one at
// a time, so a host that changes all of them makes three calls.
#define QEL3D_MEMBERS_IViewport_Dual(M) \
    M(GET,  Parent,          1, Dispatch) \
    M(PROP, IsNormalized,    2, Bool)     \
    M(PROP, ScaleFactor,     3, R8)       \
    M(PROP, HorizontalShift, 4, R8)       \
    M(PROP, VerticalShift,   5, R8)
// The result object of DataCoordToCoordObject and DataIndexToCoordObject. It has no Parent row, so
// the first property already sits at slot 7 with dispid 1; in ICoord_Dual dispid 1 is Parent. The
// rows are PROP, so the dual interface has put methods for them as well.
#define QEL3D_MEMBERS_IVirez3UCoordResult_Dual(M) \
    M(PROP, X, 1, I4)                             \
    M(PROP, Y, 2, I4)
// A short and three doubles, the same types that CoordToDataCoord gives as its result and its
// three by-reference parameters, here held in one object by CoordToDataCoordObject. Region
// constants are negative, so keep the value in a signed short. Look at Region before relying on
// the other three.
#define QEL3D_MEMBERS_IVirez3UDataCoordResult_Dual(M) \
    M(PROP, Region, 1, I2)                            \
    M(PROP, X,      2, R8)                            \
    M(PROP, Y,      3, R8)                            \
    M(PROP, Z,      4, R8)
// Bundles a short with three LONGs, matching the types of CoordToDataIndex's result and
// by-reference parameters. CoordToDataIndexObject returns it. Row is dispid 2 and Column 3, as in
// IDataIndex_Dual, but dispid 4 is Distance here and Series there.
#define QEL3D_MEMBERS_IVirez3UDataIndexResult_Dual(M) \
    M(PROP, Region,   1, I2)                          \
    M(PROP, Row,      2, I4)                          \
    M(PROP, Column,   3, I4)                          \
    M(PROP, Distance, 4, I4)
// Row order and dispids are independent: DataPath has dispid 24 but stands before RowDelta (17),
// at slots 26 and 27. Indexed properties put their indexes ahead of the value, put_Value(LONG Row,
// LONG Column, double value), and _Value lets a script write data(2, 3) = 1.5. CreateSubset has
// seven parameters; the parameter loops stop at eight. CopyZArrayOut takes vArray by value, so it
// can't replace the caller's VARIANT, just write to storage that VARIANT points to. Copy and the
// Create methods return a data object. PointSeries takes the series number as an I4.
#define QEL3D_MEMBERS_IVirez3UData_Dual(M)                                                                  \
    M(GET,    Parent,          1, Dispatch)                                                                 \
    M(PROP,   IsBatched,       2, Bool)                                                                     \
    M(PROP,   IsSaved,         3, Bool)                                                                     \
    M(PROP,   FileName,        4, Bstr)                                                                     \
    M(PROP,   Layout,          5, I2)                                                                       \
    M(PROP,   HoleValue,       6, R8)                                                                       \
    M(PROP,   RowCount,        7, I4)                                                                       \
    M(PROP,   ColumnCount,     8, I4)                                                                       \
    M(PROP,   RowOrigin,       9, R8)                                                                       \
    M(PROP,   ColumnOrigin,   10, R8)                                                                       \
    M(PROP,   DataPath,       24, Bstr)                                                                     \
    M(PROP,   RowDelta,       17, R8, (I4, Row))                                                            \
    M(PROP,   ColumnDelta,    18, R8, (I4, Column))                                                         \
    M(PROP,   Value,          19, R8, (I4, Row), (I4, Column))                                              \
    M(PROP,   _Value,          0, R8, (I4, Row), (I4, Column))                                              \
    M(CALL,   Smooth,         11, None, (R8, Weight))                                                       \
    M(METHOD, Copy,           12, Object<IVirez3UData_Dual>)                                                \
    M(METHOD, CreateShaded,   13, Object<IVirez3UData_Dual>, (R8, Sweep), (R8, Rise), (R8, Scale),          \
      (R8, Ambient), (R8, Intensity))                                                                       \
    M(METHOD, CreateSubset,   14, Object<IVirez3UData_Dual>, (R8, XStart), (R8, YStart), (R8, XEnd),        \
      (R8, YEnd), (I4, NumX), (I4, NumY), (I2, Method))                                                     \
    M(METHOD, Load,           15, Bool, (Bstr, FileName))                                                   \
    M(METHOD, Save,           16, Bool, (Bstr, FileName))                                                   \
    M(METHOD, CopyZArrayIn,   20, Bool, (Variant, vArray))                                                  \
    M(METHOD, CopyZArrayOut,  21, Bool, (Variant, vArray))                                                  \
    M(METHOD, UpdateDataValue, 22, I4, (R8, OldValue), (R8, NewValue))                                      \
    M(METHOD, LoadURL,        23, Bool, (Bstr, URLName))                                                    \
    M(METHOD, CreateContours, 27, Object<IVirez3UData_Dual>, (I2, First), (I2, Last), (I2, Filter))         \
    M(PROP,   NumSeries,      25, I4)                                                                       \
    M(GET,    PointSeries,    26, Object<IDataCoordCollection_Dual>, (I4, Series))
// }====

// {==== the interfaces of the type library
// X(interface, member list, kind): kind DUAL (a dual interface),
// DISPATCH (a dispatch interface over the list's members, the dispatch-
// only ones included) or EVENTS (the control's source interface).
#define QEL3D_TYPELIB_INTERFACES(X)                                                 \
    X(IVirez3U_Dual, IVirez3U_Dual, DUAL)                                           \
    X(_DVirez3U, IVirez3U_Dual, DISPATCH)                                           \
    X(_DVirez3UEvents, _DVirez3UEvents, EVENTS)                                     \
    X(IActionMap_Dual, IActionMap_Dual, DUAL)                                       \
    X(IActionMapCollection_Dual, IActionMapCollection_Dual, DUAL)                   \
    X(IAxis_Dual, IAxis_Dual, DUAL)                                                 \
    X(IAxisCollection_Dual, IAxisCollection_Dual, DUAL)                             \
    X(IBar_Dual, IBar_Dual, DUAL)                                                   \
    X(IBorder_Dual, IBorder_Dual, DUAL)                                             \
    X(ICeiling_Dual, ICeiling_Dual, DUAL)                                           \
    X(IChartArea_Dual, IChartArea_Dual, DUAL)                                       \
    X(IChartGroup_Dual, IChartGroup_Dual, DUAL)                                     \
    X(IChartGroupCollection_Dual, IChartGroupCollection_Dual, DUAL)                 \
    X(IChartLabel_Dual, IChartLabel_Dual, DUAL)                                     \
    X(IChartLabelCollection_Dual, IChartLabelCollection_Dual, DUAL)                 \
    X(IChartStyle_Dual, IChartStyle_Dual, DUAL)                                     \
    X(IChartStyleCollection_Dual, IChartStyleCollection_Dual, DUAL)                 \
    X(IContour_Dual, IContour_Dual, DUAL)                                           \
    X(IContourLevels_Dual, IContourLevels_Dual, DUAL)                               \
    X(IContourStyle_Dual, IContourStyle_Dual, DUAL)                                 \
    X(IContourStyleCollection_Dual, IContourStyleCollection_Dual, DUAL)             \
    X(ICoord_Dual, ICoord_Dual, DUAL)                                               \
    X(ICubeFont_Dual, ICubeFont_Dual, DUAL)                                         \
    X(IDataColor_Dual, IDataColor_Dual, DUAL)                                       \
    X(IDataColorCollection_Dual, IDataColorCollection_Dual, DUAL)                   \
    X(IDataCoord_Dual, IDataCoord_Dual, DUAL)                                       \
    X(IDataCoordCollection_Dual, IDataCoordCollection_Dual, DUAL)                   \
    X(IDataIndex_Dual, IDataIndex_Dual, DUAL)                                       \
    X(IDerivedDouble_Dual, IDerivedDouble_Dual, DUAL)                               \
    X(IDerivedLong_Dual, IDerivedLong_Dual, DUAL)                                   \
    X(IElevation_Dual, IElevation_Dual, DUAL)                                       \
    X(IFillStyle_Dual, IFillStyle_Dual, DUAL)                                       \
    X(IFloor_Dual, IFloor_Dual, DUAL)                                               \
    X(IGridLines_Dual, IGridLines_Dual, DUAL)                                       \
    X(IImage_Dual, IImage_Dual, DUAL)                                               \
    X(IInterior_Dual, IInterior_Dual, DUAL)                                         \
    X(ILabel_Dual, ILabel_Dual, DUAL)                                               \
    X(ILabelCollection_Dual, ILabelCollection_Dual, DUAL)                           \
    X(ILegend_Dual, ILegend_Dual, DUAL)                                             \
    X(ILineStyle_Dual, ILineStyle_Dual, DUAL)                                       \
    X(ILocation_Dual, ILocation_Dual, DUAL)                                         \
    X(IPlotCube_Dual, IPlotCube_Dual, DUAL)                                         \
    X(IProjection_Dual, IProjection_Dual, DUAL)                                     \
    X(ISurface_Dual, ISurface_Dual, DUAL)                                           \
    X(ISymbolStyle_Dual, ISymbolStyle_Dual, DUAL)                                   \
    X(ITitle_Dual, ITitle_Dual, DUAL)                                               \
    X(IValueLabel_Dual, IValueLabel_Dual, DUAL)                                     \
    X(IValueLabelCollection_Dual, IValueLabelCollection_Dual, DUAL)                 \
    X(IView3D_Dual, IView3D_Dual, DUAL)                                             \
    X(IViewport_Dual, IViewport_Dual, DUAL)                                         \
    X(IVirez3UCoordResult_Dual, IVirez3UCoordResult_Dual, DUAL)                     \
    X(IVirez3UDataCoordResult_Dual, IVirez3UDataCoordResult_Dual, DUAL)             \
    X(IVirez3UDataIndexResult_Dual, IVirez3UDataIndexResult_Dual, DUAL)             \
    X(IVirez3UData_Dual, IVirez3UData_Dual, DUAL)
// }====
