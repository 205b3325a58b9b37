// com_test_util.h - what the COM layer's tests share: variants that clear
// themselves, BSTRs from 8-bit text, and a leak check of the layer's live
// objects around each test.
#pragma once

#include "platform/com.h"

#include <gtest/gtest.h>

#include <string>

// A VARIANT that is cleared when it goes.
struct Var : VARIANT {
    Var() { VariantInit(this); }
    ~Var() { VariantClear(this); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

// A BSTR owned by the test.
struct Bstr {
    BSTR b = nullptr;
    Bstr() = default;
    explicit Bstr(const char* text) : b(platform_bstr_from_text(text)) {}
    explicit Bstr(BSTR owned) : b(owned) {}
    ~Bstr() { SysFreeString(b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR* out() { SysFreeString(b); b = nullptr; return &b; }
    std::string text() const
    {
        std::string s(platform_text_from_bstr(b, nullptr, 0) + 1, '\0');
        platform_text_from_bstr(b, s.data(), static_cast<UINT>(s.size()));
        s.pop_back();
        return s;
    }
};

// Fails the test when it leaves more BSTRs, arrays, task blocks or COM
// objects of the layer alive than it found.
class ComLeakCheck : public ::testing::Test {
protected:
    void SetUp() override { snapshot(before_); }
    void TearDown() override
    {
        int now[4];
        snapshot(now);
        const char* what[4] = { "BSTRs", "arrays", "task blocks", "COM objects" };
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(now[i], before_[i]) << "live " << what[i];
    }
private:
    static void snapshot(int out[4])
    {
        out[0] = platform_live_bstrs();
        out[1] = platform_live_safearrays();
        out[2] = platform_live_task_blocks();
        out[3] = platform_live_com_objects();
    }
    int before_[4] = {};
};
