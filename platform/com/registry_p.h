// registry_p.h - the registry's tree and its text form. Private to
// platform/com; the format is described in platform/registry.h.
//
// Subkeys are kept in a map ordered without regard to case, so lookups
// and enumeration both follow the registry's name rule; values keep their
// creation order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

constexpr size_t kRegistryMaxName  = 255;                 // bytes in a key or value name
constexpr size_t kRegistryMaxValue = size_t(1) << 20;     // bytes in one value's data
constexpr size_t kRegistryMaxBytes = size_t(64) << 20;    // larger files are refused
constexpr size_t kRegistryMaxDepth = 512;                 // keys below a root

// Case-insensitive order of code page 1252 names.
bool registry_names_equal(const std::string& a, const std::string& b);
struct RegNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct RegValue {
    std::string name;   // "" is the default value
    DWORD       type;   // REG_...
    std::string data;   // the bytes as set
};

struct RegKey {
    std::string name;   // as created (case kept)
    std::map<std::string, std::unique_ptr<RegKey>, RegNameLess> children;   // owned
    std::vector<RegValue> values;   // in creation order
};

struct RegTree {
    RegKey roots[4];   // HKEY_CLASSES_ROOT, _CURRENT_USER, _LOCAL_MACHINE, _USERS
};

extern const char* const kRegistryRootNames[4];

// The text of a tree; reading it back gives the same tree.
std::string registry_format(const RegTree& tree);
// Reads a registry file's text into `tree` (replacing it); false, with
// `tree` left empty, when the text breaks any rule of the format.
bool registry_parse(const std::string& text, RegTree* tree);

}  // namespace plat
