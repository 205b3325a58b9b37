// line_style.cpp - CLineStyle, CFillStyle, CSymbolStyle: their
// descriptions and the read-modify-write of the owner's record.
#include "model/line_style.h"

namespace {

constexpr LONG kMaxLineWidth = 100;     // [pixels] grid lines and chart styles
constexpr LONG kMaxSymbolSize = 32767;  // [pixels]

// The cast is unchecked. It holds because each row table below is used by the description of one
// class, and its default functions cast to that class or to CStylePart.
template <class C> C* as(CCmdTarget* self) { return static_cast<C*>(self); }
// The member pointer picks the field, but it can only name an int directly in the record. Pattern,
// colour and width sit inside the nested `line`, which is why they have functions of their own.
QelValue owner_default(CCmdTarget* self, int QelStyleRecord::*field)
{
    return as<CStylePart>(self)->Owner().DefaultStyle().*field;
}

// {==== LineStyle
using LM = ILineStyle_Dual_Members;
QelValue line_pattern_default(CCmdTarget* self, QelLoop)
{
    return as<CStylePart>(self)->Owner().DefaultStyle().line.pattern;
}
QelValue line_width_default(CCmdTarget* self, QelLoop)
{
    return as<CStylePart>(self)->Owner().DefaultStyle().line.width;
}
// A chart style's line is exchanged against black; every other default
// is the owner's.
QelValue line_color_default(CCmdTarget* self, QelLoop loop)
{
    auto* line = as<CLineStyle>(self);
    // For a chart style whose default line colour is 0x0000FF, the exchange compares with 0, while
    // IsDefault and code compare with 0x0000FF. Contour styles and grid lines use the owner's
    // colour in all three.
    if (loop == QelLoop::kExchange && line->GetIndex() == kQelChartStyleIndex)
        return 0;
    return line->Owner().DefaultStyle().line.color;
}

// The .px defaults 2, 0 and 1 match the line of a fresh QelStyleRecord. The object_default
// functions ask the owner instead, so two objects of the same class can have different defaults.
constexpr QelRow kLineRows[] = {
    qel_parent_row(LM::Parent),
    { .member = LM::Pattern,
      .access = qel_prop<&CLineStyle::GetPattern, &CLineStyle::SetPattern>(),
      .check = qel_enum_check(QelEnum::LinePatternConstants),
      .px = { "Pattern", 2 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::LinePatternConstants },
      .object_default = &line_pattern_default },
    { .member = LM::Color,
      .access = qel_prop<&CLineStyle::GetColor, &CLineStyle::SetColor>(),
      .px = { "Color", 0 },
      .code = { QelWrite::kDifferent },
      .object_default = &line_color_default },
    { .member = LM::Width,
      .access = qel_prop<&CLineStyle::GetWidth, &CLineStyle::SetWidth>(),
      .px = { "Width", 1 },
      .code = { QelWrite::kDifferent },
      .object_default = &line_width_default },
};
constexpr QelStep kLineExchange[] = { LM::Pattern, LM::Color, LM::Width };
// Width comes before colour here, unlike in kLineExchange. That array fixes the order of stored
// values and also serves the default test; this one affects only the written code.
constexpr QelStep kLineCode[] = { LM::Pattern, LM::Width, LM::Color };
// }====

// {==== FillStyle
using FM = IFillStyle_Dual_Members;
// Exchanged against white (the row's default); compared with the ramp.
QelValue fill_default(CCmdTarget* self, QelLoop loop)
{
    // If the owner's default fill is 0x00FF00, a white fill equals the default in the exchange but
    // counts as changed for IsDefault and code.
    return loop == QelLoop::kExchange ? QelValue() : owner_default(self, &QelStyleRecord::fill_color);
}
constexpr QelRow kFillRows[] = {
    qel_parent_row(FM::Parent),
    { .member = FM::Color,
      .access = qel_prop<&CFillStyle::GetColor, &CFillStyle::SetColor>(),
      .px = { "Color", 0xFFFFFF },
      .code = { QelWrite::kDifferent },
      .object_default = &fill_default },
    { .member = FM::_Color, .alias = FM::Color },
};
constexpr QelStep kFillOrder[] = { FM::Color };
// }====

// {==== SymbolStyle
using SM = ISymbolStyle_Dual_Members;
// object_default takes a plain function, which cannot carry the field along, so the field is a
// template argument and each row gets its own instance.
template <int QelStyleRecord::*Field> QelValue symbol_default(CCmdTarget* self, QelLoop)
{
    return owner_default(self, Field);
}
constexpr QelRow kSymbolRows[] = {
    { .member = SM::Shape,
      .access = qel_prop<&CSymbolStyle::GetShape, &CSymbolStyle::SetShape>(),
      .check = qel_enum_check(QelEnum::ShapeConstants),
      .px = { "Shape", 2 },   // row 0 of the defaults; each object compares with its own row
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::ShapeConstants },
      .object_default = &symbol_default<&QelStyleRecord::symbol_shape> },
    { .member = SM::Color,
      .access = qel_prop<&CSymbolStyle::GetColor, &CSymbolStyle::SetColor>(),
      .px = { "Color", -1 },
      .code = { QelWrite::kDifferent },
      .object_default = &symbol_default<&QelStyleRecord::symbol_color> },
    { .member = SM::Size,
      .access = qel_prop<&CSymbolStyle::GetSize, &CSymbolStyle::SetSize>(),
      .px = { "Size", 7 },
      .code = { QelWrite::kDifferent },
      .object_default = &symbol_default<&QelStyleRecord::symbol_size> },
    qel_parent_row(SM::Parent),
};
constexpr QelStep kSymbolExchange[] = { SM::Shape, SM::Color, SM::Size };
constexpr QelStep kSymbolCode[] = { SM::Shape, SM::Size, SM::Color };
// }====

}  // namespace

