// image.h - CImage, an Interior's background Image: the picture file, its
// layout and transparency, whether the decoded picture is saved with the
// chart (IsEmbedded), and for titles and chart labels whether the picture
// gives the text box a minimum size.
//
// File name, layout and transparency are engine resources chosen by the
// interior's object id (1 control, 5 chart area, 2 header, 3 footer, 4
// legend; a chart label's, 7, through the label, whose text object holds
// the picture); the object keeps three flags of its own. The decoded
// picture belongs to the engine's image block. The plot cube's data area
// (object id 8) has no image: every member raises vkErrorNoSuchProperty
// and nothing is exchanged.
//
// An embedded picture is saved as the engine's image record (five 16-bit
// fields, four 32-bit ones, up to three blobs). Loading trusts a record
// only when every blob is as long as its count says and the counts agree
// with each other and stay within the engine's limits; otherwise the file
// name is read again as a file. Every blob is read either way, so what
// follows in the archive stays in step. Saving writes "IsImageData" false,
// and nothing after it, when a field does not fit its 16-bit slot or a
// blob cannot be made.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XImage_Dual, IImage_Dual)
QEL_MEMBER_IDS(IImage_Dual)

class CImage : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XImage_Dual)

public:
    BOOL GetIsEmbedded();
    void SetIsEmbedded(BOOL embedded);
    BOOL GetHasMinimumSize();
    // Header and footer: their minimum-size resource becomes 1 only while
    // the title shows; a chart label is told; others only keep the flag.
    void SetHasMinimumSize(BOOL on);
    // Called by the titles as they show and hide.
    void SetOwnerShowing(BOOL showing);

    bool HasImage() const { return m_nObjectId != 8; }
    // Header, footer and chart labels take a minimum size from the picture.
    bool TakesMinimumSize() const { return m_nObjectId == 2 || m_nObjectId == 3 || m_nObjectId == kQelTextObjectId; }

    // The exchange's first part: "IsEmbedded", "Layout", the embedded
    // record when embedded, "FileName" (a description older than 5.0.1
    // has none of them: they take their defaults).
    void ExchangePicture(CPropExchange* px);

private:
    void RequireImage() const;   // vkErrorNoSuchProperty for the data area
    void ApplyMinimumSize();
    // The engine's image block: the resource id and the text object (the
    // chart label's for object id 7, else none).
    WORD       Slot();
    Qel3dText* TextObject();
    // Saving: writes the record ("IsImageData" false when there is none or
    // it cannot be written). Loading: reads one and hands it to the engine;
    // answers whether the block now holds the picture.
    bool ExchangeRecord(CPropExchange* px);

    BOOL m_bEmbedded = FALSE;       // IsEmbedded: the decoded picture is saved with the chart
    BOOL m_bOwnerShowing = TRUE;    // the owning title shows (SetOwnerShowing)
    BOOL m_bMinimumSize = FALSE;    // HasMinimumSize as last set
};
