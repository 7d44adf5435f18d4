/*
 * Specifies the global event bus: callbacks are registered under a text name, and Send runs those
 * of that name in registration order. One static table holds a list per name, and the first
 * registration fixes the list's argument types, so using the name with other types fails. A table
 * of failure cases fixes the order in which each operation checks its input. Other tests cover
 * callback equality, changes made to a list while it is being sent, and the returning form, whose
 * result comes from the last callback. The bus fixture resets the static table around each test,
 * so names can be reused freely.
 */
#include "core/events/bz_GlobalEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/EventData.h"
#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// The table is static and outlives a test. Resetting before as well as after also protects against
// registrations left by tests that do not use this fixture.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override { engine::StaticReset::RunAll(); }
    void TearDown() override { engine::StaticReset::RunAll(); }
};

// Appends "<id>" (or "<id>:<args>") to a shared log each time one of its methods runs.
struct Listener {
    // Borrowed, not owned. Several listeners share one vector, so the order of calls across them
    // can be compared.
    std::vector<std::string>* log;
    std::string id;
    void OnEvent() { log->push_back(id); }
    void OnFlag(bool b) { log->push_back(id + ":" + (b ? "1" : "0")); }
    void OnFlags(bool a, bool b) { log->push_back(id + ":" + (a ? "1" : "0") + (b ? "1" : "0")); }
    void OnCount(int32_t n) { log->push_back(id + ":" + std::to_string(n)); }
};

// Used through a raw pointer and through a shared_ptr, to show that both count as null arguments
// when empty.
struct Record {
    int32_t value = 0;
};

// Has the same underlying type as int32_t, so a clash between the two shows that the signature
// follows the declared type, not its representation.
enum class Slot : int32_t { A = 0, B = 1 };

// ---- Failures, in the order each operation checks them ----

enum class Fails { Nothing, NullArgument, TypeMismatch, Unregister, Send };

// act must end in the failure named by expected. For a type mismatch detail stays empty, since
// only the exception type is checked.
struct FailureCase {
    const char* label;
    std::function<void()> setup;  // registrations made before the act; may be empty
    std::function<void()> act;
    Fails expected;
    std::string detail;  // the parameter name, or the whole message
};

void Noop() {}
void NoopFlag(bool) {}
void NoopFlags(bool, bool) {}
void NoopCount(int32_t) {}

// Non-empty callbacks, one per signature, for cases where the callback itself must not be the
// reason for the failure.
const bz_GlobalCallback<> kNoop(&Noop);
const bz_GlobalCallback<bool> kNoopFlag(&NoopFlag);
const bz_GlobalCallback<bool, bool> kNoopFlags(&NoopFlags);
const bz_GlobalCallback<int32_t> kNoopCount(&NoopCount);

