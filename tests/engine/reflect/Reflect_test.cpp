/*
 * Checks the reflection layer that turns described C++ types into JSON and back, resolves
 * references, and creates objects and calls methods by name. Macros describe each type; the read
 * functions then walk the JSON with a context that supplies the file and object names for errors,
 * decides whether unknown fields are allowed, and resolves references. The first tests cover plain
 * records and values, the next the references, and the last the registry with its base classes,
 * properties and methods. Reading changes an existing object in place, so what the JSON leaves out
 * keeps its value.
 */
#include "engine/reflect/Reflect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using engine::reflect::ContentError;
using engine::reflect::Json;
using engine::reflect::ReadContext;

// The values have gaps and the storage is one byte: 9 fits without having a name, while 300 does
// not fit at all. The tests below treat these two cases differently.
enum class Rank : std::uint8_t { Private = 1, Corporal = 2, Sergeant = 5 };
ENGINE_ENUM(Rank, Private, Corporal, Sergeant);

// An unscoped enum with no stated storage type and a negative value, to cover the other form of
// enum.
enum Plain { PlainA = -3, PlainB = 7 };
ENGINE_ENUM(Plain, PlainA, PlainB);

struct Attachment {
    std::string name;
    float weight = 0.5f;
};
ENGINE_RECORD(Attachment, name, weight);

// Holds one field of each supported kind: numbers of several widths, text, enum, nested record,
// lists, maps with three key types, an optional and the engine's math types. The defaults matter,
// since tests check them after partial reads.
struct Loadout {
    bool active = true;
    std::int32_t level = 1;
    std::int64_t gold = 0;
    std::uint8_t slot = 0;
    std::uint32_t kills = 0;
    float speed = 1.5f;
    double score = 0;
    std::string title = "none";
    Rank rank = Rank::Private;
    Attachment main;
    std::vector<Attachment> spares;
    std::vector<bool> flags;
    std::map<std::string, int> stock;
    std::unordered_map<int, Attachment> bySlot;
    std::map<Rank, bool> unlocked;
    std::optional<Attachment> extra;
    engine::Vector3 offset;
    engine::Quaternion turn;
    engine::Color tint;
};
ENGINE_RECORD(Loadout, active, level, gold, slot, kills, speed, score, title, rank, main, spares, flags,
              stock, bySlot, unlocked, extra, offset, turn, tint);

// Fields with a default above get a different value here, so one that is lost on the way shows up
// as its default. Integers sit at the ends of their ranges, where a wrong width or sign would
// change them.
Loadout FullLoadout() {
    Loadout l;
    l.active = false;
    // Written as a subtraction because the literal 2147483648 does not fit a 32-bit int, so the
    // minimum cannot be spelled directly in that type.
    l.level = -2147483647 - 1;
    l.gold = 9007199254740993LL;  // not exact as a double: must travel as an integer
    l.slot = 255;
    l.kills = 4294967295u;
    l.speed = 0.1f;
    l.score = 1e300;
    l.title = "Ünïcode \"quoted\" 'single'";
    l.rank = Rank::Sergeant;
    l.main = {"scope", 2.25f};
    l.spares = {{"grip", 1.0f}, {"", -0.0f}};
    l.flags = {true, false, true};
    l.stock = {{"gold", 3}, {"", -1}};
    // JSON object keys are text, so the integer keys here and the enum keys below must be
    // converted and parsed back, including the minus sign.
    l.bySlot = {{-4, {"laser", 0.1f}}, {10, {"mag", 3.0f}}};
    l.unlocked = {{Rank::Corporal, true}, {Rank::Sergeant, false}};
    l.extra = Attachment{"silencer", 0.75f};
    l.offset = {1.0f, -2.5f, 3.0f};
    l.turn = {0.0f, 0.7071f, 0.0f, 0.7071f};
    l.tint = {0.25f, 0.5f, 1.0f, 0.125f};
    return l;
}

