/*
 * Checks the calls the engine makes into Java, with a FakeJava plugged in as the other side. A
 * test scripts answers, fields and failures on the fake, makes calls through the static Java
 * functions and then reads the fake's record of calls and objects. Values cross as a JavaValue
 * with an exact type, and a problem on the way comes back as a JavaError. Callbacks go the
 * opposite way, through a proxy and possibly on another thread, and reach game state through
 * MainThreadQueue. Resetting the statics removes the plugged side, so it has to be plugged in
 * after a reset.
 */
#include "engine/java/Java.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "engine/base/StaticReset.h"
#include "engine/core/MainThreadQueue.h"
#include "testing/engine/FakeJava.h"

using engine::FakeJava;
using engine::Java;
using engine::JavaError;
using engine::JavaObject;
using engine::JavaType;
using engine::JavaValue;

namespace {
constexpr const char* kInvoker = "com.example.services.Invoker";
constexpr const char* kPlayer = "com.example.engine.PlayerActivity";

// Gives each test its own fake. The fixture and Java share it, so what a test scripts or reads
// through fake_ belongs to the same object that the Java functions call.
class JavaSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before Plug, because it unplugs whatever is there.
        engine::StaticReset::RunAll();
        engine::MainThreadQueue::Clear();
        fake_ = std::make_shared<FakeJava>();
        Java::Plug(fake_);
    }
    void TearDown() override {
        engine::StaticReset::RunAll();
        // A task left in the queue may refer to locals of the test that posted it, so the queue is
        // emptied before the next test runs.
        engine::MainThreadQueue::Clear();
    }
    std::shared_ptr<FakeJava> fake_;
};

// The density measurement as the game makes it: activity -> window manager -> display -> metrics.
float MeasureDpi(float platformDpi) {
    // A JavaError from any step abandons the chain, and the caller gets platformDpi unchanged.
    // Other kinds of exception pass through.
    try {
        const JavaObject activity = Java::GetStaticField<JavaObject>(kPlayer, "currentActivity");
        const JavaObject metrics = Java::NewObject("android.util.DisplayMetrics");
        const JavaObject windowManager = Java::CallMethod<JavaObject>(activity, "getWindowManager");
        const JavaObject display = Java::CallMethod<JavaObject>(windowManager, "getDefaultDisplay");
        // The call returns nothing; the Java side writes the results into the metrics object it is
        // handed.
        Java::CallMethod(display, "getMetrics", metrics);
        // The horizontal and vertical densities are averaged: 400 and 440 give 420.
        return (Java::GetField<float>(metrics, "xdpi") + Java::GetField<float>(metrics, "ydpi")) / 2.0f;
    } catch (const JavaError&) {
        return platformDpi;
    }
}
}  // namespace

TEST(JavaSeamUnplugged, EveryCallRaisesACatchableEngineError) {
    // This test does not use the fixture, so nothing plugs a fake in, and the reset removes one
    // that may be left over.
    engine::StaticReset::RunAll();
    ASSERT_FALSE(Java::IsPlugged());
    // The handle in JavaObject(1) belongs to no real object. With nothing plugged in the call must
    // fail before that matters.
    const std::function<void()> calls[] = {
        [] { Java::CallStatic(kInvoker, "showBanner"); },
        [] { Java::CallStatic<bool>(kInvoker, "isRewardedAdReady"); },
        [] { Java::GetStaticField<JavaObject>(kPlayer, "currentActivity"); },
        [] { Java::SetStaticField(kPlayer, "x", 1); },
        [] { Java::NewObject("java.util.HashMap"); },
        [] { Java::CallMethod<JavaObject>(JavaObject(1), "getWindowManager"); },
        [] {
            Java::GetMethod(JavaObject(1), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        },
        [] { Java::GetField<float>(JavaObject(1), "xdpi"); },
        [] {
            Java::CreateProxy("com.example.IAppProxy",
                              [](const std::string&, const engine::JavaArgs&) { return JavaValue(); });
        },
    };
    for (const auto& call : calls) {
        EXPECT_THROW(call(), JavaError);
        // The second run catches the base class, which shows that code handling only engine::Error
        // also catches this failure and gets a readable reason.
        try {
            call();
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find("not available"), std::string::npos);
        }
    }
    // Release is the exception and does not throw while nothing is plugged in, so clean-up code
    // can still run after the Java side has gone.
    EXPECT_NO_THROW(Java::Release(JavaObject(3)));
    EXPECT_FLOAT_EQ(MeasureDpi(96.0f), 96.0f);
}