// Builds the table of failure cases. Registrations and calls are wrapped in lambdas because the
// table is built when the suite is instantiated, while the bus is reset before each test. Many
// cases break two rules at once to show which is checked first: sending "BATTLE_AddRadioInfo" with
// two null texts must name arg1, not arg2, and an empty name wins over both.
std::vector<FailureCase> FailureCases() {
    using E0 = bz_GlobalEvent<>;
    using E1 = bz_GlobalEvent<bool>;
    using E2 = bz_GlobalEvent<bool, bool>;
    using Texts = bz_GlobalEvent<const char*, const char*>;
    using Triple = bz_GlobalEvent<bool, const char*, Record*>;
    // Creates a list for two flags, so a call with other argument types on "Flags" meets an
    // existing signature.
    const auto flagsRegistered = [] { E2::Register("Flags", kNoopFlags); };
    const auto plainRegistered = [] { E0::Register("Plain", kNoop); };
    // Static because a case uses its address after this function has returned.
    static Record record;
    return {
        // Register: name, then callback, then the list's signature.
        {"RegisterNullNameBeforeNullCallback",
         {},
         [] { E1::Register(nullptr, {}); },
         Fails::NullArgument,
         "name"},
        {"RegisterEmptyName", {}, [] { E0::Register("", kNoop); }, Fails::NullArgument, "name"},
        {"RegisterNullCallback", {}, [] { E1::Register("X", {}); }, Fails::NullArgument, "callback"},
        {"RegisterNullCallbackBeforeSignature", flagsRegistered, [] { E1::Register("Flags", {}); },
         Fails::NullArgument, "callback"},
        {"RegisterOtherSignature", flagsRegistered,
         [] { bz_GlobalEvent<int32_t, bool>::Register("Flags", [](int32_t, bool) {}); }, Fails::TypeMismatch,
         ""},
        {"RegisterEnumIsNotItsNumber", [] { bz_GlobalEvent<int32_t>::Register("Slot", kNoopCount); },
         [] { bz_GlobalEvent<Slot>::Register("Slot", [](Slot) {}); }, Fails::TypeMismatch, ""},
        {"RegisterReturningFormIsAnotherSignature", plainRegistered,
         [] { bz_GlobalEventReturn<int32_t>::Register("Plain", [] { return 1; }); }, Fails::TypeMismatch, ""},

        // Unregister without arguments: lookup first (null name fails there), silent when no list.
        {"PlainUnregisterNullName", {}, [] { E0::Unregister(nullptr, kNoop); }, Fails::NullArgument, "name"},
        {"PlainUnregisterEmptyNameIsSilent", {}, [] { E0::Unregister("", {}); }, Fails::Nothing, ""},
        {"PlainUnregisterUnknownNameIgnoresNullCallback",
         {},
         [] { E0::Unregister("Never", {}); },
         Fails::Nothing,
         ""},
        {"PlainUnregisterNullCallback", plainRegistered, [] { E0::Unregister("Plain", {}); },
         Fails::NullArgument, "callback"},
        {"PlainUnregisterOtherSignature", flagsRegistered, [] { E0::Unregister("Flags", kNoop); },
         Fails::TypeMismatch, ""},

        // Typed Unregister: name, callback, then the missing list, then the signature.
        {"TypedUnregisterNullName", {}, [] { E1::Unregister(nullptr, {}); }, Fails::NullArgument, "name"},
        {"TypedUnregisterEmptyName", {}, [] { E1::Unregister("", kNoopFlag); }, Fails::NullArgument, "name"},
        {"TypedUnregisterNullCallbackBeforeMissingList",
         {},
         [] { E1::Unregister("Never", {}); },
         Fails::NullArgument,
         "callback"},
        {"TypedUnregisterNeverRegistered",
         {},
         [] { E1::Unregister("MAIN_PlayerLevelUPSuccess", kNoopFlag); },
         Fails::Unregister,
         "Attempting to Unregister the event MAIN_PlayerLevelUPSuccess but bz_GlobalEvent has not registered "
         "this event."},
        {"TypedUnregisterOtherSignature", flagsRegistered, [] { E1::Unregister("Flags", kNoopFlag); },
         Fails::TypeMismatch, ""},
        {"ReturningUnregisterNeverRegistered",
         {},
         [] { bz_GlobalEventReturn<bool>::Unregister("Never", [] { return true; }); },
         Fails::Unregister,
         "Attempting to Unregister the event Never but bz_GlobalEvent has not registered this event."},

        // Send: name, then null arguments in order (before any lookup), then the signature, then the mode.
        {"SendNullName", {}, [] { E0::Send(nullptr); }, Fails::NullArgument, "name"},
        {"SendEmptyNameBeforeNullArgument",
         {},
         [] { Texts::Send("", nullptr, nullptr); },
         Fails::NullArgument,
         "name"},
        {"SendNullFirstText",
         {},
         [] { Texts::Send("BATTLE_AddRadioInfo", nullptr, nullptr); },
         Fails::NullArgument,
         "arg1"},
        {"SendNullSecondText",
         {},
         [] { Texts::Send("BATTLE_AddRadioInfo", "Alpha", nullptr); },
         Fails::NullArgument,
         "arg2"},
        {"SendNullTextBeforeNullRecord",
         {},
         [] { Triple::Send("Kill", true, nullptr, nullptr); },
         Fails::NullArgument,
         "arg2"},
        {"SendNullRecord",
         {},
         [] { Triple::Send("Kill", true, "Bravo", nullptr); },
         Fails::NullArgument,
         "arg3"},
        {"SendNullSharedRecord",
         {},
         [] { bz_GlobalEvent<std::shared_ptr<Record>>::Send("Shared", nullptr); },
         Fails::NullArgument,
         "arg1"},
        {"SendNullArgumentBeforeSignature", flagsRegistered, [] { Texts::Send("Flags", "a", nullptr); },
         Fails::NullArgument, "arg2"},
        {"SendOtherSignature", flagsRegistered, [] { E1::Send("Flags", true); }, Fails::TypeMismatch, ""},
        {"SendOtherSignatureEvenRequiringListener", flagsRegistered,
         [] { E0::Send("Flags", bz_GlobalEventMode::REQUIRE_LISTENER); }, Fails::TypeMismatch, ""},
        {"SendUnknownNameIsIgnored",
         {},
         [] { Triple::Send("MAIN_UpdatePlayModeOrder", true, "a", &record); },
         Fails::Nothing,
         ""},
        {"SendUnknownNameRequiringListener",
         {},
         [] { E2::Send("MAIN_UpdateGold", true, false, bz_GlobalEventMode::REQUIRE_LISTENER); },
         Fails::Send,
         "Attempting to Send the event MAIN_UpdateGold but bz_GlobalEvent has not registered this event."},
        {"SendEmptyListRequiringListenerIsFine",
         [] {
             // Leaves a known name with an empty list. REQUIRE_LISTENER asks for a registered
             // name, not for a callback in it, so the send succeeds.
             E0::Register("Plain", kNoop);
             E0::Unregister("Plain", kNoop);
         },
         [] { E0::Send("Plain", bz_GlobalEventMode::REQUIRE_LISTENER); }, Fails::Nothing, ""},
        {"ReturningSendNullArgument",
         {},
         [] { bz_GlobalEventReturn<const char*, int32_t>::Send("Ret", nullptr); },
         Fails::NullArgument,
         "arg1"},
    };
}

