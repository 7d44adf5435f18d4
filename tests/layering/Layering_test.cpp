// The include structure of the shipped code: every game layer includes only the layers it declares (the
// build writes the plan to layers.txt), the engine includes nothing of the game, and no folder includes
// a folder that includes it back, directly or round a longer circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The declared plan: each layer's folders and the layers it may include (itself among them).
struct LayerPlan {
    std::map<std::string, std::string> layerOfFolder;  // "ui/menu" -> "ui_menu"
    std::map<std::string, std::set<std::string>> reach;
    std::set<std::string> sharedLayers;  // the layers built from more than one folder
};

// "layer <name> dirs <folder>... reach <layer>..." per line.
LayerPlan ReadPlan(std::istream& in) {
    LayerPlan plan;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, layer, section;
        words >> word >> layer;
        if (word != "layer") continue;
        while (words >> word) {
            if (word == "dirs" || word == "reach") {
                section = word;
            } else if (section == "dirs") {
                if (std::count_if(plan.layerOfFolder.begin(), plan.layerOfFolder.end(),
                                  [&](const auto& entry) { return entry.second == layer; }) > 0)
                    plan.sharedLayers.insert(layer);
                plan.layerOfFolder[word] = layer;
            } else {
                plan.reach[layer].insert(word);
            }
        }
    }
    return plan;
}

// The folder a path belongs to for the circle check: its first two parts ("data/profile"), or the top
// folder for a file directly in it.
std::string FolderOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return "";
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

// The layer folder a path lies in: the longest declared folder that prefixes it.
std::string LayerFolderOf(const LayerPlan& plan, const std::string& path) {
    std::string best;
    for (const auto& [folder, layer] : plan.layerOfFolder) {
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    return best;
}

struct Include {
    std::string file;  // relative to the root
    std::string target;
};

// Every quoted include of the shipped sources: the engine, the game layers and the executables.
std::vector<Include> ShippedIncludes(const fs::path& root, const LayerPlan& plan) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::set<std::string> tops{"engine", "app"};
    for (const auto& [folder, layer] : plan.layerOfFolder) tops.insert(folder.substr(0, folder.find('/')));
    std::vector<Include> out;
    for (const std::string& top : tops) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (std::regex_search(line, m, kInclude) && m[1].str().find('/') != std::string::npos)
                    out.push_back({file, m[1].str()});
            }
        }
    }
    return out;
}

// Every rule the includes break, one line each.
std::vector<std::string> Violations(const fs::path& root, const LayerPlan& plan) {
    std::vector<std::string> out;
    std::map<std::string, std::set<std::string>> folderEdges;
    std::map<std::pair<std::string, std::string>, std::string> edgeExample;
    for (const Include& inc : ShippedIncludes(root, plan)) {
        const std::string from = LayerFolderOf(plan, inc.file);
        const std::string to = LayerFolderOf(plan, inc.target);
        const bool fromEngine = inc.file.rfind("engine/", 0) == 0;
        const bool toEngine = inc.target.rfind("engine/", 0) == 0;
        if (fromEngine && !toEngine) {
            out.push_back(inc.file + " includes " + inc.target + ": the engine includes nothing of the game");
        } else if (!from.empty() && !toEngine) {
            const std::string& layer = plan.layerOfFolder.at(from);
            if (to.empty()) {
                out.push_back(inc.file + " includes " + inc.target + ": not a header of a layer");
            } else if (!plan.reach.at(layer).count(plan.layerOfFolder.at(to))) {
                out.push_back(inc.file + " includes " + inc.target + ": layer " + layer + " does not use " +
                              plan.layerOfFolder.at(to));
            }
        }
        const std::string a = FolderOf(inc.file), b = FolderOf(inc.target);
        // The folders of a layer built from several (bots/, player/, flow/) call each other by design.
        const bool sameSharedLayer = !from.empty() && !to.empty() &&
                                     plan.layerOfFolder.at(from) == plan.layerOfFolder.at(to) &&
                                     plan.sharedLayers.count(plan.layerOfFolder.at(from));
        if (!a.empty() && !b.empty() && a != b && !sameSharedLayer) {
            folderEdges[a].insert(b);
            edgeExample.emplace(std::make_pair(a, b), inc.file + " includes " + inc.target);
        }
    }
    // Circles: the strongly connected folder groups of more than one folder (Tarjan).
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : folderEdges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() < 2) return;
        std::sort(group.begin(), group.end());
        std::string text = "folders that include each other:";
        for (const std::string& f : group) text += " " + f;
        for (const std::string& f : group)
            for (const std::string& g : group)
                if (auto it = edgeExample.find({f, g}); it != edgeExample.end()) text += "; " + it->second;
        out.push_back(text);
    };
    std::vector<std::string> folders;
    for (const auto& [f, edges] : folderEdges) folders.push_back(f);
    for (const std::string& f : folders)
        if (!index.count(f)) visit(f);
    return out;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(Layering, TheTreeKeepsTheDeclaredLayersAndNoFolderIncludesItsIncluder) {
    std::ifstream planFile(fs::path(SKIRMISH_BINARY_DIR) / "layering" / "layers.txt");
    ASSERT_TRUE(planFile) << "the build writes the layer plan";
    const LayerPlan plan = ReadPlan(planFile);
    ASSERT_TRUE(plan.layerOfFolder.count("core"));
    ASSERT_TRUE(plan.layerOfFolder.count("bots"));
    const std::vector<std::string> found = Violations(SKIRMISH_SOURCE_DIR, plan);
    EXPECT_TRUE(found.empty()) << Lines(found);
}

// The check itself, on a small tree that breaks each rule once and calls round one layer of two folders.
TEST(Layering, ReportsAnUpwardIncludeAnEngineIncludeOfTheGameAndACircleOutsideASharedLayer) {
    std::istringstream planText(
        "layer core dirs core reach core\n"
        "layer data dirs data reach data core\n"
        "layer play dirs bots player reach play data core\n");
    const LayerPlan plan = ReadPlan(planText);
    const test_support::TempDir tree("skirmish-layering");
    tree.Write("core/a/A.h", "#include \"data/x/X.h\"\n");
    tree.Write("data/x/X.h", "#include \"core/a/A.h\"\n");
    tree.Write("engine/core/Object.h", "#include \"bots/B.h\"\n");
    tree.Write("bots/B.h", "#include \"player/P.h\"\n#include <vector>\n");
    // bots/ and player/ include each other: allowed, one layer of two folders.
    tree.Write("player/P.h", "  #  include \"data/x/X.h\"\n#include \"bots/B.h\"\n");
    const std::vector<std::string> found = Violations(tree.path(), plan);
    const std::vector<std::string> expected{
        "core/a/A.h includes data/x/X.h: layer core does not use data",
        "engine/core/Object.h includes bots/B.h: the engine includes nothing of the game",
        "folders that include each other: core/a data/x; core/a/A.h includes data/x/X.h; data/x/X.h includes "
        "core/a/A.h",
    };
    std::vector<std::string> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected) << Lines(found);
}

}  // namespace
