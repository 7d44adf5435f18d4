// The engine's layout rules, checked over the source tree.
//
// A module's internal/ folder (engine/<module>/internal/) is its own: only the module's files include from
// it, and besides them only the module's white-box tests (tests/engine/<module>/) and the benchmarks that
// measure the module against its raw back end (bench/). Other modules, the game, the tools and every other
// test use the module's public headers.
//
// Each module's declared dependencies (ENGINE_DEPS_<module> in engine/CMakeLists.txt) are exactly the
// modules its files include from: nothing used without being declared, nothing declared that is not used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SKIRMISH_SOURCE_DIR;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every C++ source and header of the tree (the build trees and hidden folders left out), as paths from
// the root.
std::vector<std::string> SourceFiles() {
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), kRoot);
        const std::string first = rel.begin()->string();
        if (it->is_directory() && (first.starts_with(".") || first.starts_with("build"))) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) out.push_back(rel.generic_string());
    }
    return out;
}

struct Include {
    std::string module;  // engine/<module>/...
    bool internal;       // engine/<module>/internal/...
};

std::vector<Include> EngineIncludes(const std::string& file) {
    static const std::regex kInclude(R"re(#\s*include\s*"engine/([a-z0-9_]+)/([^"]*)")re");
    std::vector<Include> out;
    const std::string text = ReadAll(kRoot / file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kInclude); it != std::sregex_iterator();
         ++it)
        out.push_back({(*it)[1].str(), (*it)[2].str().starts_with("internal/")});
    return out;
}

bool MayIncludeInternalsOf(const std::string& file, const std::string& module) {
    return file.starts_with("engine/" + module + "/") || file.starts_with("tests/engine/" + module + "/") ||
           file.starts_with("bench/");
}

TEST(EngineLayout, OnlyAModuleAndItsOwnTestsIncludeItsInternals) {
    const auto files = SourceFiles();
    ASSERT_GT(files.size(), 100u) << "the tree was not found at " << kRoot;
    std::vector<std::string> found;
    int internalIncludes = 0;
    for (const std::string& f : files) {
        for (const Include& inc : EngineIncludes(f)) {
            if (!inc.internal) continue;
            ++internalIncludes;
            if (!MayIncludeInternalsOf(f, inc.module))
                found.push_back(f + " includes engine/" + inc.module + "/internal/");
        }
    }
    EXPECT_GT(internalIncludes, 0) << "no internal include seen: the check reads nothing";
    std::string list;
    for (const auto& s : found) list += "\n  " + s;
    EXPECT_TRUE(found.empty()) << "internal headers used outside their module:" << list;
}

// The rule itself, on made-up paths.
TEST(EngineLayout, TheInternalRuleNamesWhoMayIncludeWhat) {
    EXPECT_TRUE(MayIncludeInternalsOf("engine/physics/Collider.cpp", "physics"));
    EXPECT_TRUE(MayIncludeInternalsOf("engine/physics/internal/Queries.cpp", "physics"));
    EXPECT_TRUE(MayIncludeInternalsOf("tests/engine/physics/raycast_test.cpp", "physics"));
    EXPECT_TRUE(MayIncludeInternalsOf("bench/physics.cpp", "physics"));
    EXPECT_FALSE(MayIncludeInternalsOf("engine/navigation/NavMesh.cpp", "physics"));
    EXPECT_FALSE(MayIncludeInternalsOf("engine/physicsx/A.cpp", "physics"));
    EXPECT_FALSE(MayIncludeInternalsOf("tests/engine/navigation/agent_test.cpp", "physics"));
    EXPECT_FALSE(MayIncludeInternalsOf("tests/core/anim/AnimatorEvents_test.cpp", "animation"));
    EXPECT_FALSE(MayIncludeInternalsOf("bots/framework/vAIMotor.cpp", "physics"));
}

// ENGINE_DEPS_<module> lists from engine/CMakeLists.txt.
std::map<std::string, std::set<std::string>> DeclaredDependencies() {
    static const std::regex kSet(R"re(set\(ENGINE_DEPS_([a-z0-9_]+)([^)]*)\))re");
    std::map<std::string, std::set<std::string>> out;
    const std::string text = ReadAll(kRoot / "engine/CMakeLists.txt");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kSet); it != std::sregex_iterator(); ++it) {
        std::set<std::string>& deps = out[(*it)[1].str()];
        std::istringstream words((*it)[2].str());
        for (std::string w; words >> w;)
            if (w != "\"\"") deps.insert(w);
    }
    return out;
}

TEST(EngineLayout, EachModuleDeclaresExactlyTheModulesItIncludes) {
    const auto declared = DeclaredDependencies();
    std::map<std::string, std::set<std::string>> used;
    for (const std::string& f : SourceFiles()) {
        if (!f.starts_with("engine/")) continue;
        const std::string rest = f.substr(7);
        const auto slash = rest.find('/');
        if (slash == std::string::npos) continue;
        const std::string module = rest.substr(0, slash);
        used[module];
        for (const Include& inc : EngineIncludes(f))
            if (inc.module != module) used[module].insert(inc.module);
    }
    ASSERT_TRUE(used.count("core") && used.count("base")) << "the engine was not found at " << kRoot;
    for (const auto& [module, modules] : used) {
        SCOPED_TRACE("engine/" + module);
        const auto d = declared.find(module);
        if (d == declared.end()) {
            ADD_FAILURE() << "ENGINE_DEPS_" << module << " is not declared";
            continue;
        }
        for (const std::string& m : modules)
            EXPECT_TRUE(d->second.count(m)) << "includes engine/" << m << "/ without declaring it";
        for (const std::string& m : d->second)
            EXPECT_TRUE(modules.count(m)) << "declares " << m << " and includes nothing of it";
    }
}

}  // namespace
