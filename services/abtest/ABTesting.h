#pragma once
// The installation's A/B group: picked once by weighted chance from the group table and saved per
// application version, so a new version picks afresh. The group's conditions switch game variants (the
// control group reads the control-group copy of the tables and level data).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ABTestingType : std::int32_t { Base = 0, CtrlGroup = 1 };

struct ABTestingGroup {
    std::int32_t id = 0;
    std::string name;
    std::vector<ABTestingType> conds;
    float percent = 0.0f;  // share out of 100
};

class ABTestingConf {
public:
    static constexpr const char* kSavedKeyPrefix = "QORV_PICKED_ID_";
    // The group table, built anew on each read.
    static std::vector<ABTestingGroup> Groups();
};

class ABTesting {
public:
    // Keeps the saved group when its id is 1 or more and the table still has it; otherwise picks one and
    // saves its id.
    static void Init();
    // The saved id, 0 when none is saved.
    static std::int32_t GetPickedId();
    static void SetPickedId(std::int32_t groupId);
    // One group by weighted chance (a uniform draw in [0, 100]); a draw beyond the shares' sum gives the last
    // group; an empty list gives none.
    static std::optional<ABTestingGroup> PickGroup(const std::vector<ABTestingGroup>& groups);
    // Whether the picked group's conditions hold `cond`; false before Init.
    static bool Has(ABTestingType cond);
    static const std::optional<ABTestingGroup>& pickedGroup();

    // "QORV_PICKED_ID_" followed by the application version.
    static std::string SavedKey();
};
