/*
 * Plays the Java side for tests: it keeps objects, method handles and static fields in maps,
 * records calls and answers them from scripts. A test scripts answers first, runs the code under
 * test, then reads the record and the objects back. `mutex_` guards this state, as calls can
 * arrive from several threads, and handlers supplied by the test run after the lock is given up,
 * so they may call back into the fake. A method without a script answers the default of its
 * declared type, whereas reading a field that was not set throws.
 */
#include "testing/engine/FakeJava.h"

#include <exception>

namespace engine {
namespace {
constexpr const char* kHashMap = "java.util.HashMap";
constexpr const char* kString = "java.lang.String";
constexpr const char* kInit = "<init>";
}  // namespace

// The caller must hold `mutex_`. The thread is stamped here, on the calling thread, so a test can
// check where a call came from.
void FakeJava::Record(Call call) {
    call.thread = std::this_thread::get_id();
    calls_.push_back(std::move(call));
}

// Requires `mutex_` to be held, as the result refers into `objects_`. Null, unknown and released
// handles each get their own message. Released objects stay in the map, which is how use after
// release can be told from a handle that never existed.
const FakeJava::Object& FakeJava::Live(JavaObject object, const char* what) const {
    if (object.isNull())
        throw JavaError(std::string("java.lang.NullPointerException: ") + what + " on a null object");
    const auto it = objects_.find(object.id);
    if (it == objects_.end())
        throw JavaError(std::string(what) + ": unknown Java handle #" + std::to_string(object.id));
    if (it->second.released)
        throw JavaError(std::string(what) + ": Java handle #" + std::to_string(object.id) + " was released");
    return it->second;
}

// Methods, constructors and fields share `answers_`, so one scripted failure under a class and
// name applies to whichever of them is used.
void FakeJava::ThrowIfFailing(const Key& key) const {
    const auto it = answers_.find(key);
    if (it != answers_.end() && it->second.failure) throw JavaError(*it->second.failure);
}

// A Void result drops whatever the script gave. For other types the match is exact, with no
// widening between number types, so a wrongly typed script fails the call instead of being
// converted.
JavaValue FakeJava::Checked(JavaValue value, JavaType declared, const std::string& what) {
    if (declared == JavaType::Void) return JavaValue();
    if (value.type() != declared)
        throw JavaError(what + " is declared " + JavaTypeName(declared) + " but answers " + value.ToString());
    return value;
}

JavaValue FakeJava::CallStatic(const std::string& className, const std::string& method, JavaType result,
                               const JavaArgs& args) {
    // Copies of the script, taken under the lock, stay valid after it is released even if another
    // thread scripts the same method again.
    StaticHandler handler;
    std::optional<JavaValue> value;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the failure check, so a call that is scripted to throw still appears in
        // the record.
        Record({CallKind::CallStatic, className, method, {}, result, {}, args, {}});
        const Key key{className, method};
        ThrowIfFailing(key);
        if (const auto it = answers_.find(key); it != answers_.end()) {
            handler = it->second.onStatic;
            value = it->second.value;
        }
    }
    const std::string what = className + "." + method;
    // A handler goes before a fixed value, and a fixed value before the default.
    if (handler) return Checked(handler(args), result, what);
    if (value) return Checked(*value, result, what);
    return JavaValue::DefaultOf(result);
}

JavaValue FakeJava::GetStaticField(const std::string& className, const std::string& field, JavaType type) {
    std::lock_guard lock(mutex_);
    Record({CallKind::GetStaticField, className, field, {}, type, {}, {}, {}});
    const Key key{className, field};
    // Lets a scripted failure win even when the field has a value.
    ThrowIfFailing(key);
    const auto it = staticFields_.find(key);
    if (it == staticFields_.end()) throw JavaError("java.lang.NoSuchFieldError: " + className + "." + field);
    return Checked(it->second, type, "static field " + className + "." + field);
}

void FakeJava::SetStaticField(const std::string& className, const std::string& field,
                              const JavaValue& value) {
    std::lock_guard lock(mutex_);
    // The written value is recorded as the only argument. Its type becomes the field's type: a
    // later read that declares another type throws. Scripted failures are not consulted for
    // writes.
    Record({CallKind::SetStaticField, className, field, {}, value.type(), {}, {value}, {}});
    staticFields_[{className, field}] = value;
}

