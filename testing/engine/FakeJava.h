#pragma once
// A recording Java side for tests, plugged in with engine::Java::Plug. It records every call with its
// typed arguments, answers from a script, keeps every object it hands out (class, constructor arguments,
// fields, entries `put` into a "java.util.HashMap", the text of a "java.lang.String") and can call a proxy
// from another thread, as the services library does on the device.
//
// Unscripted answers: a static or instance call returns the zero value of its declared type; a field that
// was never set raises JavaError (as a missing field does); calling a method on the null object or on a
// released handle raises JavaError. A scripted value of another type than the call declares raises
// JavaError, so a wrong declaration in the caller shows up in tests. Thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/java/JavaSide.h"

namespace engine {

class FakeJava : public JavaSide {
public:
    enum class CallKind {
        CallStatic,
        GetStaticField,
        SetStaticField,
        NewObject,
        CallMethod,  // by name, and through a method handle (then `signature` is set)
        GetMethod,
        GetField,
        CreateProxy,
        Release,
    };

    struct Call {
        CallKind kind{};
        std::string
            className;  // the class called (for instance calls: the target's class; proxies: the interface)
        std::string name;       // method or field; "<init>" for NewObject
        std::string signature;  // for GetMethod and calls through a handle
        JavaType result = JavaType::Void;
        JavaObject target;  // instance calls, GetField, Release; the new object for NewObject / CreateProxy
        JavaArgs args;      // the arguments; for SetStaticField the value
        std::thread::id thread;
    };

    using StaticHandler = std::function<JavaValue(const JavaArgs& args)>;
    using MethodHandler = std::function<JavaValue(JavaObject self, const JavaArgs& args)>;

    // --- JavaSide
    JavaValue CallStatic(const std::string& className, const std::string& method, JavaType result,
                         const JavaArgs& args) override;
    JavaValue GetStaticField(const std::string& className, const std::string& field, JavaType type) override;
    void SetStaticField(const std::string& className, const std::string& field,
                        const JavaValue& value) override;
    JavaObject NewObject(const std::string& className, const JavaArgs& args) override;
    JavaValue CallMethod(JavaObject target, const std::string& method, JavaType result,
                         const JavaArgs& args) override;
    JavaMethod GetMethod(JavaObject target, const std::string& method, const std::string& signature) override;
    JavaValue CallMethod(JavaObject target, JavaMethod method, const JavaArgs& args) override;
    JavaValue GetField(JavaObject target, const std::string& field, JavaType type) override;
    JavaObject CreateProxy(const std::string& interfaceName, JavaProxyHandler handler) override;
    void Release(JavaObject object) override;

    // --- Script. Static fields are scripted with SetStaticField (that call is then recorded too; use
    // ClearCalls after setting up).
    void ScriptStatic(const std::string& className, const std::string& method, JavaValue result);
    void ScriptStatic(const std::string& className, const std::string& method, StaticHandler handler);
    void ScriptMethod(const std::string& className, const std::string& method, JavaValue result);
    void ScriptMethod(const std::string& className, const std::string& method, MethodHandler handler);
    // Every later use of `name` on `className` (static call, static field, instance call, field; "<init>"
    // for construction) raises JavaError with `message`, as a Java exception would.
    void ScriptFailure(const std::string& className, const std::string& name, std::string message);

    // --- Objects
    // An object the Java side already holds (an activity, a view), not recorded as a call.
    JavaObject AddObject(const std::string& className, std::map<std::string, JavaValue> fields = {});
    void SetObjectField(JavaObject object, const std::string& field, JavaValue value);
    // The field's value; JavaError when the object or the field is unknown.
    JavaValue ObjectField(JavaObject object, const std::string& field) const;
    std::string ClassOf(JavaObject object) const;
    JavaArgs ConstructorArgs(JavaObject object) const;
    // The text a "java.lang.String" object was made from.
    std::string StringOf(JavaObject object) const;
    // Entries `put` into a map object, in call order (a key put twice appears twice).
    std::vector<std::pair<JavaValue, JavaValue>> MapEntries(JavaObject object) const;
    // The same entries with "java.lang.String" keys and values read as their texts.
    std::vector<std::pair<std::string, std::string>> MapTexts(JavaObject object) const;
    bool IsReleased(JavaObject object) const;
    std::vector<JavaObject> ObjectsOf(const std::string& className) const;
    // Objects made by NewObject and not released yet (wrapper objects that leak show up here).
    std::size_t LiveObjectCount() const;

    // --- Record
    std::vector<Call> calls() const;
    std::vector<Call> CallsNamed(const std::string& name) const;
    void ClearCalls();

    // --- Proxies
    std::vector<JavaObject> Proxies(const std::string& interfaceName) const;
    // Calls the proxy's handler on this thread, as the Java side would.
    JavaValue CallProxy(JavaObject proxy, const std::string& method, const JavaArgs& args);
    // Calls it on a new thread and waits for that thread to end; returns the id of the thread the
    // handler ran on. An exception from the handler is rethrown here.
    std::thread::id CallProxyFromThread(JavaObject proxy, const std::string& method, const JavaArgs& args);

private:
    struct Object {
        std::string className;
        JavaArgs constructorArgs;
        std::map<std::string, JavaValue> fields;
        std::vector<std::pair<JavaValue, JavaValue>> entries;
        std::optional<std::string> text;
        std::shared_ptr<JavaProxyHandler> proxy;
        bool created = false;  // by NewObject (counted as live until released)
        bool released = false;
    };
    struct Method {
        std::string className;
        std::string name;
        std::string signature;
    };
    struct Answer {
        std::optional<JavaValue> value;
        StaticHandler onStatic;
        MethodHandler onMethod;
        std::optional<std::string> failure;
    };
    using Key = std::pair<std::string, std::string>;

    void Record(Call call);
    const Object& Live(JavaObject object, const char* what) const;  // caller holds the lock
    void ThrowIfFailing(const Key& key) const;                      // caller holds the lock
    JavaValue Invoke(JavaObject target, const std::string& name, const std::string& signature,
                     JavaType result, const JavaArgs& args);
    static JavaValue Checked(JavaValue value, JavaType declared, const std::string& what);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<Key, Answer> answers_;
    std::map<Key, JavaValue> staticFields_;
    std::map<std::uint64_t, Object> objects_;
    std::map<std::uint64_t, Method> methods_;
    std::uint64_t nextObject_ = 1;
    std::uint64_t nextMethod_ = 1;
};

}  // namespace engine
