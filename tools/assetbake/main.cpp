// zt-assetbake --src DIR --out DIR [--sheet FILE.png] [--only NAME,...]
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "Baker.h"

namespace bake {

// Built on first use, so static initialisers in other source files can register before main, in
// whatever order they run.
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}

Registration::Registration(const char* name, BakeFn fn) { registry().push_back({name, std::move(fn)}); }

// Leaves a file with equal bytes untouched, so its modification time stays and later build steps
// need not rerun.
void writeIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            if (s.str() == bytes) return;
        }
    }
    // The new bytes go to a neighbouring file first and are renamed into place, so a failed write
    // does not leave a half-written target.
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace bake

int main(int argc, char** argv) {
    bake::Context ctx;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument. At the end of the list it gives an empty string, which
        // the check after the loop refuses for --src and --out.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--src") ctx.src = next();
        else if (a == "--out") ctx.out = next();
        else if (a == "--sheet") ctx.sheet = next();
        else if (a == "--only") {
            std::stringstream s(next());
            std::string item;
            while (std::getline(s, item, ',')) ctx.only.push_back(item);
        } else {
            std::fprintf(stderr, "usage: zt-assetbake --src DIR --out DIR [--sheet FILE.png] [--only NAME,...]\n");
            return 2;
        }
    }
    if (ctx.src.empty() || ctx.out.empty()) {
        std::fprintf(stderr, "zt-assetbake: --src and --out are required\n");
        return 2;
    }
    auto& reg = bake::registry();
    // Registration order depends on static initialisation, so sorting by name fixes the running
    // order.
    std::sort(reg.begin(), reg.end(), [](auto& a, auto& b) { return a.name < b.name; });
    int failed = 0;
    for (auto& e : reg) {
        // An empty list selects every baker.
        if (!ctx.only.empty() && std::find(ctx.only.begin(), ctx.only.end(), e.name) == ctx.only.end()) continue;
        // One failing baker does not stop the rest; the exit code is then 1, while wrong usage
        // gives 2.
        try {
            e.fn(ctx);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "zt-assetbake: %s failed: %s\n", e.name.c_str(), ex.what());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