JavaObject FakeJava::NewObject(const std::string& className, const JavaArgs& args) {
    std::lock_guard lock(mutex_);
    // Only a failure script matters for a constructor; a scripted value or handler under "<init>"
    // is ignored. The failing call is recorded with a null handle, since no object was made.
    if (const auto it = answers_.find({className, kInit}); it != answers_.end() && it->second.failure) {
        Record({CallKind::NewObject, className, kInit, {}, JavaType::Object, {}, args, {}});
        throw JavaError(*it->second.failure);
    }
    Object object;
    object.className = className;
    object.constructorArgs = args;
    // Marks objects made by the code under test. `AddObject` and `CreateProxy` do not set it,
    // which keeps their objects out of `LiveObjectCount()`.
    object.created = true;
    if (className == kString) {
        // This check comes before a handle is taken and the call is recorded, so a refused String
        // uses up no number and leaves no record.
        if (args.size() != 1 || args[0].type() != JavaType::String)
            throw JavaError("java.lang.NoSuchMethodError: java.lang.String.<init> takes one String here");
        object.text = args[0].asString();
    }
    // Numbers only go up and are not reused, so an old handle cannot come to mean a newer object.
    const JavaObject handle(nextObject_++);
    objects_.emplace(handle.id, std::move(object));
    Record({CallKind::NewObject, className, kInit, {}, JavaType::Object, handle, args, {}});
    return handle;
}

// Common path of both `CallMethod` forms. The lock covers recording, checks and script lookup, and
// ends before a handler runs.
JavaValue FakeJava::Invoke(JavaObject target, const std::string& name, const std::string& signature,
                           JavaType result, const JavaArgs& args) {
    MethodHandler handler;
    std::optional<JavaValue> value;
    std::string className;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the checks, so a failing call still shows up in the record.
        const auto known = objects_.find(target.id);
        // An unknown target is recorded with an empty class name; `Live` then throws.
        className = known == objects_.end() ? std::string() : known->second.className;
        Record({CallKind::CallMethod, className, name, signature, result, target, args, {}});
        Live(target, name.c_str());
        ThrowIfFailing({className, name});
        // A script takes precedence over the built-in map behaviour, so once `put` is scripted for
        // HashMap, its entries are no longer stored.
        if (const auto it = answers_.find({className, name}); it != answers_.end()) {
            handler = it->second.onMethod;
            value = it->second.value;
        } else if (className == kHashMap && name == "put") {
            if (args.size() != 2)
                throw JavaError("java.lang.NoSuchMethodError: HashMap.put takes two arguments");
            auto& entries = objects_.at(target.id).entries;
            // A null object is the answer for a key not seen before, as in Java. The loop does not
            // stop at the first match, so the latest value wins: with object values, putting v1,
            // v2 and v3 under one key answers null, v1 and v2.
            JavaValue previous = JavaValue(JavaObject());
            for (const auto& [k, v] : entries) {
                if (k == args[0]) previous = v;
            }
            // Appended even when the key exists, so `MapEntries` shows each `put` in order rather
            // than the final state of the map.
            entries.emplace_back(args[0], args[1]);
            return Checked(previous, result, "java.util.HashMap.put");
        }
    }
    const std::string what = className + "." + name;
    if (handler) return Checked(handler(target, args), result, what);
    if (value) return Checked(*value, result, what);
    return JavaValue::DefaultOf(result);
}

// The empty signature in the record tells this by-name form from a call through a method handle.
JavaValue FakeJava::CallMethod(JavaObject target, const std::string& method, JavaType result,
                               const JavaArgs& args) {
    return Invoke(target, method, {}, result, args);
}

// Each lookup hands out a new handle, also for a method already looked up. Whether the method was
// scripted is not checked, so an unscripted name is found as well.
JavaMethod FakeJava::GetMethod(JavaObject target, const std::string& method, const std::string& signature) {
    std::lock_guard lock(mutex_);
    const auto known = objects_.find(target.id);
    const std::string className = known == objects_.end() ? std::string() : known->second.className;
    Record({CallKind::GetMethod, className, method, signature, JavaType::Void, target, {}, {}});
    Live(target, method.c_str());
    JavaReturnTypeOfSignature(signature);  // a malformed signature fails the lookup, as it would on a VM
    ThrowIfFailing({className, method});
    const JavaMethod handle(nextMethod_++);
    methods_.emplace(handle.id, Method{className, method, signature});
    return handle;
}

JavaValue FakeJava::CallMethod(JavaObject target, JavaMethod method, const JavaArgs& args) {
    Method m;
    {
        std::lock_guard lock(mutex_);
        const auto it = methods_.find(method.id);
        if (it == methods_.end()) throw JavaError("unknown Java method handle #" + std::to_string(method.id));
        m = it->second;
    }
    // The result type comes from the signature: "(I)Z" declares a boolean. The script is chosen by
    // the class of the target, not by the class the handle was looked up on.
    return Invoke(target, m.name, m.signature, JavaReturnTypeOfSignature(m.signature), args);
}