class BusFailureTest : public BusTest, public ::testing::WithParamInterface<FailureCase> {};

// Runs the setup, then checks the act against the expected kind of failure. Where the parameter
// name or message matters it uses try and catch, so that the exception can be inspected; an
// exception of another type is not caught and fails the test.
TEST_P(BusFailureTest, RaisesExactlyTheListedFailure) {
    const FailureCase& c = GetParam();
    // Many cases have no setup, and calling an empty std::function would throw.
    if (c.setup) c.setup();
    switch (c.expected) {
        case Fails::Nothing:
            EXPECT_NO_THROW(c.act());
            break;
        case Fails::NullArgument:
            try {
                c.act();
                // Reached only if act returned normally; without it a missing failure would pass
                // unnoticed.
                ADD_FAILURE() << "no failure";
            } catch (const engine::ArgumentNullError& e) {
                // The parameter name reveals which check fired first, which is the point of the
                // cases that break two rules.
                EXPECT_EQ(e.paramName(), c.detail);
            }
            break;
        case Fails::TypeMismatch:
            EXPECT_THROW(c.act(), bz_GlobalEventInternal::TypeMismatchException);
            break;
        case Fails::Unregister:
            try {
                c.act();
                ADD_FAILURE() << "no failure";
            } catch (const bz_GlobalEventInternal::UnregisterException& e) {
                // Compares the whole message, including the event name inserted into it.
                EXPECT_EQ(std::string(e.what()), c.detail);
            }
            break;
        case Fails::Send:
            try {
                c.act();
                ADD_FAILURE() << "no failure";
            } catch (const bz_GlobalEventInternal::SendException& e) {
                EXPECT_EQ(std::string(e.what()), c.detail);
            }
            break;
    }
}