// Attachment has no equality operator. Weights are compared exactly, without a tolerance, because
// a float has to come back as the same float.
void ExpectSame(const Attachment& a, const Attachment& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.weight, b.weight);
}

// Goes through dumped text and not just the Json value, so number formatting, escaping and parsing
// are covered as well.
TEST(ReflectRecords, EveryFieldKindRoundTripsThroughJsonText) {
    const Loadout in = FullLoadout();
    const std::string text = engine::reflect::WriteJson(in).dump();
    Loadout out;
    ReadContext ctx("loadout.json", "Root");
    engine::reflect::ReadJsonText(text, out, ctx);

    EXPECT_EQ(out.active, in.active);
    EXPECT_EQ(out.level, in.level);
    EXPECT_EQ(out.gold, in.gold);
    EXPECT_EQ(out.slot, in.slot);
    EXPECT_EQ(out.kills, in.kills);
    EXPECT_EQ(out.speed, in.speed);
    EXPECT_EQ(out.score, in.score);
    EXPECT_EQ(out.title, in.title);
    EXPECT_EQ(out.rank, in.rank);
    ExpectSame(out.main, in.main);
    // A fatal check, because the next line indexes the list; the map size and the optional are
    // guarded likewise.
    ASSERT_EQ(out.spares.size(), 2u);
    ExpectSame(out.spares[1], in.spares[1]);
    EXPECT_EQ(out.flags, in.flags);
    EXPECT_EQ(out.stock, in.stock);
    ASSERT_EQ(out.bySlot.size(), 2u);
    ExpectSame(out.bySlot.at(-4), in.bySlot.at(-4));
    EXPECT_EQ(out.unlocked, in.unlocked);
    ASSERT_TRUE(out.extra.has_value());
    ExpectSame(*out.extra, *in.extra);
    EXPECT_EQ(out.offset.z, 3.0f);
    EXPECT_EQ(out.turn.w, in.turn.w);
    EXPECT_EQ(out.tint.a, 0.125f);
}

TEST(ReflectRecords, WritesEnumsAsNumbersAndFloatsInShortestForm) {
    Loadout l;
    l.speed = 0.1f;
    l.rank = Rank::Corporal;
    const Json j = engine::reflect::WriteJson(l);
    EXPECT_EQ(j["rank"], 2);
    // Widened to double, 0.1f is about 0.100000001490116, and would be written with all those
    // digits. The writer picks the shortest decimal that reads back as the same float.
    EXPECT_EQ(j["speed"].dump(), "0.1");
    // An empty optional is written as null and not left out.
    EXPECT_TRUE(j["extra"].is_null());
    EXPECT_EQ(j["offset"], Json::parse("[0.0,0.0,0.0]"));
}

// JSON has no number for NaN or infinity, so these values need a form of their own that survives
// dump and parse, for double and float alike.
TEST(ReflectRecords, NonFiniteNumbersRoundTrip) {
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Loadout l;
        l.score = v;
        l.speed = static_cast<float>(v);
        Loadout out;
        engine::reflect::ReadJson(Json::parse(engine::reflect::WriteJson(l).dump()), out);
        // NaN is unequal to itself, so it needs isnan where the infinities can be compared
        // directly.
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(out.score));
            EXPECT_TRUE(std::isnan(out.speed));
        } else {
            EXPECT_EQ(out.score, v);
            EXPECT_EQ(out.speed, static_cast<float>(v));
        }
    }
}

// Reading merges into the object at every depth: "main" is present but has no weight, so the
// weight stays at 0.5 and the nested record is not reset.
TEST(ReflectRecords, MissingFieldsKeepTheirValues) {
    Loadout l;
    l.title = "kept";
    engine::reflect::ReadJson(Json::parse(R"({"level": 7, "main": {"name": "x"}})"), l);
    EXPECT_EQ(l.level, 7);
    EXPECT_EQ(l.title, "kept");
    EXPECT_EQ(l.main.name, "x");
    EXPECT_EQ(l.main.weight, 0.5f);
}

