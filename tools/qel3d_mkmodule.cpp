// qel3d_mkmodule.cpp - builds a module file (string table and version
// information) from its text description.
//
// Usage: qel3d_mkmodule <description.txt> <module file>
// The description format is documented in platform/kernel_module.h. On
// any fault nothing is left behind and the exit status is 1.
#include "platform/kernel_module.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <description.txt> <module file>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!platform_build_module(argv[1], argv[2], &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    return 0;
}