TEST_F(JavaSeamTest, StaticCallsAreRecordedWithTypedArgumentsAndAnswerTypedResults) {
    fake_->ScriptStatic(kInvoker, "isRewardedAdReady", true);
    // An answer can also be a function of the arguments: this one returns their number, so the
    // call with 1, 2, 3 gives 3.
    fake_->ScriptStatic(kInvoker, "count", [](const engine::JavaArgs& args) {
        return JavaValue(static_cast<std::int32_t>(args.size()));
    });
    const JavaObject activity = fake_->AddObject(kPlayer);

    EXPECT_TRUE(Java::CallStatic<bool>(kInvoker, "isRewardedAdReady"));
    EXPECT_FALSE(Java::CallStatic<bool>(kInvoker, "isBannerVisible"));  // unscripted: zero value
    EXPECT_EQ(Java::CallStatic<std::int32_t>(kInvoker, "count", 1, 2, 3), 3);
    // These four calls differ in their last argument, whose C++ type decides the Java type: a
    // literal becomes a String, 7 an Int, 1.5f a Float and 2.25 a Double.
    Java::CallStatic(kInvoker, "logEvent", "ev", "param", "value");
    Java::CallStatic(kInvoker, "logEvent", "ev", "param", 7);
    Java::CallStatic(kInvoker, "logEvent", "ev", "param", 1.5f);
    Java::CallStatic(kInvoker, "logEvent", "ev", "param", 2.25);
    Java::CallStatic(kInvoker, "logMissionBegin", JavaValue::NullString());
    Java::CallStatic(kInvoker, "debugAds", activity);
    // The value 1 << 40 does not fit into 32 bits, so it shows that a 64-bit integer crosses as a
    // Long without being cut.
    Java::CallStatic(kInvoker, "stamp", std::int64_t{1} << 40, false);

    const auto events = fake_->CallsNamed("logEvent");
    ASSERT_EQ(events.size(), 4u);
    const JavaType lastType[] = {JavaType::String, JavaType::Int, JavaType::Float, JavaType::Double};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].kind, FakeJava::CallKind::CallStatic);
        EXPECT_EQ(events[i].className, kInvoker);
        // A call without a template argument is recorded as expecting Void.
        EXPECT_EQ(events[i].result, JavaType::Void);
        ASSERT_EQ(events[i].args.size(), 3u);
        EXPECT_EQ(events[i].args[0], JavaValue("ev"));
        EXPECT_EQ(events[i].args[2].type(), lastType[i]);
    }
    EXPECT_EQ(events[1].args[2].asInt(), 7);
    EXPECT_FLOAT_EQ(events[2].args[2].asFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(events[3].args[2].asDouble(), 2.25);

    // Reading through at() makes the test fail with an exception, not undefined behaviour, if the
    // call was not recorded.
    const auto mission = fake_->CallsNamed("logMissionBegin").at(0).args.at(0);
    EXPECT_EQ(mission.type(), JavaType::String);
    EXPECT_TRUE(mission.isNull());
    EXPECT_NE(mission, JavaValue(""));  // a null String is not the empty one

    EXPECT_EQ(fake_->CallsNamed("debugAds").at(0).args, (engine::JavaArgs{JavaValue(activity)}));
    EXPECT_EQ(fake_->CallsNamed("stamp").at(0).args,
              (engine::JavaArgs{JavaValue(std::int64_t{1} << 40), JavaValue(false)}));
    EXPECT_EQ(fake_->CallsNamed("isRewardedAdReady").at(0).result, JavaType::Boolean);
}