TEST(ReflectRecords, UnknownFieldFailsWhenStrictAndIsIgnoredWhenLenient) {
    const Json j = Json::parse(R"({"level": 3, "main": {"name": "a", "colour": "red"}, "retired": true})");
    Loadout strict;
    ReadContext strictCtx("Data/Loadout.json", "Player");
    try {
        engine::reflect::ReadJson(j, strict, strictCtx);
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "an unknown field must fail a strict read";
    } catch (const ContentError& e) {
        // The JSON has two unknown fields, "main.colour" and "retired"; the error names the nested
        // one, with its full path from the root.
        EXPECT_EQ(e.field(), "main.colour");
    }

    Loadout lenient;
    // The third argument makes the context lenient, and this reaches nested records too: "colour"
    // inside main is skipped while its neighbour "name" is still read.
    ReadContext lenientCtx("save", "key", true);
    engine::reflect::ReadJson(j, lenient, lenientCtx);
    EXPECT_EQ(lenient.level, 3);
    EXPECT_EQ(lenient.main.name, "a");
}

// Paths use dots for nested fields, [1] for list positions counted from zero, and ["key"] for map
// entries.
struct BadContent {
    const char* name;
    const char* json;
    const char* field;  // path of the field the error must name
};

class ReflectErrors : public ::testing::TestWithParam<BadContent> {};

