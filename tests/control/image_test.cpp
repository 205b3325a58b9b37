// image_test.cpp - background images: the minimum size a title's picture
// gives, the exchange's version gates, the embedded picture saved with the
// chart and read back without its file, and embedded records that lie
// about their sizes.
#include "model_aids.h"

#include "common/temp_path.h"
#include "model/chart_area.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

namespace {

using modeltest::ModelTest;
using modeltest::write_bmp;

// The slice of an image as a description of some version writes it (the
// values its version has), with `record` written after Layout when given.
struct ImageSlice {
    QelVersion  version;
    bool        embedded = false;
    short       layout = 2;
    const char* file = "after.bmp";
    bool        minimum_size = true;
    bool        transparent = true;
    std::function<void(CArchive&)> record = {};
    bool        ends_after_record = false;   // the archive stops there (a cut file)

    std::string bytes() const
    {
        CMemFile file_;
        {
            CArchive ar(&file_, CArchive::store);
            if (!qel_older(version, { 5, 0, 1 })) {
                ar << (BYTE)embedded << layout;
                if (record)
                    record(ar);
                if (ends_after_record) {
                    ar.Close();
                    return contents(file_);
                }
                ar << CString(file);
            }
            if (!qel_older(version, { 5, 255, 0 }))
                ar << (BYTE)minimum_size;
            if (!qel_older(version, { 7, 0, 3 }))
                ar << (BYTE)transparent;
            ar.Close();
        }
        return contents(file_);
    }
    static std::string contents(CMemFile& f)
    {
        std::string out((size_t)f.GetLength(), '\0');
        f.Seek(0, CFile::begin);
        f.Read(out.data(), (UINT)out.size());
        return out;
    }
};

class ImageTest : public ModelTest {
protected:
    // Loads `bytes` into `image` as a description of `version`.
    void load(CQelCmdTarget& image, const std::string& bytes, QelVersion version)
    {
        QelVersion was = control_->GetLoadedVersion();
        control_->SetLoadedVersion(version);
        control_->m_nExchangeDepth++;
        try {
            modeltest::load_object(image, bytes);
        } catch (...) {
            control_->m_nExchangeDepth--;
            control_->SetLoadedVersion(was);
            throw;
        }
        control_->m_nExchangeDepth--;
        control_->SetLoadedVersion(was);
    }
    Qel3dLoadedImage* picture(int slot) { return Qel3dGetImage(control_->GetGraph(), nullptr, slot); }
    CImage& area_image() { return control_->m_chartArea.m_interior.m_image; }
};

// A title's picture sets the title's minimum-size resource only while the
// title shows; other owners keep the flag without an engine value.
TEST_F(ImageTest, MinimumSizeFollowsTheTitleShowing)
{
    CImage& image = control_->m_header.m_interior.m_image;
    host::Dispatch d = dispatch_of(&image);
    struct Step {
        const char* what;
        int         has;       // HasMinimumSize put, -1 none
        int         showing;   // SetOwnerShowing, -1 none
        int         resource;  // HEADER_IMAGE_MINIMUM_SIZE afterwards
    };
    const Step steps[] = {
        { "set", 1, -1, 1 },        { "hidden", -1, 0, 0 }, { "shown again", -1, 1, 1 },
        { "hidden, cleared", 0, 0, 0 }, { "set while hidden", 1, -1, 0 }, { "shown", -1, 1, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.has >= 0)
            d.put("HasMinimumSize", host::Variant::from_bool(s.has != 0));
        if (s.showing >= 0)
            image.SetOwnerShowing(s.showing);
        EXPECT_EQ(engine_int(HEADER_IMAGE_MINIMUM_SIZE), s.resource);
        EXPECT_EQ(engine_int(FOOTER_IMAGE_MINIMUM_SIZE), 0);
    }
    EXPECT_TRUE(d.get("HasMinimumSize").as_bool());
}

// Values a description's version lacks take their reset values, whatever
// the image held before.
TEST_F(ImageTest, OlderDescriptionsGiveTheResetValuesOfWhatTheyLack)
{
    struct Case {
        QelVersion  version;
        const char* file;
        short       layout;
        bool        minimum_size, transparent;
    };
    const Case cases[] = {
        { { 5, 0, 0 }, "", 1, false, false },           { { 5, 0, 1 }, "after.bmp", 2, false, false },
        { { 5, 254, 0 }, "after.bmp", 2, false, false }, { { 7, 0, 2 }, "after.bmp", 2, true, false },
        { { 8, 0, 7 }, "after.bmp", 2, true, true },
    };
    CImage& image = control_->m_header.m_interior.m_image;
    host::Dispatch d = dispatch_of(&image);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor << "." << c.version.revision);
        d.put("FileName", host::Variant::from_utf8("before.bmp"));
        d.put("Layout", host::Variant::from_i2(4));
        d.put("IsEmbedded", host::Variant::from_bool(true));
        d.put("HasMinimumSize", host::Variant::from_bool(true));
        d.put("IsTransparent", host::Variant::from_bool(true));
        ImageSlice slice{ c.version };
        load(image, slice.bytes(), c.version);
        EXPECT_EQ(d.get("FileName").as_utf8(), c.file);
        EXPECT_EQ(d.get("Layout").as_i4(), c.layout);
        EXPECT_FALSE(d.get("IsEmbedded").as_bool());
        EXPECT_EQ(d.get("HasMinimumSize").as_bool(), c.minimum_size);
        EXPECT_EQ(engine_int(HEADER_IMAGE_MINIMUM_SIZE), c.minimum_size ? 1 : 0);
        EXPECT_EQ(d.get("IsTransparent").as_bool(), c.transparent);
    }
}

