/*
 * Tests the values an application can ask about its machine, screen and own identity. They are
 * process-wide: defaults come from the system or from fixed constants, setters replace them, and
 * StaticReset::RunAll puts defaults back, so the tests that compare defaults start with a reset.
 * The language is also derived from locale strings, first directly and then through the
 * environment variables.
 */
#include "engine/system/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/base/StaticReset.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "tests/support/Env.h"

using engine::SystemInfo;
using engine::SystemLanguage;

namespace {
using EnvVar = test_support::ScopedEnv;
}  // namespace

TEST(SystemInfo, LanguageFromLocale) {
    // Encoding and modifier suffixes are ignored, letter case does not matter, and "-" separates
    // parts as well as "_". Chinese depends on the region or script: CN and SG give simplified,
    // TW, HK and Hant give traditional, and a bare "zh" stays generic. "C", "POSIX", an empty
    // string and an unknown code give Unknown.
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE.UTF-8@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"uk_UA.utf8", SystemLanguage::Ukrainian},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"nb_NO", SystemLanguage::Norwegian},
        {"id_ID", SystemLanguage::Indonesian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"ZH_cn", SystemLanguage::ChineseSimplified},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // The message shows the locale and the language actually found, because a bare enum
        // mismatch would not say which row failed.
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.language)
            << c.locale << " -> " << engine::SystemLanguageName(SystemInfo::LanguageFromLocale(c.locale));
    }
}

TEST(SystemInfo, LanguageFollowsTheLocaleEnvironmentInPrecedenceOrder) {
    // The variables are unset first so that the locale of the machine running the test cannot
    // decide the result.
    EnvVar all("LC_ALL", nullptr);
    EnvVar messages("LC_MESSAGES", nullptr);
    EnvVar lang("LANG", "fr_FR.UTF-8");
    // No reset lies between this and the later checks, so the language has to be worked out again
    // from the environment as it changes.
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::French);
    {
        // LC_MESSAGES outranks LANG, which still says French.
        EnvVar m("LC_MESSAGES", "ja_JP.UTF-8");
        EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::Japanese);
        // LC_ALL outranks both others, which remain set to Japanese and French.
        EnvVar a("LC_ALL", "tr_TR.UTF-8");
        EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::Turkish);
    }
    // The inner overrides ended with their block. If LC_MESSAGES or LC_ALL had not been put back
    // to unset, the result below would be Japanese or Turkish instead of Unknown.
    EnvVar none("LANG", nullptr);
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::Unknown);
}

TEST(SystemInfo, MachineDefaultsAreSensible) {
    // Removes overrides an earlier test in the same process may have left, so that the defaults
    // are what gets measured.
    engine::StaticReset::RunAll();
    // The processor count, memory and model depend on the machine, so only loose bounds are
    // possible. The two graphics values have a fixed default of 0.
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 16);  // MB
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_EQ(SystemInfo::graphicsDeviceVendorID(), 0);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
}

TEST(SystemServices, EveryValueIsReplaceableAndTheStaticResetRestoresTheDefaults) {
    engine::StaticReset::RunAll();
    // These defaults differ between machines, so they are captured now and compared after the
    // reset; the others are checked against constants.
    const int cpus = SystemInfo::processorCount();
    const int memory = SystemInfo::systemMemorySize();
    const std::string model = SystemInfo::deviceModel();
    const auto reach = SystemInfo::internetReachability();
    const std::string content = engine::Application::contentPath();

    SystemInfo::SetGraphicsDeviceVendorID(0x8086);
    // Adding to the real count makes the override differ from the default on any machine, so a
    // setter that did nothing would be noticed.
    SystemInfo::SetProcessorCount(cpus + 7);
    SystemInfo::SetSystemMemorySize(3072);
    SystemInfo::SetGraphicsMemorySize(1024);
    SystemInfo::SetDeviceModel("TestPhone 9");
    SystemInfo::SetSystemLanguage(SystemLanguage::Thai);
    SystemInfo::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    engine::Screen::SetSize(1080, 2340);
    engine::Screen::SetDpi(420.0f);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetVersion("2.3.4");
    engine::Application::SetIdentifier("org.example.test");
    engine::Application::SetIsEditor(true);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetContentPath("/tmp/content-x");
    engine::Application::SetPersistentDataPath("/tmp/save-x");
    // Quit must just raise a flag that can be queried: the test goes on running after it.
    engine::Application::Quit();

    // Everything is read back after all the setters have run, so a setter that overwrote another's
    // value would show up too.
    EXPECT_EQ(SystemInfo::graphicsDeviceVendorID(), 0x8086);
    EXPECT_EQ(SystemInfo::processorCount(), cpus + 7);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3072);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1024);
    EXPECT_EQ(SystemInfo::deviceModel(), "TestPhone 9");
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::Thai);
    EXPECT_EQ(SystemInfo::internetReachability(),
              engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 2340);
    EXPECT_FLOAT_EQ(engine::Screen::dpi(), 420.0f);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::Application::version(), "2.3.4");
    EXPECT_EQ(engine::Application::identifier(), "org.example.test");
    EXPECT_TRUE(engine::Application::isEditor());
    EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(engine::Application::contentPath(), "/tmp/content-x");
    EXPECT_EQ(engine::Application::persistentDataPath(), "/tmp/save-x");
    EXPECT_TRUE(engine::Application::quitRequested());

    // One call has to restore values held by three classes: SystemInfo, Screen and Application.
    engine::StaticReset::RunAll();

    EXPECT_EQ(SystemInfo::graphicsDeviceVendorID(), 0);
    EXPECT_EQ(SystemInfo::processorCount(), cpus);
    EXPECT_EQ(SystemInfo::systemMemorySize(), memory);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
    EXPECT_EQ(SystemInfo::deviceModel(), model);
    EXPECT_EQ(SystemInfo::internetReachability(), reach);
    // Without a real display the screen falls back to fixed defaults: 1280 by 720 at 96 dpi.
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_FLOAT_EQ(engine::Screen::dpi(), 96.0f);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    EXPECT_EQ(engine::Application::version(), "1.0.0");
    EXPECT_FALSE(engine::Application::isEditor());
    EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::LinuxDesktop);
    EXPECT_EQ(engine::Application::contentPath(), content);
    // The quit request is state like the rest; left set, it would carry over into later tests.
    EXPECT_FALSE(engine::Application::quitRequested());
}