// The error carries file, object and field separately for code to use, and its message must
// contain all three for whoever corrects the content.
TEST_P(ReflectErrors, NameFileObjectAndField) {
    Loadout l;
    ReadContext ctx("Templates/Soldier.tpl.json", "Soldier/Body");
    try {
        engine::reflect::ReadJsonText(GetParam().json, l, ctx);
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "Templates/Soldier.tpl.json");
        EXPECT_EQ(e.objectPath(), "Soldier/Body");
        EXPECT_EQ(e.field(), GetParam().field);
        const std::string what = e.what();
        EXPECT_NE(what.find("Templates/Soldier.tpl.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Soldier/Body"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

// Range cases sit just past a limit: 2147483648 is one above the largest int32, 256 one above a
// byte, and 9223372036854775808 one above the largest int64. 1e39 fits a double but not a float,
// whose maximum is about 3.4e38. Values are not converted between kinds either: text is no number,
// and 1 is no bool.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReflectErrors,
    ::testing::Values(BadContent{"Malformed", R"({"level": 1,)", ""},
                      BadContent{"NotAnObject", R"([1, 2])", ""},
                      BadContent{"TextForInt", R"({"level": "3"})", "level"},
                      BadContent{"FractionForInt", R"({"level": 1.5})", "level"},
                      BadContent{"Int32Overflow", R"({"level": 2147483648})", "level"},
                      BadContent{"Uint8Overflow", R"({"slot": 256})", "slot"},
                      BadContent{"NegativeUnsigned", R"({"kills": -1})", "kills"},
                      BadContent{"Int64Overflow", R"({"gold": 9223372036854775808})", "gold"},
                      BadContent{"HugeDoubleForInt64", R"({"gold": 9.3e18})", "gold"},
                      BadContent{"FloatOverflow", R"({"speed": 1e39})", "speed"},
                      BadContent{"IntForBool", R"({"active": 1})", "active"},
                      BadContent{"NumberForText", R"({"title": 5})", "title"},
                      BadContent{"UnknownEnumName", R"({"rank": "General"})", "rank"},
                      BadContent{"EnumOutOfRange", R"({"rank": 300})", "rank"},
                      BadContent{"NestedInList", R"({"spares": [{"name": "a"}, {"weight": "heavy"}]})",
                                 "spares[1].weight"},
                      BadContent{"BadMapKey", R"({"bySlot": {"two": {"name": "a"}}})", "bySlot[\"two\"]"},
                      BadContent{"BadEnumKey", R"({"unlocked": {"General": true}})", "unlocked[\"General\"]"},
                      BadContent{"MapValue", R"({"stock": {"gold": true}})", "stock[\"gold\"]"},
                      BadContent{"ShortVector", R"({"offset": [1, 2]})", "offset"},
                      BadContent{"VectorComponent", R"({"offset": {"x": 1, "w": 2}})", "offset.w"},
                      BadContent{"UnknownField", R"({"armour": 2})", "armour"}),
    [](const auto& info) { return std::string(info.param.name); });

// A number may be written as 2.0 as long as it is whole, and 9 is kept although no name belongs to
// it. Names must match exactly, including case, so "private" finds nothing.
TEST(ReflectValues, EnumsReadByNameOrNumber) {
    struct Case {
        const char* json;
        Rank expected;
    };
    for (const Case& c : {Case{R"("Corporal")", Rank::Corporal}, Case{"5", Rank::Sergeant},
                          Case{"2.0", Rank::Corporal}, Case{"9", static_cast<Rank>(9)}}) {
        Rank r = Rank::Private;
        engine::reflect::ReadJson(Json::parse(c.json), r);
        EXPECT_EQ(r, c.expected) << c.json;
    }
    Plain p = PlainB;
    engine::reflect::ReadJson(Json::parse(R"("PlainA")"), p);
    EXPECT_EQ(p, PlainA);
    EXPECT_STREQ(engine::reflect::EnumName(Rank::Sergeant), "Sergeant");
    EXPECT_EQ(engine::reflect::EnumFromName<Rank>("Private"), Rank::Private);
    EXPECT_FALSE(engine::reflect::EnumFromName<Rank>("private").has_value());
}

TEST(ReflectValues, IntegerBoundsAreExact) {
    std::int64_t big = 0;
    engine::reflect::ReadJson(Json::parse("-9223372036854775808"), big);
    EXPECT_EQ(big, INT64_MIN);
    std::uint32_t u = 0;
    engine::reflect::ReadJson(Json::parse("4294967295"), u);
    EXPECT_EQ(u, 4294967295u);
    std::uint64_t uu = 0;
    // This is 2 to the power 64, one above the largest uint64. Converted to double, that maximum
    // rounds up to the same number, so a check made in doubles with "greater than" would let it
    // through.
    EXPECT_THROW(engine::reflect::ReadJson(Json::parse("1.8446744073709552e19"), uu), ContentError);
    std::int32_t i = 0;
    // One below the smallest int32.
    EXPECT_THROW(engine::reflect::ReadJson(Json::parse("-2147483649"), i), ContentError);
}

// The object form sets only the components it names, so y keeps its 9. The array form goes by
// position and has to supply them all; the error cases above reject two numbers for a Vector3.
TEST(ReflectValues, VectorsReadFromArraysOrObjects) {
    engine::Vector3 v{9, 9, 9};
    engine::reflect::ReadJson(Json::parse(R"({"x": 1, "z": 2})"), v);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 9.0f);
    EXPECT_EQ(v.z, 2.0f);
    engine::Vector2 w;
    engine::reflect::ReadJson(Json::parse("[3, 4.5]"), w);
    EXPECT_EQ(w.y, 4.5f);
}

// References --------------------------------------------------------------------------------------------

struct Node {
    int id = 0;
};

struct Sound {
    std::string clip;
};

// Has a single object reference, an asset reference and a list of object references, so both ways
// of resolving and the paths of list entries are covered.
struct Wiring {
    engine::reflect::ObjectRef<Node> target;
    engine::reflect::AssetRef<Sound> shot;
    std::vector<engine::reflect::ObjectRef<Node>> path;
};
ENGINE_RECORD(Wiring, target, shot, path);

// Binds object references only after the whole read, as a template loader does once every object exists.
class DeferredContext : public ReadContext {
public:
    // Not owned, and must be set before Finish. Pointers to map values stay valid as long as their
    // entries exist, so the bound references can point straight into it.
    std::map<std::string, Node>* nodes = nullptr;
    // Each reference is kept with the callback that fills it in. Finish does not clear the list,
    // so the test can still inspect it afterwards.
    std::vector<std::pair<engine::reflect::Reference, std::function<void(void*)>>> pending;
    std::vector<engine::reflect::Reference> assets;

    bool ResolveObject(const engine::reflect::Reference& ref, std::function<void(void*)> bind) override {
        pending.emplace_back(ref, std::move(bind));
        // True means the context has taken charge of the reference, even though nothing is bound
        // yet.
        return true;
    }
    bool ResolveAsset(const engine::reflect::Reference& ref,
                      std::function<void(std::shared_ptr<void>)> bind) override {
        assets.push_back(ref);
        // Assets are bound at once, unlike objects. The pointer is passed on as shared_ptr<void>,
        // which still destroys it as a Sound.
        bind(std::make_shared<Sound>(Sound{ref.path}));
        return true;
    }
    void Finish() {
        for (auto& [ref, bind] : pending) {
            auto it = nodes->find(ref.path);
            // An unknown path binds null and does not fail, so "Gone" ends up as an empty
            // reference.
            bind(it == nodes->end() ? nullptr : &it->second);
        }
    }
};

// Reads first, checks that the object reference is still empty, then lets Finish bind it. Three
// list entries cover a path that is found, a null, and a path that is not found.
TEST(ReflectReferences, ResolveThroughTheContextAndWriteTheirPathsBack) {
    std::map<std::string, Node> nodes{{"Body/Muzzle", {1}}, {"../Door", {2}}};
    DeferredContext ctx;
    ctx.nodes = &nodes;
    ctx.file = "Soldier.tpl.json";
    Wiring w;
    const Json in =
        Json::parse(R"({"target": "Body/Muzzle", "shot": "Audio/Shot", "path": ["../Door", null, "Gone"]})");
    engine::reflect::ReadJson(in, w, ctx);
    EXPECT_EQ(w.target.get(), nullptr) << "bound only when the context says so";
    ctx.Finish();

    ASSERT_NE(w.target.get(), nullptr);
    EXPECT_EQ(w.target.get()->id, 1);
    ASSERT_TRUE(w.shot);
    EXPECT_EQ(w.shot.get()->clip, "Audio/Shot");
    ASSERT_EQ(w.path.size(), 3u);
    EXPECT_EQ(w.path[0].get()->id, 2);
    EXPECT_FALSE(w.path[1]);
    EXPECT_FALSE(w.path[2]);

    // The null entry never reaches the context, so three references are pending and not four. They
    // arrive in the order of the JSON object's keys, with "path" ahead of "target", which puts
    // path[2] at index 1.
    ASSERT_EQ(ctx.pending.size(), 3u);
    EXPECT_EQ(ctx.pending[0].first.target, std::type_index(typeid(Node)));
    EXPECT_EQ(ctx.pending[1].first.field, "path[2]");
    EXPECT_EQ(ctx.pending[1].first.file, "Soldier.tpl.json");
    EXPECT_EQ(ctx.assets.at(0).field, "shot");
    // The output equals the input, "Gone" included: a reference keeps the path it was read with,
    // whether or not an object was found for it.
    EXPECT_EQ(engine::reflect::WriteJson(w), in);
}

// A plain ReadContext resolves nothing, so a path in the JSON is an error at that field. A number
// is refused as well, while null needs no resolving and is accepted.
TEST(ReflectReferences, FailWithTheFieldNamedWhereNothingResolvesThem) {
    Wiring w;
    ReadContext plain("profile", "Wiring");
    try {
        engine::reflect::ReadJson(Json::parse(R"({"shot": "Audio/Shot"})"), w, plain);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "shot");
    }
    EXPECT_THROW(engine::reflect::ReadJson(Json::parse(R"({"target": 3})"), w, plain), ContentError);
    engine::reflect::ReadJson(Json::parse(R"({"target": null, "shot": ""})"), w, plain);
    EXPECT_FALSE(w.target);
}