JavaValue FakeJava::GetField(JavaObject target, const std::string& field, JavaType type) {
    std::lock_guard lock(mutex_);
    const auto known = objects_.find(target.id);
    const std::string className = known == objects_.end() ? std::string() : known->second.className;
    Record({CallKind::GetField, className, field, {}, type, target, {}, {}});
    // Comes after the recording, so a read on a null or released object still shows up in the
    // record.
    const Object& object = Live(target, field.c_str());
    ThrowIfFailing({className, field});
    const auto it = object.fields.find(field);
    if (it == object.fields.end()) throw JavaError("java.lang.NoSuchFieldError: " + className + "." + field);
    return Checked(it->second, type, "field " + className + "." + field);
}

JavaObject FakeJava::CreateProxy(const std::string& interfaceName, JavaProxyHandler handler) {
    std::lock_guard lock(mutex_);
    Object object;
    object.className = interfaceName;
    // Held by shared pointer so that `CallProxy` can keep the handler alive after it gives up the
    // lock.
    object.proxy = std::make_shared<JavaProxyHandler>(std::move(handler));
    const JavaObject handle(nextObject_++);
    objects_.emplace(handle.id, std::move(object));
    Record({CallKind::CreateProxy, interfaceName, {}, {}, JavaType::Object, handle, {}, {}});
    return handle;
}

// Marks the object instead of erasing it, so tests can still inspect it. A second release of the
// same handle throws through `Live`.
void FakeJava::Release(JavaObject object) {
    std::lock_guard lock(mutex_);
    const auto known = objects_.find(object.id);
    Record({CallKind::Release,
            known == objects_.end() ? std::string() : known->second.className,
            {},
            {},
            JavaType::Void,
            object,
            {},
            {}});
    // Releasing null is recorded but otherwise does nothing.
    if (object.isNull()) return;
    Live(object, "Release");
    objects_.at(object.id).released = true;
}

void FakeJava::ScriptStatic(const std::string& className, const std::string& method, JavaValue result) {
    std::lock_guard lock(mutex_);
    // Replaces the whole entry, so the latest script for a name wins: scripting a value after
    // `ScriptFailure` also removes the failure.
    answers_[{className, method}] = Answer{std::move(result), {}, {}, {}};
}

void FakeJava::ScriptStatic(const std::string& className, const std::string& method, StaticHandler handler) {
    std::lock_guard lock(mutex_);
    answers_[{className, method}] = Answer{{}, std::move(handler), {}, {}};
}

void FakeJava::ScriptMethod(const std::string& className, const std::string& method, JavaValue result) {
    std::lock_guard lock(mutex_);
    // Goes into the same map as the static form, so a fixed value set through either one answers
    // both static and instance calls of that name.
    answers_[{className, method}] = Answer{std::move(result), {}, {}, {}};
}

void FakeJava::ScriptMethod(const std::string& className, const std::string& method, MethodHandler handler) {
    std::lock_guard lock(mutex_);
    // Only instance calls look at this handler. A static call of the same name finds no handler
    // and no value, and answers the default.
    answers_[{className, method}] = Answer{{}, {}, std::move(handler), {}};
}

// The name may be a method, a field or "<init>" for the constructor. The message becomes the text
// of the thrown `JavaError`.
void FakeJava::ScriptFailure(const std::string& className, const std::string& name, std::string message) {
    std::lock_guard lock(mutex_);
    answers_[{className, name}] = Answer{{}, {}, {}, std::move(message)};
}

// Sets up an object for the test: it is not recorded as a call and does not count as live.
JavaObject FakeJava::AddObject(const std::string& className, std::map<std::string, JavaValue> fields) {
    std::lock_guard lock(mutex_);
    Object object;
    object.className = className;
    object.fields = std::move(fields);
    const JavaObject handle(nextObject_++);
    objects_.emplace(handle.id, std::move(object));
    return handle;
}

void FakeJava::SetObjectField(JavaObject object, const std::string& field, JavaValue value) {
    std::lock_guard lock(mutex_);
    // Refuses null, unknown and released handles, unlike the read functions further down.
    Live(object, "SetObjectField");
    objects_.at(object.id).fields[field] = std::move(value);
}

// The inspection functions read released objects too: a test looks at a wrapper after the code released it.
namespace {
// The lock must be held by the caller. The result refers into the map, so the public functions
// copy what they need before their lock ends.
template <class Map>
auto& Known(Map& objects, JavaObject object) {
    const auto it = objects.find(object.id);
    if (it == objects.end()) throw JavaError("unknown Java handle #" + std::to_string(object.id));
    return it->second;
}
}  // namespace

// Unlike `GetField`, this leaves no record, ignores scripted failures and does not check the type.
JavaValue FakeJava::ObjectField(JavaObject object, const std::string& field) const {
    std::lock_guard lock(mutex_);
    const auto& o = Known(objects_, object);
    const auto it = o.fields.find(field);
    if (it == o.fields.end()) throw JavaError("no field " + field + " on " + o.className);
    return it->second;
}

std::string FakeJava::ClassOf(JavaObject object) const {
    std::lock_guard lock(mutex_);
    return Known(objects_, object).className;
}