// The labels become test names, so they must be unique and hold only characters that gtest accepts
// there.
INSTANTIATE_TEST_SUITE_P(InOrderOfChecks, BusFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BusTest, FailuresDeriveFromTheEngineErrors) {
    // The Show functions return the exception object instead of throwing it.
    const auto unregister = bz_GlobalEventInternal::ShowUnregisterException("A");
    const auto send = bz_GlobalEventInternal::ShowSendException("B");
    // Binding to the base reference already proves the inheritance when the test is compiled.
    const engine::Error& u = unregister;
    const engine::Error& s = send;
    EXPECT_STREQ(u.what(),
                 "Attempting to Unregister the event A but bz_GlobalEvent has not registered this event.");
    EXPECT_STREQ(s.what(),
                 "Attempting to Send the event B but bz_GlobalEvent has not registered this event.");
    bz_GlobalEvent<bool>::Register("T", kNoopFlag);
    // A signature mismatch can be caught as an ArgumentError too.
    EXPECT_THROW(bz_GlobalEvent<int32_t>::Send("T", 1), engine::ArgumentError);
}

TEST_F(BusTest, MismatchedRegistrationLeavesTheListAsItWas) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    bz_GlobalEvent<bool, bool>::Register(EventData::MAIN_UpdateGold, engine::Bind(&a, &Listener::OnFlags));
    using Other = bz_GlobalEvent<int32_t, bool>;
    EXPECT_THROW(Other::Register(EventData::MAIN_UpdateGold, [](int32_t, bool) {}),
                 bz_GlobalEventInternal::TypeMismatchException);
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, true, false);
    // "a:10" is true followed by false. The one entry shows that the refused registration neither
    // replaced the list nor added to it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:10"}));
}

// ---- Registration order, duplicates and identity ----

TEST_F(BusTest, SendCallsInRegistrationOrderWithTheSameArguments) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    // The list fixes the order, so the log must come out as a, b, c with the same 7 for each.
    for (Listener* l : {&a, &b, &c})
        bz_GlobalEvent<int32_t>::Register("Count", engine::Bind(l, &Listener::OnCount));
    bz_GlobalEvent<int32_t>::Send("Count", 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

TEST_F(BusTest, DuplicateRegistrationRunsTwiceAndOneUnregisterLeavesOne) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    bz_GlobalEvent<>::Register("E", engine::Bind(&a, &Listener::OnEvent));
    bz_GlobalEvent<>::Register("E", engine::Bind(&a, &Listener::OnEvent));
    bz_GlobalEvent<>::Send("E");
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    // A newly bound callback equals the registered ones because object and method agree. One call
    // removes one entry, so one of the two still runs.
    bz_GlobalEvent<>::Unregister("E", engine::Bind(&a, &Listener::OnEvent));
    bz_GlobalEvent<>::Send("E");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BusTest, UnregisterRemovesOnlyTheFirstEqualCallback) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    using E = bz_GlobalEvent<bool>;
    E::Register("F", engine::Bind(&x, &Listener::OnFlag));
    E::Register("F", engine::Bind(&y, &Listener::OnFlag));
    E::Register("F", engine::Bind(&x, &Listener::OnFlag));
    // The list is x, y, x. Removing the first match leaves y, x; removing the last would leave x,
    // y, which the log would show.
    E::Unregister("F", engine::Bind(&x, &Listener::OnFlag));
    E::Send("F", true);
    EXPECT_EQ(log, (std::vector<std::string>{"y:1", "x:1"}));
}

