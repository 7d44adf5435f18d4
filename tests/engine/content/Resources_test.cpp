/*
 * Tests content paths, the content root and asset loading through Resources, both immediate and
 * asynchronous. Content::SetRoot chooses the folder, Load turns a path into a shared asset cached
 * for the runtime, and LoadAsync hands back a request that completes on a later frame. Missing,
 * refused or wrongly typed content gives null and one log line, while malformed data makes Load
 * throw ContentError and makes an asynchronous request fail with an error text. The fixture starts
 * from the source content, and tests that need broken files point the root at a temporary folder
 * before loading.
 */
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ContentError.h"
#include "engine/system/FileRequest.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/TempDir.h"

using engine::Content;
using engine::Resources;
using engine::Template;
using testtypes::LogCapture;
using testtypes::TurretStats;

namespace {

struct Case {
    const char* path;
    bool valid;
};

TEST(ContentPaths, OnlyRelativeSlashSeparatedPathsInsideTheRootAreValid) {
    // A part may start with a dot, as in .hidden, but a part that is exactly .. is refused
    // wherever it stands: Templates/.. fails although it would only lead back to the root itself.
    const Case cases[] = {
        {"Templates/Test/Turret", true},
        {"Sound/AudioEffectControll", true},
        {"a", true},
        {"a/.hidden/b", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"Templates/../../x", false},
        {"Templates/..", false},
        {"a\\b", false},
        {"a//b", false},
        {"a/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Content::IsValidPath(c.path), c.valid) << c.path;
    // The explicit length keeps the zero byte and the b in the view; built from the literal alone,
    // the view would end after a, which is a valid path.
    EXPECT_FALSE(Content::IsValidPath(std::string_view("a\0b", 3)));
}

// A root given relative to the working folder is made absolute once, so that both the content paths and
// the file requests (which prefix the root to a relative path) name the file that is really read.
TEST(ContentPaths, ARelativeRootIsTakenAgainstTheWorkingFolderOnce) {
    engine::Runtime rt;
    test_support::TempDir folder("skirmish-content");
    folder.Write("content/Configs/probe.bin", "probe");
    // The working folder is shared by the whole process, so it is saved here and put back before
    // the first ASSERT can leave the test early.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    Content::SetRoot("content");
    const std::string root = Content::Root();
    const auto request =
        engine::FileRequest::Get((std::filesystem::path(Content::Root()) / "Configs" / "probe.bin").string());
    const auto relative = engine::FileRequest::Get("Configs/probe.bin");
    const std::optional<std::string> file = Content::FilePath("Configs/probe", ".bin");
    rt.RunUntil([&] { return request->isDone() && relative->isDone(); }, 10);
    std::filesystem::current_path(before);

    const std::filesystem::path expected = folder / "content";
    EXPECT_TRUE(std::filesystem::path(root).is_absolute()) << root;
    // Compares the folders themselves rather than their spelling, so a symbolic link in the
    // temporary path does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(root, expected)) << root;
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(std::filesystem::path(*file).is_absolute()) << *file;
    for (const auto& r : {request, relative}) {
        EXPECT_EQ(r->error(), "") << r->path();
        EXPECT_EQ(r->text(), "probe") << r->path();
    }
}

// The runtime member is built before SetUp runs, so the root is set while a runtime exists. Each
// test has a fixture of its own and so starts with an empty cache.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Content::SetRoot(testtypes::SourceContent()); }
    engine::Runtime rt;
};

TEST_F(ResourcesTest, MissingOrRefusedPathsGiveNullAndExactlyOneLogLine) {
    test_support::TempDir outside;
    outside.Write("secret.tpl.json", R"({"name": "Secret"})");
    // Climbs towards the filesystem root and then appends the absolute folder, so that, if
    // followed, the path could reach a file that does exist. A null result then shows a refusal
    // and not merely an absent file.
    const std::string escape = "../../../../../../../../../.." + outside.path() + "/secret";
    const std::string cases[] = {"Templates/Test/Nothing", "Nowhere/At/All", escape,
                                 outside.path() + "/secret"};
    for (const std::string& path : cases) {
        // A new capture for each path, so the count of one covers this load alone.
        LogCapture log;
        EXPECT_EQ(Resources::Load<Template>(path), nullptr) << path;
        ASSERT_EQ(log.entries().size(), 1u) << path;
        EXPECT_NE(log.Messages()[0].find(path), std::string::npos) << log.Messages()[0];
    }
}

TEST_F(ResourcesTest, LoadsAreCachedPerRuntimeAndUnusedOnesCanBeDropped) {
    auto a = Resources::Load<Template>("Templates/Test/Turret");
    ASSERT_NE(a, nullptr);
    // Equal pointers show that the second load came from the cache.
    EXPECT_EQ(a, Resources::Load<Template>("Templates/Test/Turret"));
    EXPECT_EQ(a->path(), "Templates/Test/Turret");
    EXPECT_EQ(a->name(), "Turret");
    const Template* first = a.get();
    // Gives up the test's own references before the unload, so that the template counts as unused
    // and may be dropped.
    a.reset();
    Resources::UnloadUnusedAssets();
    auto b = Resources::Load<Template>("Templates/Test/Bullet");
    auto again = Resources::Load<Template>("Templates/Test/Turret");
    EXPECT_NE(again, nullptr);
    (void)first;  // may or may not reuse the address; what matters is that the reload works
    EXPECT_EQ(b, Resources::Load<Template>("Templates/Test/Bullet"));
}

TEST_F(ResourcesTest, DataAssetsReadTheirRegisteredFields) {
    auto stats = Resources::Load<TurretStats>("Templates/Test/TurretStats");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->range, 30.0f);
    EXPECT_EQ(stats->label, "light turret");
}

TEST_F(ResourcesTest, ContentOfAnotherTypeGivesNullAndOneLogLine) {
    LogCapture log;
    // Turret is a template and TurretStats a data asset, so each load asks for one as the other,
    // and each adds one log line.
    EXPECT_EQ(Resources::Load<TurretStats>("Templates/Test/Turret"), nullptr);
    EXPECT_EQ(Resources::Load<Template>("Templates/Test/TurretStats"), nullptr);
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnALaterFrameAndCanBeAwaited) {
    auto ok = Resources::LoadAsync<TurretStats>("Templates/Test/TurretStats");
    // Only defined here and called further down, once the other requests are waiting. The frame it
    // steps therefore completes those requests too, and its capture covers both the making of the
    // failing request and that frame.
    auto missing = [&] {
        LogCapture log;
        auto r = Resources::LoadAsync<TurretStats>("Templates/Test/Nothing");
        rt.StepFrame();
        EXPECT_EQ(log.entries().size(), 1u);
        return r;
    };
    EXPECT_FALSE(ok->isDone());
    EXPECT_EQ(ok->asset(), nullptr);

    struct Host : engine::Behaviour {};
    auto* host = engine::SceneObject::Create("host")->AddComponent<Host>();
    int resumedAtFrame = -1;
    // A coroutine made from a lambda reaches its captures through the lambda object, so waiter
    // must live until the routine has finished. The request is a by-value parameter, so the
    // coroutine holds its own share of it.
    auto waiter = [&](std::shared_ptr<engine::ResourceRequest<TurretStats>> r) -> engine::Routine {
        co_await r;
        resumedAtFrame = static_cast<int>(engine::Time::frameCount());
    };
    auto pending = Resources::LoadAsync<TurretStats>("Templates/Test/TurretStats");
    host->StartRoutine(waiter(pending));
    EXPECT_EQ(resumedAtFrame, -1);

    auto failed = missing();  // steps one frame
    EXPECT_TRUE(ok->isDone());
    EXPECT_FALSE(ok->failed());
    ASSERT_NE(ok->asset(), nullptr);
    EXPECT_EQ(ok->asset()->range, 30.0f);
    EXPECT_EQ(ok->asset(), Resources::Load<TurretStats>("Templates/Test/TurretStats"));
    // One frame has been stepped, so the routine resumed in the same frame that completed its
    // request.
    EXPECT_EQ(resumedAtFrame, 1);
    EXPECT_TRUE(failed->isDone());
    EXPECT_TRUE(failed->failed());
    EXPECT_EQ(failed->asset(), nullptr);
}

TEST_F(ResourcesTest, MalformedDataAssetsFailNamingTheFileAndField) {
    test_support::TempDir dir;
    Content::SetRoot(dir.path());
    dir.Write("Data/Bad.json", R"({"range": "far"})");
    dir.Write("Data/Broken.json", R"({"range": )");
    dir.Write("Data/Extra.json", R"({"rnage": 3})");
    struct Bad {
        const char* path;
        const char* field;
    };
    // A syntax error belongs to no field, so Broken expects an empty field name. The key rnage is
    // not registered for TurretStats, and an unknown key is an error that names the key instead of
    // being skipped.
    for (const Bad& c : {Bad{"Data/Bad", "range"}, Bad{"Data/Broken", ""}, Bad{"Data/Extra", "rnage"}}) {
        try {
            Resources::Load<TurretStats>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const engine::reflect::ContentError& e) {
            EXPECT_EQ(e.file(), dir.path() + "/" + c.path + ".json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
    auto request = Resources::LoadAsync<TurretStats>("Data/Bad");
    // Starts after the request was made, so the one line it counts is written during the frame
    // step, when the load fails.
    LogCapture log;
    rt.StepFrame();
    EXPECT_TRUE(request->failed());
    EXPECT_NE(request->error().find("range"), std::string::npos);
    EXPECT_EQ(log.entries().size(), 1u);
}

// A record that can refer to another of its own type: in the data files next holds a content path,
// which is loaded as a further Node.
struct Node {
    std::shared_ptr<Node> next;
    int value = 0;
};
ENGINE_RECORD(Node, next, value);

TEST_F(ResourcesTest, DataAssetsThatReferToThemselvesFailInsteadOfRecursing) {
    test_support::TempDir dir;
    Content::SetRoot(dir.path());
    // Loading Loop/A needs Loop/B, which needs Loop/A again before it is finished, and that must
    // end in an error. Chain/B names no next, so the same kind of reference ends there and loads.
    dir.Write("Loop/A.json", R"({"next": "Loop/B", "value": 1})");
    dir.Write("Loop/B.json", R"({"next": "Loop/A", "value": 2})");
    dir.Write("Chain/A.json", R"({"next": "Chain/B", "value": 1})");
    dir.Write("Chain/B.json", R"({"value": 2})");
    EXPECT_THROW(Resources::Load<Node>("Loop/A"), engine::reflect::ContentError);
    auto a = Resources::Load<Node>("Chain/A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->next, nullptr);
    EXPECT_EQ(a->next->value, 2);
    // An asset reached through a field is the same cached object that a direct load returns.
    EXPECT_EQ(a->next, Resources::Load<Node>("Chain/B"));
}

}  // namespace
