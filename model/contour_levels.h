// contour_levels.h - CContourLevels, the Levels of a Contour: the z values
// at which contour lines are drawn and zones change colour.
//
// The object keeps nothing: the levels live in the engine in one of two
// modes, computed (DISTN_METHOD 0: NUM_DISTN_LEVELS levels spread over the
// data) or a table (DISTN_METHOD 1: DISTN_TABLE, kept sorted with equal
// values merged). Every edit of single levels (Value put, Add, Remove,
// Load, LoadURL) switches to the table; IsDefault put true switches back.
// In table mode NumLevels reads the table's count and cannot be put.
//
// 1e308 stands for "no such level" in every answer. A level that is no
// finite number is refused (vkErrorInvalidValue): the engine would refuse
// the whole table without a word.
//
// The archive: "NumLevels" (the table's count in table mode), "IsDefault",
// and in table mode exactly that many "Value"s (loading passes over 1e308
// and values that are no numbers). Code in table mode rebuilds the table
// from the data's levels: NumLevels 1, IsDefault False, Value(1) the first
// level, then Add for each further one; so its replay needs data, as any
// switch to table mode does.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XContourLevels_Dual, IContourLevels_Dual)
QEL_MEMBER_IDS(IContourLevels_Dual)

class CContourLevels : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XContourLevels_Dual)

public:
    // {== members
    bool   GetIsDefault() { return GetShort(DISTN_METHOD) == 0; }
    // True: back to computed levels, NumLevels kept; false: the levels
    // now computed become the table.
    void   SetIsDefault(bool flag);
    LONG   GetNumLevels();
    void   SetNumLevels(LONG count);   // vkErrorReadOnly in table mode
    void   Add(double value);
    void   Remove(double value);
    LONG   CalcIndex(double value);
    bool   Load(LPCTSTR file_name);
    bool   Save(LPCTSTR file_name);
    double GetValue(const VARIANT& index);
    void   SetValue(const VARIANT& index, double value);
    bool   LoadURL(LPCTSTR url);
    // }==

    // The number of levels in use (the table's, or the computed ones).
    LONG LevelsInUse();
    bool IsTableMode() { return !GetIsDefault(); }

    // {== order-list steps
    void ExchangeLevels(CPropExchange* px);
    bool LevelsAreDefault();
    void WriteLevels(QelCodeSink& sink);
    // }==

private:
    // Table mode with `values` (sorted and merged by the engine); with
    // `count_too` NUM_DISTN_LEVELS becomes their count as well.
    void SetTable(const std::vector<double>& values, bool count_too);
    // The levels in use; false when the engine gives none.
    bool LevelsNow(std::vector<double>* out);
    bool LoadFile(const char* path);
};