JavaArgs FakeJava::ConstructorArgs(JavaObject object) const {
    std::lock_guard lock(mutex_);
    return Known(objects_, object).constructorArgs;
}

std::string FakeJava::StringOf(JavaObject object) const {
    std::lock_guard lock(mutex_);
    const auto& o = Known(objects_, object);
    // Text is stored only for a String made through `NewObject`; one added with `AddObject` has
    // none and throws here.
    if (!o.text)
        throw JavaError("Java handle #" + std::to_string(object.id) + " is a " + o.className +
                        ", not a String");
    return *o.text;
}

std::vector<std::pair<JavaValue, JavaValue>> FakeJava::MapEntries(JavaObject object) const {
    std::lock_guard lock(mutex_);
    return Known(objects_, object).entries;
}

// Accepts a key or value either as a direct string or as a handle to a String object, so tests
// need not care which one the code passed. With a String object holding "v", the entry ("k",
// handle) reads as ("k", "v"). Other types and null throw.
std::vector<std::pair<std::string, std::string>> FakeJava::MapTexts(JavaObject object) const {
    std::lock_guard lock(mutex_);
    const auto textOf = [&](const JavaValue& v) -> std::string {
        if (v.type() == JavaType::String) return v.asString();
        if (v.type() == JavaType::Object && !v.isNull()) {
            // Looks the object up directly instead of through `StringOf`, since the lock is
            // already held.
            const auto& o = Known(objects_, v.asObject());
            if (o.text) return *o.text;
        }
        throw JavaError("map entry " + v.ToString() + " is not a text");
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [k, v] : Known(objects_, object).entries) out.emplace_back(textOf(k), textOf(v));
    return out;
}

bool FakeJava::IsReleased(JavaObject object) const {
    std::lock_guard lock(mutex_);
    return Known(objects_, object).released;
}

std::vector<JavaObject> FakeJava::ObjectsOf(const std::string& className) const {
    std::lock_guard lock(mutex_);
    std::vector<JavaObject> out;
    for (const auto& [id, o] : objects_) {
        // A proxy carries its interface name as class name, so it is left out here; `Proxies`
        // lists those. Released objects are included.
        if (o.className == className && !o.proxy) out.emplace_back(id);
    }
    return out;
}

// Helps a test find objects that were not released. Two `NewObject` calls, one `AddObject` and one
// release of a new object give 1.
std::size_t FakeJava::LiveObjectCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [id, o] : objects_) n += (o.created && !o.released) ? 1 : 0;
    return n;
}

// Returns a copy, so calls made afterwards do not change what the test holds.
std::vector<FakeJava::Call> FakeJava::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<FakeJava::Call> FakeJava::CallsNamed(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const auto& c : calls_) {
        // Compares the name alone, across all classes and kinds of call. Constructors are found
        // under "<init>".
        if (c.name == name) out.push_back(c);
    }
    return out;
}

// Empties only the record; objects, scripts, static fields and handle numbers stay as they are.
void FakeJava::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<JavaObject> FakeJava::Proxies(const std::string& interfaceName) const {
    std::lock_guard lock(mutex_);
    std::vector<JavaObject> out;
    for (const auto& [id, o] : objects_) {
        if (o.proxy && o.className == interfaceName) out.emplace_back(id);
    }
    return out;
}

// Acts as the Java side calling back into the code. The handler runs on the calling thread and its
// result is returned unchecked. The callback itself is not recorded, and a released proxy throws.
JavaValue FakeJava::CallProxy(JavaObject proxy, const std::string& method, const JavaArgs& args) {
    std::shared_ptr<JavaProxyHandler> handler;
    {
        std::lock_guard lock(mutex_);
        const Object& o = Live(proxy, method.c_str());
        if (!o.proxy) throw JavaError("Java handle #" + std::to_string(proxy.id) + " is not a proxy");
        handler = o.proxy;
    }
    // Called without the lock, so the callback can use the fake again.
    return (*handler)(method, args);
}

// Runs the callback on a new thread and waits for it, so tests can check how code copes with
// callbacks off the main thread. The handler's result is dropped; the thread's id is returned for
// comparison with recorded calls.
std::thread::id FakeJava::CallProxyFromThread(JavaObject proxy, const std::string& method,
                                              const JavaArgs& args) {
    std::thread::id ranOn;
    std::exception_ptr failure;
    std::thread worker([&] {
        ranOn = std::this_thread::get_id();
        try {
            CallProxy(proxy, method, args);
        } catch (...) {
            // An exception that left the thread's function would end the program through
            // `std::terminate`, so it is carried over to the caller.
            failure = std::current_exception();
        }
    });
    // After the join the worker is done, so `failure` and `ranOn` can be read without a lock.
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return ranOn;
}

}  // namespace engine