TEST_F(JavaSeamTest, FailuresAndMismatchedTypesRaiseJavaError) {
    // The answer is an Int while the call asks for a boolean; 1 is not converted to true.
    fake_->ScriptStatic(kInvoker, "isReady", std::int32_t{1});
    fake_->ScriptFailure(kInvoker, "initServices", "java.lang.IllegalStateException: not ready");
    // The name <init> is what the JVM calls a constructor, so this failure hits NewObject.
    fake_->ScriptFailure("android.util.DisplayMetrics", "<init>", "java.lang.NoClassDefFoundError");
    fake_->SetStaticField("android.os.Build", "DEVICE", "pixel9");

    EXPECT_THROW(Java::CallStatic<bool>(kInvoker, "isReady"), JavaError);  // declared boolean, answers int
    EXPECT_THROW(Java::CallStatic(kInvoker, "initServices"), JavaError);
    EXPECT_THROW(Java::NewObject("android.util.DisplayMetrics"), JavaError);
    // A field that was not set raises an error, unlike an unscripted static method, which answers
    // with a zero value.
    EXPECT_THROW(Java::GetStaticField<std::string>("android.os.Build", "MODEL"), JavaError);
    EXPECT_THROW(Java::GetStaticField<std::int32_t>("android.os.Build", "DEVICE"), JavaError);
    EXPECT_EQ(Java::GetStaticField<std::string>("android.os.Build", "DEVICE"), "pixel9");
    EXPECT_THROW(Java::CallMethod(JavaObject(), "toString"), JavaError);     // null object
    EXPECT_THROW(Java::CallMethod(JavaObject(999), "toString"), JavaError);  // never handed out
    // Failed calls are recorded too.
    EXPECT_EQ(fake_->CallsNamed("initServices").size(), 1u);
    EXPECT_EQ(fake_->CallsNamed("<init>").size(), 1u);
}