// An embedded picture is saved with the chart and shows without its file;
// one not embedded is read from its file again.
TEST_F(ImageTest, AnEmbeddedPictureOutlivesItsFile)
{
    std::string path = test_temp_path("red.bmp");
    write_bmp(path, 4, 3, 255, 0, 0);
    host::Dispatch image = walk(chart_, "ChartArea.Interior.Image");
    image.put("FileName", host::Variant::from_utf8(path));
    image.put("IsEmbedded", host::Variant::from_bool(true));
    std::string embedded = modeltest::save_chart(control_);
    image.put("IsEmbedded", host::Variant::from_bool(false));
    std::string named = modeltest::save_chart(control_);
    EXPECT_GT(embedded.size(), named.size() + 4 * 3 * 3);
    std::remove(path.c_str());

    CQel3dCtrl* with = make_control();
    modeltest::load_chart(with, embedded);
    Qel3dLoadedImage* shown = Qel3dGetImage(with->GetGraph(), nullptr, GRAPH_IMAGE);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->nImageWidthInPixels, 4);
    EXPECT_EQ(shown->nImageDepth, 3);
    EXPECT_EQ(walk(dispatch_of(with), "ChartArea.Interior.Image").get("FileName").as_utf8(), path);
    EXPECT_EQ(modeltest::save_chart(with), embedded);

    CQel3dCtrl* without = make_control();
    modeltest::load_chart(without, named);
    EXPECT_FALSE(Qel3dGetImage(without->GetGraph(), nullptr, GRAPH_IMAGE));
    EXPECT_EQ(walk(dispatch_of(without), "ChartArea.Interior.Image").get("FileName").as_utf8(), path);
}

// A picture whose row does not fit the record's 16-bit slot is saved as
// no picture at all, before any count.
TEST_F(ImageTest, APictureTheRecordCannotHoldIsSavedAsNone)
{
    std::string path = test_temp_path("wide.bmp");
    write_bmp(path, 11000, 1, 0, 0, 255);   // 33000 bytes a row
    host::Dispatch image = walk(chart_, "ChartArea.Interior.Image");
    image.put("FileName", host::Variant::from_utf8(path));
    image.put("IsEmbedded", host::Variant::from_bool(true));
    ASSERT_TRUE(picture(GRAPH_IMAGE));
    std::vector<std::string> saved;
    for (const auto& v : modeltest::record_saving(area_image()))
        saved.push_back(v.key + "=" + v.value);
    EXPECT_EQ(saved, (std::vector<std::string>{ "IsEmbedded=1", "Layout=1", "IsImageData=0", "FileName=" + path,
                                                 "HasMinimumSize=0", "IsTransparent=0" }));
}

// {==== records that lie
// A record's values as written; the blobs' lengths are their own.
struct Record {
    short       n[5] = { 1, 0, 2, 6, 2 };       // bitmap, no table, 2 x 2 pixels, 6 bytes a row
    LONG        l[4] = { 8, 40, 0, 16 };        // 8 bytes a stored row, 40-byte header, no palette, 16 bytes
    std::string dib = header(2, 2);
    std::string palette;
    std::string data = std::string(16, '\x7F');
    bool        write_blobs = true;
    size_t      cut = 0;                        // > 0: the archive ends this many bytes into the record

