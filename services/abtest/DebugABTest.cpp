/*
 * Layout describes the panel for one pass, and its button callbacks change the state that the next
 * pass reads. Picking a group stores its id and then goes through the same exit as the close
 * button, where currentID decides between quitting and removing the panel.
 */
#include "services/abtest/DebugABTest.h"

#include "engine/core/SceneObject.h"
#include "engine/system/Application.h"
#include "services/ServicesLinks.h"
#include "services/abtest/ABTesting.h"

void DebugABTest::Init() {
    Instance()->isInited = true;
}

void DebugABTest::Start() {
    // isInited is left alone here, so arming the panel before Start runs is not undone.
    scrollPosition = engine::Vector2(0.0f, 0.0f);
    currentID = -1;
    area = engine::Rect(120.0f, 0.0f, 400.0f, 600.0f);
    expanded = false;
}

void DebugABTest::SwitchToGroup(std::int32_t id, const std::string& name) {
    if (id >= 1) {
        // Must be set before ExitDebugGroup, which would otherwise see -1 and remove the panel
        // without quitting.
        currentID = id;
        ABTesting::SetPickedId(id);
        ExitDebugGroup();
    } else {
        ServicesTips::Show("Not Found Group : " + name);
    }
}

void DebugABTest::ExitDebugGroup() {
    if (currentID >= 1) {
        // The new group is read at the next launch.
        engine::Application::Quit();
    } else {
        engine::Destroy(gameObject());
    }
}

std::vector<DebugABTest::Widget> DebugABTest::Layout() {
    std::vector<Widget> out;
    if (!isInited) return out;
    using Kind = Widget::Kind;
    if (!expanded) {
        out.push_back({Kind::Button, "展开", 150.0f, 100.0f, [this] { SetExpanded(true); }});
        return out;
    }
    out.push_back({Kind::ScrollViewBegin, "", 400.0f, 600.0f, nullptr});
    out.push_back({Kind::Button, "收起", 300.0f, 100.0f, [this] { SetExpanded(false); }});
    out.push_back({Kind::Space, "", 0.0f, 5.0f, nullptr});
    for (const ABTestingGroup& g : ABTestingConf::Groups()) {
        // The id and name are captured by value because the group table is a temporary that is
        // gone before the button can be pressed.
        out.push_back({Kind::Button, "切换到分组" + std::to_string(g.id) + ":" + g.name, 380.0f, 100.0f,
                       [this, id = g.id, name = g.name] { SwitchToGroup(id, name); }});
    }
    out.push_back({Kind::Space, "", 0.0f, 5.0f, nullptr});
    out.push_back({Kind::Button, "关闭选择面板", 300.0f, 100.0f, [this] { ExitDebugGroup(); }});
    out.push_back({Kind::ScrollViewEnd, "", 0.0f, 0.0f, nullptr});
    return out;
}