TEST_F(JavaSeamTest, MapBuiltThroughAMethodHandleKeepsEntriesAndReleasesWrappers) {
    // MapTexts has to return the pairs in this order, with "a" last, although a real
    // java.util.HashMap promises no order. The empty value checks that such an entry is kept.
    const std::vector<std::pair<std::string, std::string>> params = {
        {"level", "3"}, {"mode", "tower"}, {"a", ""}};

    const JavaObject map = Java::NewObject("java.util.HashMap");
    // The signature takes two objects and returns one. The handle is looked up once, before the
    // loop, and used again for each entry.
    const auto put = Java::GetMethod(map, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    std::vector<JavaObject> wrappers;
    for (const auto& [k, v] : params) {
        // The parameters of put are objects, so key and value are first wrapped in Java strings,
        // which the caller then has to release.
        const JavaObject key = Java::NewObject("java.lang.String", k);
        const JavaObject value = Java::NewObject("java.lang.String", v);
        const JavaValue previous = Java::CallMethod(map, put, key, value);
        // A put returns the value it replaced. The three keys are all different, so each call
        // gives the null object.
        EXPECT_EQ(previous, JavaValue(JavaObject()));
        // Releasing gives up the caller's handle and not the map's entry: MapTexts below still
        // finds the texts.
        Java::Release(key);
        Java::Release(value);
        // The released handles are kept so that the checks after the loop can try to use them.
        wrappers.insert(wrappers.end(), {key, value});
    }
    Java::CallStatic(kInvoker, "logEvent", "battle_end", map);

    EXPECT_EQ(fake_->MapTexts(map), params);
    EXPECT_EQ(fake_->LiveObjectCount(), 1u);  // only the map: every wrapper was released
    for (const JavaObject w : wrappers) {
        EXPECT_TRUE(fake_->IsReleased(w));
        EXPECT_THROW(Java::CallMethod(w, "length"), JavaError);  // use after release
    }
    EXPECT_THROW(Java::Release(wrappers[0]), JavaError);  // released twice
    EXPECT_EQ(fake_->ClassOf(map), "java.util.HashMap");
    // Each pass adds a key and a value, so index 2 is the key of the second pair. The fake still
    // knows its text after the release.
    EXPECT_EQ(fake_->StringOf(wrappers[2]), "mode");
    EXPECT_EQ(fake_->CallsNamed("logEvent").at(0).args.at(1), JavaValue(map));
    const auto lookups = fake_->CallsNamed("put");
    ASSERT_EQ(lookups.size(), 4u);  // one lookup, three calls through the handle
    EXPECT_EQ(lookups[0].kind, FakeJava::CallKind::GetMethod);
    EXPECT_EQ(lookups[1].signature, "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    // These calls name no result type; Object comes from the end of the handle's signature.
    EXPECT_EQ(lookups[1].result, JavaType::Object);
}

TEST_F(JavaSeamTest, DensityChainReadsMetricsFilledByTheJavaSide) {
    const JavaObject activity = fake_->AddObject(kPlayer);
    const JavaObject windowManager = fake_->AddObject("android.view.WindowManager");
    const JavaObject display = fake_->AddObject("android.view.Display");
    // MeasureDpi starts from this field. Each later answer is scripted for the class of the object
    // returned one step before, so the whole chain has to be followed to reach the metrics.
    fake_->SetStaticField(kPlayer, "currentActivity", activity);
    fake_->ScriptMethod(kPlayer, "getWindowManager", windowManager);
    fake_->ScriptMethod("android.view.WindowManager", "getDefaultDisplay", display);
    // Plays the Java side of getMetrics: it takes the object MeasureDpi has just created from the
    // arguments and fills in its two fields.
    fake_->ScriptMethod("android.view.Display", "getMetrics", [&](JavaObject, const engine::JavaArgs& args) {
        const JavaObject metrics = args.at(0).asObject();
        fake_->SetObjectField(metrics, "xdpi", 400.0f);
        fake_->SetObjectField(metrics, "ydpi", 440.0f);
        return JavaValue();
    });

    EXPECT_FLOAT_EQ(MeasureDpi(96.0f), 420.0f);
    const auto metrics = fake_->ObjectsOf("android.util.DisplayMetrics");
    // MeasureDpi made one metrics object, and it did so without constructor arguments.
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_TRUE(fake_->ConstructorArgs(metrics[0]).empty());

    // Any link failing falls back to the platform density.
    fake_->ScriptFailure("android.view.WindowManager", "getDefaultDisplay", "java.lang.SecurityException");
    EXPECT_FLOAT_EQ(MeasureDpi(96.0f), 96.0f);
    // Reading the field still succeeds but gives a null object, and calling getWindowManager on
    // that raises the error. The other fallback value of 160 shows that the argument is what comes
    // back.
    fake_->SetStaticField(kPlayer, "currentActivity", JavaObject());
    EXPECT_FLOAT_EQ(MeasureDpi(160.0f), 160.0f);
}

TEST_F(JavaSeamTest, ProxyCallbackFromAnotherThreadReachesTheGameOnlyThroughTheMainThreadQueue) {
    // Holds copies of the callback's values, so nothing has to be read from the Java arguments
    // later. The thread is filled in when the queued task runs.
    struct Seen {
        std::string method, network;
        std::int32_t width = 0;
        double revenue = 0;
        std::thread::id thread;
    };
    std::vector<Seen> game;  // touched on the main thread only
    // Each callback overwrites this, so after the two calls it holds the thread of the second one,
    // which is compared with ran2.
    std::thread::id handlerThread;
    const JavaObject proxy = Java::CreateProxy("com.example.IAppProxy",
                                               [&](const std::string& method, const engine::JavaArgs& args) {
                                                   handlerThread = std::this_thread::get_id();
                                                   Seen s;
                                                   s.method = method;
                                                   s.network = args.at(0).asString();
                                                   // Both callbacks carry the network first, but their
                                                   // argument 2 differs: an Int width here and a Double
                                                   // revenue below. Typed reads do not convert, so the
                                                   // method name has to be checked before reading.
                                                   if (method == "triggerBannerLoaded")
                                                       s.width = args.at(2).asInt();
                                                   if (method == "triggerAdRevenue")
                                                       s.revenue = args.at(2).asDouble();
                                                   // The task copies s, since the handler's local is
                                                   // gone by the time the queue drains, and is mutable
                                                   // so that it can set the thread in its copy. The
                                                   // vector is captured by reference and must outlive
                                                   // the drain.
                                                   engine::MainThreadQueue::Post([&game, s]() mutable {
                                                       s.thread = std::this_thread::get_id();
                                                       game.push_back(s);
                                                   });
                                                   return JavaValue();
                                               });
    ASSERT_EQ(fake_->Proxies("com.example.IAppProxy"), std::vector<JavaObject>{proxy});

    const auto ran1 = fake_->CallProxyFromThread(
        proxy, "triggerBannerLoaded", {JavaValue("net"), JavaValue("top"), JavaValue(320), JavaValue(50)});
    const auto ran2 = fake_->CallProxyFromThread(proxy, "triggerAdRevenue",
                                                 {JavaValue("net2"), JavaValue("p"), JavaValue(0.25)});
    EXPECT_NE(ran1, std::this_thread::get_id());
    EXPECT_EQ(handlerThread, ran2);
    EXPECT_TRUE(game.empty());  // nothing reaches the game before the main thread drains

    // Drain runs the tasks on the calling thread in the order they were posted, so the banner
    // comes first and the revenue second.
    engine::MainThreadQueue::Drain();
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].method, "triggerBannerLoaded");
    EXPECT_EQ(game[0].network, "net");
    EXPECT_EQ(game[0].width, 320);
    EXPECT_EQ(game[1].method, "triggerAdRevenue");
    EXPECT_DOUBLE_EQ(game[1].revenue, 0.25);
    for (const auto& s : game) EXPECT_EQ(s.thread, std::this_thread::get_id());
}

