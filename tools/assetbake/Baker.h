#pragma once
// The asset build is a set of bakers, each writing one part of the packaged
// tree (textures, fonts, sounds, particles, the content database...).
// Each baker registers itself with ZT_REGISTER_BAKER and runs in name order.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bake {

struct Context {
    std::filesystem::path src;    // tools/assetbake in the repository
    std::filesystem::path out;    // the packaged asset tree (…/assets)
    std::filesystem::path sheet;  // the contact sheet PNG (not packaged); may be empty
    std::vector<std::string> only;  // bakers to run (empty: all)
};

using BakeFn = std::function<void(const Context&)>;

struct Registration {
    Registration(const char* name, BakeFn fn);
};

struct Entry {
    std::string name;
    BakeFn fn;
};
std::vector<Entry>& registry();

// Writes a file only when its bytes differ, so unchanged outputs keep their
// modification time.
void writeIfChanged(const std::filesystem::path& path, const std::string& bytes);

}  // namespace bake

#define ZT_BAKER_CAT2(a, b) a##b
#define ZT_BAKER_CAT(a, b) ZT_BAKER_CAT2(a, b)
#define ZT_REGISTER_BAKER(name, fn) static ::bake::Registration ZT_BAKER_CAT(bakerReg_, __LINE__)(name, fn)
