// line_style.h - CLineStyle, CFillStyle and CSymbolStyle, the LineStyle,
// FillStyle and SymbolStyle of a contour style, a chart style and an
// axis's grid lines: each reads and writes one field of a style record
// the engine keeps for its owner.
//
// None of them stores a value. Every put reads the owner's record as the
// engine has it now, changes the one field and hands the whole record
// back to the owner, which stores it through its own setter (a contour
// style's also tells its collection that the engine no longer draws its
// internal table). The owner gives the index of its kind (14 a contour
// style, 15 grid lines, 18 a chart style), which picks the line width's
// limits and the exchange's colour default; the defaults IsDefault, code
// and the exchange compare with are the owner's (its row of the default
// tables). An owner whose engine has no record answers stand-in values
// and ignores the puts.
#pragma once

#include "automation/qel_cmdtarget.h"

// The fields the three objects read and write; an owner fills the parts
// it has (a contour style line and fill, a chart style line and symbol,
// grid lines the line).
struct QelStyleRecord {
    Qel3dLineStyle line = { 2, 0, 1 };   // pattern (LinePatternConstants), colour (0xBBGGRR, -1 none), width
    int fill_color = -1;                 // 0xBBGGRR, -1 none
    int symbol_shape = 1;                // ShapeConstants
    int symbol_color = -1;               // 0xBBGGRR, -1 none
    int symbol_size = 7;                 // [pixels]
};

// The owner of line, fill and symbol styles.
class QelStyleOwner {
public:
    // The record as the engine has it now; false (and stand-in values)
    // when the engine has none. Raises vkErrorNotConnected when detached.
    virtual bool ReadStyle(QelStyleRecord* out) = 0;
    // Stores the record through the owner's setter (the after-step
    // included).
    virtual void WriteStyle(const QelStyleRecord& record) = 0;
    // The values IsDefault and code compare with.
    virtual QelStyleRecord DefaultStyle() = 0;

protected:
    ~QelStyleOwner() = default;
};

// The index a style object's owner gives it.
enum : int {
    kQelContourStyleIndex = 14,
    kQelGridLinesIndex = 15,
    kQelChartStyleIndex = 18,
};

// One part of an owner's record; the three classes below.
class CStylePart : public CQelCmdTarget {
public:
    explicit CStylePart(QelStyleOwner& owner) : m_owner(owner) {}
    QelStyleOwner& Owner() const { return m_owner; }

protected:
    // The owner's record now (vkErrorNotConnected when detached).
    QelStyleRecord Read();
    // Read, `edit`, write back; nothing when the engine has no record.
    template <class F> void Edit(F&& edit)
    {
        QelStyleRecord r;
        if (!ReadRecord(&r))
            return;
        edit(r);
        m_owner.WriteStyle(r);
    }

private:
    bool ReadRecord(QelStyleRecord* out);
    QelStyleOwner& m_owner;   // the object this one is embedded in
};

QEL_DUAL_GLUE(XLineStyle_Dual, ILineStyle_Dual)
QEL_DUAL_GLUE(XFillStyle_Dual, IFillStyle_Dual)
QEL_DUAL_GLUE(XSymbolStyle_Dual, ISymbolStyle_Dual)
QEL_MEMBER_IDS(ILineStyle_Dual)
QEL_MEMBER_IDS(IFillStyle_Dual)
QEL_MEMBER_IDS(ISymbolStyle_Dual)

class CLineStyle : public CStylePart {
    QEL_AUTOMATION_CLASS(XLineStyle_Dual)

public:
    using CStylePart::CStylePart;
    short GetPattern() { return (short)Read().line.pattern; }
    void  SetPattern(short pattern);
    LONG  GetColor() { return Read().line.color; }
    void  SetColor(LONG color);
    LONG  GetWidth() { return Read().line.width; }
    // Grid lines and chart styles keep 0 to 100; a contour style stores
    // any width.
    void  SetWidth(LONG width);
};

class CFillStyle : public CStylePart {
    QEL_AUTOMATION_CLASS(XFillStyle_Dual)

public:
    using CStylePart::CStylePart;
    LONG GetColor() { return Read().fill_color; }
    void SetColor(LONG color);
};

class CSymbolStyle : public CStylePart {
    QEL_AUTOMATION_CLASS(XSymbolStyle_Dual)

public:
    using CStylePart::CStylePart;
    short GetShape() { return (short)Read().symbol_shape; }
    void  SetShape(short shape);
    LONG  GetColor() { return Read().symbol_color; }
    void  SetColor(LONG color);
    LONG  GetSize() { return Read().symbol_size; }
    // Above 32767 stored as 32767.
    void  SetSize(LONG size);
};
