// data_test_messages.h - catching the engine's composed messages in data tests.
//
// While a MessageCapture lives, every message the engine composes is kept
// in `messages`, in order, as composed (with its own newlines).
#pragma once

#include "core/messages.h"

#include <string>
#include <vector>

struct MessageCapture {
    static inline std::vector<std::string> messages;

    MessageCapture()
    {
        messages.clear();
        qel3d_set_message_hook([](const char* text) { messages.push_back(text); });
    }
    ~MessageCapture() { qel3d_set_message_hook(nullptr); }
};
