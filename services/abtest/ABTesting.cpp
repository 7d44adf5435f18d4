/*
 * Init settles the group for the run, from the saved id or by a weighted draw, and Has then reads
 * only that group in memory. SetPickedId writes just the save, so a changed id counts from the
 * next Init.
 */
#include "services/abtest/ABTesting.h"

#include <algorithm>

#include "engine/base/StaticReset.h"
#include "engine/math/Random.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"

namespace {

std::optional<ABTestingGroup>& Picked() {
    static std::optional<ABTestingGroup> group;
    return group;
}

const engine::StaticReset kReset([] { Picked().reset(); });

}  // namespace

std::vector<ABTestingGroup> ABTestingConf::Groups() {
    // With one group holding the full 100, every draw picks it.
    return {ABTestingGroup{10048, "Base", {ABTestingType::Base}, 100.0f}};
}

std::string ABTesting::SavedKey() {
    return std::string(ABTestingConf::kSavedKeyPrefix) + engine::Application::version();
}

std::int32_t ABTesting::GetPickedId() {
    return engine::SaveStore::Default().Load<std::int32_t>(SavedKey(), 0);
}

void ABTesting::SetPickedId(std::int32_t groupId) {
    engine::SaveStore::Default().Save<std::int32_t>(SavedKey(), groupId);
}

void ABTesting::Init() {
    const std::vector<ABTestingGroup> groups = ABTestingConf::Groups();
    const std::int32_t id = GetPickedId();
    if (id >= 1) {
        const auto it =
            std::find_if(groups.begin(), groups.end(), [id](const ABTestingGroup& g) { return g.id == id; });
        // A saved id that has left the table falls through to a new draw, which overwrites it.
        if (it != groups.end()) {
            Picked() = *it;
            return;
        }
    }
    Picked() = PickGroup(groups);
    if (Picked()) SetPickedId(Picked()->id);
}

std::optional<ABTestingGroup> ABTesting::PickGroup(const std::vector<ABTestingGroup>& groups) {
    if (groups.empty()) return std::nullopt;
    float r = engine::Random::Range(0.0f, 100.0f);
    for (const ABTestingGroup& g : groups) {
        // Each share is taken off the draw until nothing is left. With shares 30 and 70, a draw of
        // 45 leaves 15 after the first group and -55 after the second, so the second is picked.
        r -= g.percent;
        if (r <= 0.0f) return g;
    }
    return groups.back();
}

bool ABTesting::Has(ABTestingType cond) {
    if (!Picked()) return false;
    const auto& conds = Picked()->conds;
    return std::find(conds.begin(), conds.end(), cond) != conds.end();
}

const std::optional<ABTestingGroup>& ABTesting::pickedGroup() {
    return Picked();
}
