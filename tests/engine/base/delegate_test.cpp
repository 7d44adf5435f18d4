/*
 * Pins down when two delegates are equal and how a multicast delegate relies on that equality to
 * remove entries. Bound methods compare by receiver and method, free functions by the function,
 * and a delegate holding a lambda equals only its own copies. A multicast call runs over the list
 * as it stood when the call began, so callees may add, remove or clear entries without changing
 * that round. Listeners append to a shared string, from which the order and arguments of the calls
 * are read back.
 */
#include "engine/base/Delegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Each handler appends the id, a letter for the method and the argument, so OnA(1) on x leaves
// "xa1 " in the log.
struct Listener {
    std::string* log;
    std::string id;
    void OnA(int v) { *log += id + "a" + std::to_string(v) + " "; }
    void OnB(int v) { *log += id + "b" + std::to_string(v) + " "; }
};
void FreeA(int) {}
void FreeB(int) {}
}  // namespace

TEST(Delegate, IdentityRules) {
    std::string log;
    Listener x{&log, "x"}, y{&log, "y"};
    using D = engine::Delegate<void(int)>;
    // Wrapping this lambda twice gives unequal delegates even though it captures nothing; copying
    // one delegate, as l1copy does, keeps the identity.
    auto lambda = [](int) {};
    D l1 = lambda;
    D l1copy = l1;  // NOLINT(performance-unnecessary-copy-initialization): a copy must equal its source
    struct Case {
        const char* what;
        D a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same receiver and method, built twice", engine::Bind(&x, &Listener::OnA),
         engine::Bind(&x, &Listener::OnA), true},
        {"same receiver, other method", engine::Bind(&x, &Listener::OnA), engine::Bind(&x, &Listener::OnB),
         false},
        {"other receiver, same method", engine::Bind(&x, &Listener::OnA), engine::Bind(&y, &Listener::OnA),
         false},
        {"same free function", D(&FreeA), D(FreeA), true},
        {"other free function", D(&FreeA), D(&FreeB), false},
        {"a lambda and its copy", l1, l1copy, true},
        {"two delegates from one lambda object", D(lambda), D(lambda), false},
        {"empty and null", D(), D(nullptr), true},
        {"empty and bound", D(), engine::Bind(&x, &Listener::OnA), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    EXPECT_FALSE(static_cast<bool>(D()));
    EXPECT_EQ(engine::Bind(&x, &Listener::OnA).Target(), &x);
}

TEST(MulticastDelegate, AddsDuplicatesRemovesFirstEqualAndInvokesASnapshotInOrder) {
    std::string log;
    Listener x{&log, "x"}, y{&log, "y"};
    engine::MulticastDelegate<void(int)> m;
    m += engine::Bind(&x, &Listener::OnA);
    m += engine::Bind(&y, &Listener::OnA);
    m += engine::Bind(&x, &Listener::OnA);
    m(1);
    EXPECT_EQ(log, "xa1 ya1 xa1 ");
    EXPECT_TRUE(m.Remove(engine::Bind(&x, &Listener::OnA)));  // the first of the two
    log.clear();
    m(2);
    // Had the last equal entry been removed instead, the log would read "xa2 ya2 ".
    EXPECT_EQ(log, "ya2 xa2 ");
    // y is listed with OnA only, so no entry is equal and Remove reports false.
    EXPECT_FALSE(m.Remove(engine::Bind(&y, &Listener::OnB)));
    // A callee that removes an entry during the call does not disturb this call.
    engine::MulticastDelegate<void(int)> self;
    int calls = 0;
    // Kept as a named delegate because removal needs an equal one; wrapping the same lambda a
    // second time would not match the entry.
    engine::Delegate<void(int)> second = [&](int) { ++calls; };
    self += [&](int) {
        ++calls;
        self -= second;
    };
    self += second;
    self(0);
    // Both entries run although the first removes the second, giving 2; the next call runs the
    // first alone and gives 3.
    EXPECT_EQ(calls, 2);
    self(0);
    EXPECT_EQ(calls, 3);
}

TEST(MulticastDelegate, ChangesDuringACallAndChangesToACopyLeaveTheOtherListAlone) {
    std::string log;
    Listener x{&log, "x"}, y{&log, "y"};
    engine::MulticastDelegate<void(int)> m;
    // Added during the call: not called now, called next time; the call still sees every entry it began with.
    m += [&](int v) {
        log += "first" + std::to_string(v) + " ";
        if (v == 1) {
            // During m(1) the live list gains y.OnA, is emptied and ends as x.OnB alone, while the
            // running call still goes on to x.OnA. The lambda also drops itself from the list here
            // and then uses its captures again, so the call has to keep the running callee alive.
            m += engine::Bind(&y, &Listener::OnA);
            m.Clear();
            m += engine::Bind(&x, &Listener::OnB);
        }
    };
    m += engine::Bind(&x, &Listener::OnA);
    m(1);
    EXPECT_EQ(log, "first1 xa1 ");
    log.clear();
    m(2);
    EXPECT_EQ(log, "xb2 ");

    // A copy is a value: changing either leaves the other as it was.
    engine::MulticastDelegate<void(int)> copy = m;
    copy += engine::Bind(&y, &Listener::OnB);
    m -= engine::Bind(&x, &Listener::OnB);
    log.clear();
    m(3);
    copy(3);
    // m is empty by now, so m(3) adds nothing and both words come from the copy, which holds x.OnB
    // and y.OnB.
    EXPECT_EQ(log, "xb3 yb3 ");
    EXPECT_EQ(m.Count(), 0u);
    EXPECT_TRUE(m.Entries().empty());
    EXPECT_EQ(copy.Count(), 2u);
}

namespace {
// A receiver whose handler comes from its second base, which sits at another address than the object.
struct Named {
    virtual ~Named() = default;
    std::string name = "w";
};
struct Handler {
    virtual ~Handler() = default;
    int calls = 0;
    void Handle(int v) { calls += v; }
};
struct Widget : Named, Handler {};
}  // namespace

TEST(Delegate, AReceiverIsItselfHoweverThePointerToItWasTyped) {
    Widget w, other;
    Handler* asHandler = &w;
    // With equal addresses the cases below would pass without showing that the pointer's type
    // makes no difference.
    ASSERT_NE(static_cast<const void*>(asHandler), static_cast<const void*>(&w)) << "the layout this guards";
    using D = engine::Delegate<void(int)>;
    struct Case {
        const char* what;
        D a, b;
        bool equal;
    };
    const Case cases[] = {
        {"through the object and through its second base", engine::Bind(&w, &Handler::Handle),
         engine::Bind(asHandler, &Handler::Handle), true},
        {"the method named through the object's own class", engine::Bind(&w, &Widget::Handle),
         engine::Bind(asHandler, &Handler::Handle), true},
        {"another object through its second base", engine::Bind(&w, &Handler::Handle),
         engine::Bind(static_cast<Handler*>(&other), &Handler::Handle), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    // Target gives the address of the whole object, not of the Handler part the delegate was bound
    // through.
    EXPECT_EQ(engine::Bind(asHandler, &Handler::Handle).Target(), static_cast<const void*>(&w));

    // Removing by the other typing takes the listener out, and calls still reach the right part of the
    // object.
    engine::MulticastDelegate<void(int)> m;
    m += engine::Bind(&w, &Handler::Handle);
    m(2);
    EXPECT_EQ(w.calls, 2);
    // A handler run on the wrong address could write into the Named part, so the name is checked
    // along with the count.
    EXPECT_EQ(w.name, "w");
    EXPECT_TRUE(m.Remove(engine::Bind(asHandler, &Handler::Handle)));
    EXPECT_TRUE(m.Empty());
}