// Components: base, inherited fields, methods, creation by name --------------------------------------------

class Part {
public:
    virtual ~Part() = default;
    int health = 100;
    std::vector<std::string> calls;
    void Repair() { calls.push_back("Repair"); }

protected:
    Part() = default;
};
ENGINE_REFLECT(Part, ENGINE_FIELDS(health), ENGINE_METHODS(Repair));

// The methods cover each kind of argument: none, float, bool, int and text. Say is const, to show
// that const methods can be registered too, and therefore stores its text in a mutable member.
class Door : public Part {
public:
    float openSpeed = 1.0f;
    std::string label;
    void Open() { calls.push_back("Open"); }
    void SetSpeed(float s) { openSpeed = s; }
    void Lock(bool on) { calls.push_back(on ? "Lock(true)" : "Lock(false)"); }
    void Jump(int floor) { calls.push_back("Jump(" + std::to_string(floor) + ")"); }
    void Say(const std::string& text) const { said = text; }
    mutable std::string said;
};
// Naming the base is what lets Door's description reach Part's health field and Repair method.
ENGINE_REFLECT(Door, ENGINE_BASE(Part), ENGINE_FIELDS(openSpeed, label),
               ENGINE_METHODS(Open, SetSpeed, Lock, Jump, Say));

TEST(ReflectRegistry, CreatesByNameAndReadsInheritedFields) {
    const auto* info = engine::reflect::Registry::Find("Door");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info, engine::reflect::Registry::Find<Door>());
    EXPECT_EQ(engine::reflect::Registry::Find("Nope"), nullptr);
    // The short circuit keeps Create from being called on a type that reports it cannot be
    // created.
    EXPECT_FALSE(engine::reflect::Registry::Find("Part")->creatable() &&
                 engine::reflect::Registry::Find("Part")->Create());

    // Create returns an untyped pointer that the caller owns. It has to go back to Destroy of the
    // same description, which knows the real type.
    void* made = info->Create();
    ASSERT_NE(made, nullptr);
    ReadContext ctx("Level.tpl.json", "Hall/Door");
    info->Read(made, Json::parse(R"({"health": 40, "openSpeed": 2.5, "label": "exit"})"), ctx);
    // As converts the untyped pointer to the base through the description; for an unrelated type
    // such as int, CastTo gives null.
    Part* part = info->As<Part>(made);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->health, 40);
    EXPECT_EQ(static_cast<Door*>(made)->openSpeed, 2.5f);
    EXPECT_EQ(info->Write(made), Json::parse(R"({"health": 40, "openSpeed": 2.5, "label": "exit"})"));
    EXPECT_EQ(info->CastTo(made, typeid(int)), nullptr);
    info->Destroy(made);
}