    static std::string header(int w, int h)
    {
        BITMAPINFOHEADER bh = {};
        bh.biSize = 40;
        bh.biWidth = w;
        bh.biHeight = h;
        bh.biPlanes = 1;
        bh.biBitCount = 24;
        return std::string((const char*)&bh, sizeof bh);
    }
    void write(CArchive& ar) const
    {
        CMemFile f;
        {
            CArchive rec(&f, CArchive::store);
            rec << (BYTE)1;
            for (short v : n)
                rec << v;
            for (LONG v : l)
                rec << v;
            auto blob = [&](const std::string& b, LONG count) {
                if (count > 0 && write_blobs) {
                    rec << (DWORD)b.size();
                    rec.Write(b.data(), (UINT)b.size());
                }
            };
            blob(dib, l[1]);
            blob(palette, l[2]);
            blob(data, l[3]);
            rec.Close();
        }
        std::string bytes((size_t)f.GetLength(), '\0');
        f.Seek(0, CFile::begin);
        f.Read(bytes.data(), (UINT)bytes.size());
        if (cut)
            bytes.resize(std::min(cut, bytes.size()));
        ar.Write(bytes.data(), (UINT)bytes.size());
    }
};

TEST_F(ImageTest, ARecordIsTakenOnlyWhenItsSizesAgree)
{
    struct Case {
        const char* what;
        std::function<void(Record&)> change;
        bool        shown;       // the picture is in the engine's block
        bool        truncated;   // the load ends in the archive's end-of-file
    };
    const Case cases[] = {
        { "sound", [](Record&) {}, true, false },
        { "header blob shorter than its count", [](Record& r) { r.dib.resize(39); }, false, false },
        { "header blob longer than its count", [](Record& r) { r.dib += std::string(8, '\0'); }, false, false },
        { "header without room for its table", [](Record& r) { r.n[1] = 2; }, false, false },
        { "header below 40 bytes", [](Record& r) { r.l[1] = 36; r.dib.resize(36); }, false, false },
        { "rows beyond the data", [](Record& r) { r.l[3] = 12; r.data.resize(12); }, false, false },
        { "data blob longer than its count", [](Record& r) { r.data.resize(20); }, false, false },
        { "negative data size", [](Record& r) { r.l[3] = -16; }, false, false },
        { "no data block", [](Record& r) { r.l[3] = 0; }, false, false },
        { "colour count of no bitmap", [](Record& r) { r.n[1] = 3; r.l[1] = 52; r.dib.resize(52); }, false, false },
        { "palette beyond 256 entries",
          [](Record& r) { r.l[2] = 300; r.palette = std::string(1200, '\0'); }, false, false },
        { "unknown kind", [](Record& r) { r.n[0] = 9; }, false, false },
        { "stored row of zero", [](Record& r) { r.l[0] = 0; }, false, false },
        { "blob claiming more than the archive holds",
          [](Record& r) { r.write_blobs = false; r.l[3] = 0x7FFFFFF0; }, false, true },
        { "cut inside the data", [](Record& r) { r.cut = 1 + 10 + 16 + 4 + 40 + 4 + 5; }, false, true },
        { "cut after the counts", [](Record& r) { r.cut = 1 + 10 + 16; }, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record record;
        c.change(record);
        ImageSlice slice{ kQelCurrentVersion };
        slice.embedded = true;
        slice.file = "gone.bmp";
        slice.record = [&](CArchive& ar) { record.write(ar); };
        slice.ends_after_record = record.cut > 0;
        host::Dispatch image = walk(chart_, "ChartArea.Interior.Image");
        image.put("FileName", host::Variant::from_utf8(""));   // no picture before
        image.put("HasMinimumSize", host::Variant::from_bool(false));
        image.put("IsTransparent", host::Variant::from_bool(false));
        if (c.truncated) {
            EXPECT_THROW(load(area_image(), slice.bytes(), kQelCurrentVersion), CArchiveException);
            EXPECT_FALSE(picture(GRAPH_IMAGE));
            continue;
        }
        load(area_image(), slice.bytes(), kQelCurrentVersion);
        Qel3dLoadedImage* shown = picture(GRAPH_IMAGE);
        EXPECT_EQ(shown != nullptr, c.shown);
        if (shown) {
            EXPECT_EQ(shown->nImageWidthInPixels, 2);
            EXPECT_EQ(shown->lImageSize, 16);
        }
        // Every blob was read: the values after the record are its own.
        EXPECT_EQ(image.get("FileName").as_utf8(), "gone.bmp");
        EXPECT_TRUE(image.get("HasMinimumSize").as_bool());
        EXPECT_TRUE(image.get("IsTransparent").as_bool());
        EXPECT_TRUE(image.get("IsEmbedded").as_bool());
    }
}
// }====

}  // namespace