TEST_F(JavaSeamTest, HandlerExceptionsOnTheJavaThreadReachTheCaller) {
    const JavaObject proxy = Java::CreateProxy("com.example.IAppProxy",
                                               [](const std::string&, const engine::JavaArgs&) -> JavaValue {
                                                   // An exception that leaves a thread's function would
                                                   // end the program, so the fake has to carry it over
                                                   // to the calling thread. It arrives there with its
                                                   // own type and is not turned into a JavaError.
                                                   throw engine::InvalidOperationError("handler failed");
                                               });
    EXPECT_THROW(fake_->CallProxyFromThread(proxy, "triggerNetworkInitialized", {}),
                 engine::InvalidOperationError);
    EXPECT_THROW(fake_->CallProxy(fake_->AddObject("plain.Object"), "x", {}), JavaError);  // not a proxy
}

TEST_F(JavaSeamTest, StaticResetUnplugsTheJavaSide) {
    // The fake was plugged in by SetUp; checking it first shows that the reset is what removes it.
    ASSERT_TRUE(Java::IsPlugged());
    engine::StaticReset::RunAll();
    EXPECT_FALSE(Java::IsPlugged());
    EXPECT_THROW(Java::CallStatic(kInvoker, "showBanner"), JavaError);
}

TEST(JavaValues, TypedReadsAndSignatures) {
    EXPECT_EQ(JavaValue(true).asBool(), true);
    EXPECT_THROW(JavaValue(true).asInt(), JavaError);
    // Reads need the exact type: even the lossless steps from Int to Long and from Float to Double
    // raise an error.
    EXPECT_THROW(JavaValue(1).asLong(), JavaError);
    EXPECT_THROW(JavaValue(1.0f).asDouble(), JavaError);
    EXPECT_THROW(JavaValue().asObject(), JavaError);
    // A null String reads as an empty one, so callers that must tell the two apart have to ask
    // isNull().
    EXPECT_EQ(JavaValue::NullString().asString(), "");
    EXPECT_TRUE(JavaValue(JavaObject()).isNull());
    // Zero is a value, not a null.
    EXPECT_FALSE(JavaValue(0).isNull());
    EXPECT_EQ(JavaValue::NullString().ToString(), "String null");
    EXPECT_EQ(JavaValue(JavaObject(4)).ToString(), "Object #4");

    // The result type is what follows the closing bracket, so the parameters in front of it must
    // not affect the answer. An array such as [B counts as an Object.
    const struct {
        const char* signature;
        JavaType type;
    } cases[] = {
        {"()V", JavaType::Void},
        {"(II)Z", JavaType::Boolean},
        {"()I", JavaType::Int},
        {"(Ljava/lang/String;)J", JavaType::Long},
        {"()F", JavaType::Float},
        {"()D", JavaType::Double},
        {"()Ljava/lang/String;", JavaType::String},
        {"(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", JavaType::Object},
        {"()[B", JavaType::Object},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::JavaReturnTypeOfSignature(c.signature), c.type) << c.signature;
    // In order these have: no text at all, no brackets, no result type, an unclosed parameter
    // list, an unknown type letter, and a class name without its closing semicolon.
    for (const char* bad : {"", "V", "()", "(I", "()Q", "()Ljava/lang/Object"})
        EXPECT_THROW(engine::JavaReturnTypeOfSignature(bad), JavaError) << bad;
}