// A value kept behind accessors whose setter does more than store (counts rebuilds, clamps).
class Hatch {
public:
    engine::Vector3 size() const { return size_; }
    // Clamps negative sizes to zero and counts its calls, so a test can tell whether a read went
    // through the setter, and how often.
    void set_size(const engine::Vector3& s) {
        size_ = engine::Vector3(std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f));
        ++rebuilds;
    }
    bool open() const { return open_; }
    void set_open(bool on) { open_ = on; }
    int rebuilds = 0;

private:
    engine::Vector3 size_{1, 1, 1};
    bool open_ = false;
};
// ENGINE_PROPERTY(size) stands for the pair size() and set_size(), so the private member itself is
// never written directly.
ENGINE_REFLECT(Hatch, ENGINE_PROPERTY(size), ENGINE_PROPERTY(open));

// The current value is taken first, the JSON is laid over it, and the result goes to the setter
// once. From (1, 1, 1), "y": -3 makes (1, -3, 1), which the setter clamps to (1, 0, 1). Setting
// component by component would raise the rebuild count above 1.
TEST(ReflectRegistry, PropertiesGoThroughTheSetterAndKeepWhatTheJsonLeavesOut) {
    Hatch h;
    const auto& info = *engine::reflect::Registry::Find<Hatch>();
    ReadContext ctx("Hatch.tpl.json", "Hatch");
    info.Read(&h, Json::parse(R"({"size": {"y": -3}, "open": true})"), ctx);
    EXPECT_EQ(h.size(), engine::Vector3(1, 0, 1)) << "x and z kept, y clamped by the setter";
    EXPECT_TRUE(h.open());
    EXPECT_EQ(h.rebuilds, 1);
    EXPECT_EQ(info.Write(&h), Json::parse(R"({"size": [1, 0, 1], "open": true})"));
    EXPECT_THROW(info.Read(&h, Json::parse(R"({"open": 3})"), ctx), ContentError);
}