TEST_F(BusTest, EqualityIsByReceiverAndMethod) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    using E = bz_GlobalEvent<bool>;
    E::Register("F", engine::Bind(&x, &Listener::OnFlag));
    E::Register("F", engine::Bind(&y, &Listener::OnFlag));
    // Another receiver with the same method, and the same receiver with another method, match nothing.
    E::Unregister("F", bz_GlobalCallback<bool>(engine::Bind(&y, &Listener::OnFlag)));
    // A lambda that was never registered matches nothing. The list exists, so this is silent,
    // unlike typed Unregister on an unknown name.
    E::Unregister("F", [](bool) {});
    // Same receiver as in "F" but under another name and signature; sending "F" must not run it.
    bz_GlobalEvent<>::Register("G", engine::Bind(&x, &Listener::OnEvent));
    E::Send("F", false);
    EXPECT_EQ(log, (std::vector<std::string>{"x:0"}));
    // A lambda unregisters only through a copy of itself.
    const bz_GlobalCallback<bool> lambda = [&log](bool) { log.push_back("lambda"); };
    E::Register("F", lambda);
    // The text is the same as that of the registered lambda, but it is a separate closure, so
    // nothing is removed and "lambda" still appears in the next send.
    E::Unregister("F", [&log](bool) { log.push_back("lambda"); });
    log.clear();
    E::Send("F", true);
    EXPECT_EQ(log, (std::vector<std::string>{"x:1", "lambda"}));
    // Passing the same callback object, whose copy was registered, does remove it.
    E::Unregister("F", lambda);
    log.clear();
    E::Send("F", true);
    EXPECT_EQ(log, (std::vector<std::string>{"x:1"}));
}

TEST_F(BusTest, AfterTheLastListenerLeavesSendAndUnregisterDoNothing) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    using E = bz_GlobalEvent<int32_t>;
    E::Register(EventData::MODE_PickupWeapon, engine::Bind(&a, &Listener::OnCount));
    E::Unregister(EventData::MODE_PickupWeapon, engine::Bind(&a, &Listener::OnCount));
    // The name stays known with an empty list, which is why the second Unregister below does not
    // throw. HasEvent looks at the name alone, so the form without arguments finds a list of
    // int32_t callbacks.
    EXPECT_TRUE(bz_GlobalEvent<>::HasEvent(EventData::MODE_PickupWeapon));
    EXPECT_NO_THROW(E::Send(EventData::MODE_PickupWeapon, 3));
    EXPECT_NO_THROW(E::Unregister(EventData::MODE_PickupWeapon, engine::Bind(&a, &Listener::OnCount)));
    EXPECT_TRUE(log.empty());
}