const QelClass CLineStyle::description = {
    .iface = &qel_sig_ILineStyle_Dual,
    .type_name = "LineStyle",
    .rows = kLineRows,
    .exchange_order = kLineExchange,
    .default_order = kLineExchange,
    .code_order = kLineCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CFillStyle::description = {
    .iface = &qel_sig_IFillStyle_Dual,
    .type_name = "FillStyle",
    .rows = kFillRows,
    .exchange_order = kFillOrder,
    .default_order = kFillOrder,
    .code_order = kFillOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CSymbolStyle::description = {
    .iface = &qel_sig_ISymbolStyle_Dual,
    .type_name = "SymbolStyle",
    .rows = kSymbolRows,
    .exchange_order = kSymbolExchange,
    .default_order = kSymbolExchange,
    .code_order = kSymbolCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== the record
bool CStylePart::ReadRecord(QelStyleRecord* out)
{
    // Raises when detached, before the owner is asked. The owner's false is passed on, and Edit
    // takes it as the sign to write nothing.
    RequireConnected();
    return m_owner.ReadStyle(out);
}

QelStyleRecord CStylePart::Read()
{
    // The result of ReadRecord is not looked at: with no engine record, the getters answer
    // whatever the owner put into r, or the initial values of QelStyleRecord, such as a symbol
    // size of 7, where it put nothing.
    QelStyleRecord r;
    ReadRecord(&r);
    return r;
}

void CLineStyle::SetPattern(short pattern)
{
    // Stores the value as given. The enum check belongs to the Pattern row, so C++ code calling
    // this directly must pass a LinePatternConstants value itself.
    Edit([&](QelStyleRecord& r) { r.line.pattern = pattern; });
}

void CLineStyle::SetColor(LONG color)
{
    // Turns a system colour into the plain 0xBBGGRR value the record holds. A put of 0x80000005,
    // the window background, therefore reads back as the actual colour, for example 0xFFFFFF, and
    // does not follow later changes of the system colours.
    COLORREF c = TranslateColor((OLE_COLOR)color);
    Edit([&](QelStyleRecord& r) { r.line.color = (int)c; });
}

void CLineStyle::SetWidth(LONG width)
{
    // For grid lines and chart styles -5 becomes 0 and 250 becomes 100; a contour style (index 14)
    // stores 250 unchanged. The limit is applied before Edit, so the owner receives the final
    // width.
    if (m_nIndex != kQelContourStyleIndex)
        width = width < 0 ? 0 : width > kMaxLineWidth ? kMaxLineWidth : width;
    Edit([&](QelStyleRecord& r) { r.line.width = (int)width; });
}

void CFillStyle::SetColor(LONG color)
{
    // Edit hands back the whole record, so the owner's setter also receives the line just read,
    // with its values unchanged.
    COLORREF c = TranslateColor((OLE_COLOR)color);
    Edit([&](QelStyleRecord& r) { r.fill_color = (int)c; });
}

void CSymbolStyle::SetShape(short shape)
{
    // As with the line pattern, the check against ShapeConstants is on the row and not in this
    // setter.
    Edit([&](QelStyleRecord& r) { r.symbol_shape = shape; });
}

void CSymbolStyle::SetColor(LONG color)
{
    // The symbol's colour is a separate field from the line's, so a chart style's line keeps its
    // colour when this one changes.
    COLORREF c = TranslateColor((OLE_COLOR)color);
    Edit([&](QelStyleRecord& r) { r.symbol_color = (int)c; });
}

void CSymbolStyle::SetSize(LONG size)
{
    // A size of 40000 is stored as 32767; 32767 and anything below it is passed on as given.
    Edit([&](QelStyleRecord& r) { r.symbol_size = (int)(size > kMaxSymbolSize ? kMaxSymbolSize : size); });
}
// }====
