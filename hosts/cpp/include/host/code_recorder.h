// code_recorder.h - a design environment's code generator that records
// what a control writes: it asks the object's IPersistCode to generate
// its code and keeps every call as one line of text.
//
// Lines (the control object is the variable "control"):
//   declare aChartArea ChartArea       DeclareObject (name, type name)
//   aChartArea = control.ChartArea     a property get into a variable
//   aGroup = control.Item(1)           the same with arguments
//   aData.Value(1, 2) = 0.5            an indexed put
//   aSeries.Add(1, 2, 3)               a method call, its result into a
//   aLabel = aLabels.Add()             variable or none
//   control.IsBatched = True           a put: True/False, integers, doubles
//   aFont.Name = "Arial"               (%.17g, nan), "text", currency as
//   aFont.Size = 12.0000@              value@ with four decimals, and an
//   control.FontRotation = vk3dFontRotation2D (1)   enumerator as its
//                                      constant's name and value
//   begin / end                        BeginBlock, EndBlock
// A call on an object the recorder did not hand out, or with arguments it
// cannot show, is recorded as "?" and answered E_INVALIDARG.
#pragma once

#include "host/com_ptr.h"
#include "qel3d/code_generation.h"

#include <string>
#include <vector>

namespace host {

class CodeRecorder {
public:
    CodeRecorder();
    ~CodeRecorder();
    CodeRecorder(const CodeRecorder&) = delete;
    CodeRecorder& operator=(const CodeRecorder&) = delete;

    // IPersistCode::GenerateCode of `obj` with this recorder; answers its
    // HRESULT (E_NOINTERFACE when the object has no IPersistCode). The
    // lines of earlier runs are dropped first.
    HRESULT generate(IUnknown* obj);
    const std::vector<std::string>& lines() const;
    // The `n`th call of the control from now (1: the next) answers `hr`
    // instead of being recorded; 0 turns it off.
    void fail_call(int n, HRESULT hr);
    // The enumerators of the puts so far, as they were put (referenced).
    const std::vector<ComPtr<IUnknown>>& enumerators() const;
    // The host interface itself, for callers that drive GenerateCode.
    ICodeGeneratorHost* host() const;

private:
    struct Host;
    Host* host_;   // one reference
};

}  // namespace host