TEST_F(BusTest, NamesAreExactTextsWhateverTheirStorage) {
    int calls = 0;
    bz_GlobalEvent<>::Register("MODE_UpdateBuff", [&calls] { ++calls; });
    const std::string owned = "MODE_UpdateBuff";
    bz_GlobalEvent<>::Send(owned);
    // Differs from the registered name only in case and must reach nobody, so calls stays at 1.
    bz_GlobalEvent<>::Send(std::string("mode_updatebuff"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bz_GlobalEvent<>::HasEvent("mode_updatebuff"));
    EXPECT_THROW(bz_GlobalEvent<>::HasEvent(nullptr), engine::ArgumentNullError);
}

TEST_F(BusTest, AReusedNameBufferIsLookedUpByItsCurrentText) {
    std::vector<std::string> log;
    bz_GlobalEvent<>::Register("Alpha", [&log] { log.push_back("Alpha"); });
    bz_GlobalEvent<>::Register("Beta", [&log] { log.push_back("Beta"); });
    // One buffer holds different names in turn at the same address. A lookup that remembered the
    // address instead of the text would run the wrong list.
    char buffer[16] = "Alpha";
    bz_GlobalEvent<>::Send(buffer);
    std::strcpy(buffer, "Beta");
    bz_GlobalEvent<>::Send(buffer);
    // A shortened and then a lengthened "Alpha" must both miss, so neither a prefix match nor a
    // cut-off comparison will do.
    std::strcpy(buffer, "Alph");
    bz_GlobalEvent<>::Send(buffer);
    std::strcpy(buffer, "AlphaX");
    bz_GlobalEvent<>::Send(buffer);
    std::string owned = "Alpha";
    bz_GlobalEvent<>::Send(owned);
    // The string may keep its storage for the shorter text, which repeats the check for
    // std::string names.
    owned.assign("Beta");
    bz_GlobalEvent<>::Send(owned);
    EXPECT_EQ(log, (std::vector<std::string>{"Alpha", "Beta", "Alpha", "Beta"}));
}

// ---- Failures inside a send ----

TEST_F(BusTest, ACallbackFailureStopsTheSendAndReachesTheSender) {
    std::vector<std::string> log;
    using E = bz_GlobalEvent<>;
    E::Register("E", [&] { log.push_back("A"); });
    E::Register("E", [&] {
        log.push_back("B");
        // The exception leaves Send unchanged, with its own type and text, and ends the walk, so
        // "C" is never logged.
        throw std::logic_error("from B");
    });
    E::Register("E", [&] { log.push_back("C"); });
    try {
        E::Send("E");
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "from B");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

// One action performed on the bus while event "E" is being sent; fails tells whether that send
// must then throw.
struct ChangeCase {
    const char* label;
    // Runs inside the second of three callbacks of event "E" (with no arguments); gets the first listener.
    std::function<void(Listener&)> during;
    bool fails;
};

class BusChangeDuringSendTest : public BusTest, public ::testing::WithParamInterface<ChangeCase> {};

// Three callbacks log A, B and C, and the middle one performs the change. Altering the list being
// walked must make the send fail, while changes elsewhere or without effect must let it go on to
// C.
TEST_P(BusChangeDuringSendTest, OnlyAChangeToTheSentListFails) {
    std::vector<std::string> log;
    Listener first{&log, "A"}, last{&log, "C"};
    using E = bz_GlobalEvent<>;
    // Exists beforehand so that the cases named "Other" work on a list already in the table.
    E::Register("Other", [] {});
    E::Register("E", engine::Bind(&first, &Listener::OnEvent));
    // Copies the action into the callback, so the registered callback does not depend on the
    // parameter object.
    E::Register("E", [&log, &first, during = GetParam().during] {
        log.push_back("B");
        during(first);
        log.push_back("B returned");
    });
    E::Register("E", engine::Bind(&last, &Listener::OnEvent));
    if (GetParam().fails) {
        EXPECT_THROW(E::Send("E"), engine::InvalidOperationError);
        // "B returned" is logged, so the change itself succeeds. The failure comes after the
        // callback has returned and before C is called.
        EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B returned"}));
    } else {
        EXPECT_NO_THROW(E::Send("E"));
        // Only the last entry is compared because the nested send case logs more: A, B, then a
        // full inner run, then "B returned" and C.
        EXPECT_EQ(log.back(), "C");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BusChangeDuringSendTest,
    ::testing::Values(
        ChangeCase{"RegisterSameName", [](Listener&) { bz_GlobalEvent<>::Register("E", [] {}); }, true},
        ChangeCase{"UnregisterEarlierListener",
                   [](Listener& first) {
                       // Removes an entry the walk has already passed, which moves the later ones;
                       // it counts as a change although that callback was already called.
                       bz_GlobalEvent<>::Unregister("E", engine::Bind(&first, &Listener::OnEvent));
                   },
                   true},
        ChangeCase{"UnregisterWithoutEffect", [](Listener&) { bz_GlobalEvent<>::Unregister("E", [] {}); },
                   false},
        ChangeCase{"RegisterOtherName", [](Listener&) { bz_GlobalEvent<>::Register("Other", [] {}); }, false},
        ChangeCase{"RegisterNewName",
                   [](Listener&) {
                       // Adds many names so that the table is likely to grow during the walk. The
                       // list being sent must survive that.
                       for (int i = 0; i < 64; ++i)
                           bz_GlobalEvent<>::Register("New" + std::to_string(i), [] {});
                   },
                   false},
        ChangeCase{"UnregisterOtherName", [](Listener&) { bz_GlobalEvent<>::Unregister("Other", [] {}); },
                   false},
        ChangeCase{"SendSameNameAgainWithoutChange",
                   [](Listener&) {
                       // Limits the nesting to one level. The inner run reaches this code with
                       // depth at 1 and skips the send; setting it back to 0 makes the case
                       // repeatable.
                       static int depth = 0;
                       if (depth++ == 0) bz_GlobalEvent<>::Send("E");
                       depth = 0;
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BusTest, TheChangeMadeDuringASendStays) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    using E = bz_GlobalEvent<bool>;
    // The only listener removes itself, then (next send) nothing is called and nothing fails.
    E::Register("F", [&](bool) {
        log.push_back("self");
        // Takes "a" out of the list in mid-send, so the first send fails and "a" is never reached.
        E::Unregister("F", engine::Bind(&a, &Listener::OnFlag));
    });
    E::Register("F", engine::Bind(&a, &Listener::OnFlag));
    // "a" comes after the callback that removes it: the walk stops before reaching it.
    EXPECT_THROW(E::Send("F", true), engine::InvalidOperationError);
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    log.clear();
    // On the second send "a" is already gone. The Unregister inside finds nothing and changes
    // nothing, so the send completes.
    EXPECT_NO_THROW(E::Send("F", true));
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
}

TEST_F(BusTest, AChangeByTheLastCallbackStillFails) {
    using E = bz_GlobalEvent<>;
    // No callback follows this one, yet the change must still be noticed, so the check cannot
    // depend on moving on to another entry.
    E::Register("E", [] { E::Register("E", [] {}); });
    EXPECT_THROW(E::Send("E"), engine::InvalidOperationError);
    // The failed send does not undo the registration: the original callback and the added one are
    // both there.
    EXPECT_EQ(bz_GlobalEventInternal::Find("E")->Count(), 2u);
}

TEST_F(BusTest, ACallbackMayRemoveItselfAndItsListWithoutHarm) {
    // The callback's own storage is released while it runs; the bus keeps it alive until the send ends.
    using E = bz_GlobalEvent<>;
    // Long enough to need heap memory, so the captured copy depends on the callback's storage
    // staying valid.
    const std::string big(200, 'x');
    // Declared before it is assigned so that the lambda can refer to it. The bus holds a copy, and
    // self stays outside it as the equal callback to unregister with.
    bz_GlobalCallback<> self;
    self = [big, &self] {
        E::Unregister("E", self);
        // Refills the list after the removal, which makes it likely that freed storage is used
        // again while this callback is still running.
        for (int i = 0; i < 32; ++i) E::Register("E", [] {});
        // Reads a capture after the list has dropped its copy, which works only while something
        // still keeps the callback alive.
        EXPECT_EQ(big.size(), 200u);
    };
    E::Register("E", self);
    EXPECT_THROW(E::Send("E"), engine::InvalidOperationError);
}

// ---- Results of the returning forms ----

TEST_F(BusTest, ReturningSendGivesTheLastResultOrTheDefault) {
    using R = bz_GlobalEventReturn<int32_t, int32_t>;
    // Nothing is registered yet, so the result is the default value of int32_t.
    EXPECT_EQ(R::Send("Twice", 4), 0);
    R::Register("Twice", [](int32_t v) { return v * 2; });
    R::Register("Twice", [](int32_t v) { return v * 3; });
    // The callbacks give 8 and 12, and the later registration decides.
    EXPECT_EQ(R::Send("Twice", 4), 12);
    using S = bz_GlobalEventReturn<const char*, bool, std::string>;
    S::Register("Join", [](const char* s, bool b) { return std::string(s) + (b ? "!" : "?"); });
    EXPECT_EQ(S::Send("Join", "ok", true), "ok!");
    // The null check applies to the returning form as well, before any callback could build a
    // string from the pointer.
    EXPECT_THROW(S::Send("Join", nullptr, true), engine::ArgumentNullError);
}

// ---- Names ----

struct NameCase {
    const char* constant;
    const char* value;
};

// Turns one identifier into both members: the stringized name, and the EventData constant of that
// name.
#define EVENT_NAME(n)    \
    NameCase {           \
#n, EventData::n \
    }

// Compares each constant's text with its own spelling, so a mistyped value shows up. One constant
// is a deliberate exception in the loop below.
TEST(EventData, HoldsTheThirtyFiveNamesEachSpelledAsItsConstant) {
    const NameCase names[] = {
        EVENT_NAME(APP_MediaSource),
        EVENT_NAME(MAIN_UpdatePropUI),
        EVENT_NAME(MAIN_GetGold),
        EVENT_NAME(MAIN_UpdateGold),
        EVENT_NAME(MAIN_UpdateFunction),
        EVENT_NAME(MAIN_PlayerLevelUPSuccess),
        EVENT_NAME(MAIN_UpdatePlayerInfo),
        EVENT_NAME(MAIN_UpdatePlayModeOrder),
        EVENT_NAME(BATTLE_CostClip2DEffect),
        EVENT_NAME(BATTLE_GetDamage2DEffect),
        EVENT_NAME(BATTLE_HitDamageValueEffect),
        EVENT_NAME(BATTLE_ZombieSkill2DEffect),
        EVENT_NAME(BATTLE_UpdateReviveCountDown),
        EVENT_NAME(BATTLE_UpdateZombieCountDown),
        EVENT_NAME(BATTLE_UpdateInvincibleCountDown),
        EVENT_NAME(BATTLE_UpdateLevelModeUI),
        EVENT_NAME(BATTLE_UpdatePlayerHealth),
        EVENT_NAME(BATTLE_UpdateDamageDir),
        EVENT_NAME(BATTLE_AddKillInfo),
        EVENT_NAME(BATTLE_AddCostGoldInfo),
        EVENT_NAME(BATTLE_AddRadioInfo),
        EVENT_NAME(BATTLE_PlayerHeadShot),
        EVENT_NAME(INPUT_UpdateAmmo),
        EVENT_NAME(INPUT_UpdateDropWeaponAble),
        EVENT_NAME(INPUT_UpdateSpecialBtnAble),
        EVENT_NAME(INPUT_UpdateSpecialBtnIcon),
        EVENT_NAME(INPUT_UpdateCancelBtnAble),
        EVENT_NAME(INPUT_UpdateAttackBtnIcon),
        EVENT_NAME(INPUT_UpdateAttackBtnAble),
        EVENT_NAME(INPUT_UpdateSlotAble),
        EVENT_NAME(INPUT_UpdateSlotSelect),
        EVENT_NAME(INPUT_WatcherSwitchNext),
        EVENT_NAME(MODE_CheckGameOver),
        EVENT_NAME(MODE_PickupWeapon),
        EVENT_NAME(MODE_UpdateBuff),
    };
    ASSERT_EQ(std::size(names), 35u);
    for (const NameCase& n : names) {
        // This constant holds "BATTLE_HitDamage2DEffect" instead of its own name, and code that
        // sends the literal text relies on that difference.
        const std::string expected = std::string(n.constant) == "BATTLE_HitDamageValueEffect"
                                         ? "BATTLE_HitDamage2DEffect"
                                         : n.constant;
        // One side is a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(n.value, expected);
    }
}

#undef EVENT_NAME

TEST_F(BusTest, ResetEmptiesTheTable) {
    bz_GlobalEvent<bool>::Register("Kept", kNoopFlag);
    engine::StaticReset::RunAll();
    // The whole entry is gone, not just its callbacks, and the signature goes with it.
    EXPECT_FALSE(bz_GlobalEvent<>::HasEvent("Kept"));
    // The name is free for another signature again.
    EXPECT_NO_THROW(bz_GlobalEvent<int32_t>::Register("Kept", kNoopCount));
}

}  // namespace