// Repair is found through Door although Part declares it. An int is accepted where a float is
// wanted, so the second SetSpeed leaves 4.0; SetSpeed and Say add nothing to the calls list, which
// therefore has four entries.
TEST(ReflectRegistry, MethodsAreCalledByNameWithTheirArgument) {
    Door d;
    const auto& info = *engine::reflect::Registry::Find<Door>();
    struct Case {
        const char* method;
        engine::reflect::MethodArgument arg;
    };
    for (const Case& c : {Case{"Open", {}}, Case{"Repair", {}}, Case{"SetSpeed", 3.5f}, Case{"SetSpeed", 4},
                          Case{"Lock", true}, Case{"Jump", -2}, Case{"Say", std::string("hi")}}) {
        const auto* m = info.FindMethod(c.method);
        ASSERT_NE(m, nullptr) << c.method;
        m->Invoke(&d, c.arg);
    }
    EXPECT_EQ(d.calls, (std::vector<std::string>{"Open", "Repair", "Lock(true)", "Jump(-2)"}));
    EXPECT_EQ(d.openSpeed, 4.0f);
    EXPECT_EQ(d.said, "hi");

    // The argument has to fit the method: none may be given to Open, 1.5 is not cut down to an int
    // for Jump, and Say cannot go without its text.
    EXPECT_THROW(info.FindMethod("Open")->Invoke(&d, 1), engine::ArgumentError);
    EXPECT_THROW(info.FindMethod("Jump")->Invoke(&d, 1.5f), engine::ArgumentError);
    EXPECT_THROW(info.FindMethod("Say")->Invoke(&d, {}), engine::ArgumentError);
    EXPECT_EQ(info.FindMethod("Close"), nullptr);
}

TEST(ReflectRegistry, ActionArgumentsParseByTheMethodsKind) {
    const auto& info = *engine::reflect::Registry::Find<Door>();
    ReadContext ctx("Hall.tpl.json", "Hall/Button");
    engine::reflect::ReadScope scope(ctx);
    EXPECT_EQ(info.FindMethod("SetSpeed")->ParseArgument(Json(2), scope),
              engine::reflect::MethodArgument(2.0f));
    EXPECT_EQ(info.FindMethod("Jump")->ParseArgument(Json(-7), scope), engine::reflect::MethodArgument(-7));
    EXPECT_EQ(info.FindMethod("Open")->ParseArgument(Json(), scope), engine::reflect::MethodArgument());
    // A mismatch is reported as a ContentError here, since the argument comes from content being
    // read, whereas Invoke throws an ArgumentError. 3000000000 is whole but too large for an int.
    for (auto [method, json] :
         {std::pair{"Jump", "1.5"}, {"Jump", "3000000000"}, {"Lock", "1"}, {"Open", "1"}, {"Say", "null"}})
        EXPECT_THROW(info.FindMethod(method)->ParseArgument(Json::parse(json), scope), ContentError)
            << method << json;
}

}  // namespace
