#pragma once
// The Java interop seam. A Java side (a bridge to a VM on the device, a fake in tests) is plugged in here;
// game code calls through the static functions below. With nothing plugged in -- the desktop build --
// every call raises JavaError, so callers catch it and fall back to the platform's own answer.
//
//   bool ready = engine::Java::CallStatic<bool>("com.example.Invoker", "isReady");
//   engine::JavaObject activity = engine::Java::GetStaticField<engine::JavaObject>(kPlayer,
//   "currentActivity");
//
// Typed results: void, bool, int32_t, int64_t, float, double, std::string, JavaObject. A result of another
// type than asked raises JavaError. For an untyped JavaValue result, call Side() directly. The registry is
// reset between tests.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/java/JavaSide.h"
#include "engine/java/JavaValue.h"

namespace engine {

template <class T>
struct JavaTypeOf;
template <>
struct JavaTypeOf<void> {
    static constexpr JavaType value = JavaType::Void;
};
template <>
struct JavaTypeOf<bool> {
    static constexpr JavaType value = JavaType::Boolean;
};
template <>
struct JavaTypeOf<std::int32_t> {
    static constexpr JavaType value = JavaType::Int;
};
template <>
struct JavaTypeOf<std::int64_t> {
    static constexpr JavaType value = JavaType::Long;
};
template <>
struct JavaTypeOf<float> {
    static constexpr JavaType value = JavaType::Float;
};
template <>
struct JavaTypeOf<double> {
    static constexpr JavaType value = JavaType::Double;
};
template <>
struct JavaTypeOf<std::string> {
    static constexpr JavaType value = JavaType::String;
};
template <>
struct JavaTypeOf<JavaObject> {
    static constexpr JavaType value = JavaType::Object;
};

class Java {
public:
    // Plugs a Java side in (replacing any other); nullptr unplugs.
    static void Plug(std::shared_ptr<JavaSide> side);
    static void Unplug() { Plug(nullptr); }
    static bool IsPlugged();
    // The plugged side; raises JavaError when there is none.
    static std::shared_ptr<JavaSide> Side();

    template <class R = void, class... A>
    static R CallStatic(const std::string& className, const std::string& method, A&&... args) {
        return As<R>(Side()->CallStatic(className, method, JavaTypeOf<R>::value,
                                        JavaArgs{JavaValue(std::forward<A>(args))...}));
    }

    template <class R>
    static R GetStaticField(const std::string& className, const std::string& field) {
        return As<R>(Side()->GetStaticField(className, field, JavaTypeOf<R>::value));
    }

    // The Java class of the engine's player activity.
    static constexpr const char* kPlayerClass = "org.skirmish.engine.GamePlayer";
    // The running activity (the player class's static "currentActivity"); raises JavaError without a side.
    static JavaObject CurrentActivity() {
        return GetStaticField<JavaObject>(kPlayerClass, "currentActivity");
    }
    static void SetStaticField(const std::string& className, const std::string& field,
                               const JavaValue& value) {
        Side()->SetStaticField(className, field, value);
    }

    template <class... A>
    static JavaObject NewObject(const std::string& className, A&&... args) {
        return Side()->NewObject(className, JavaArgs{JavaValue(std::forward<A>(args))...});
    }

    template <class R = void, class... A>
    static R CallMethod(JavaObject target, const std::string& method, A&&... args) {
        return As<R>(Side()->CallMethod(target, method, JavaTypeOf<R>::value,
                                        JavaArgs{JavaValue(std::forward<A>(args))...}));
    }

    static JavaMethod GetMethod(JavaObject target, const std::string& method, const std::string& signature) {
        return Side()->GetMethod(target, method, signature);
    }
    // A raw call through a method handle; the result is the signature's type, void included.
    template <class... A>
    static JavaValue CallMethod(JavaObject target, JavaMethod method, A&&... args) {
        return Side()->CallMethod(target, method, JavaArgs{JavaValue(std::forward<A>(args))...});
    }

    template <class R>
    static R GetField(JavaObject target, const std::string& field) {
        return As<R>(Side()->GetField(target, field, JavaTypeOf<R>::value));
    }

    static JavaObject CreateProxy(const std::string& interfaceName, JavaProxyHandler handler) {
        return Side()->CreateProxy(interfaceName, std::move(handler));
    }

    // Releasing with nothing plugged in does nothing: there is nothing to release.
    static void Release(JavaObject object);

    // The typed read of a result.
    template <class R>
    static R As(const JavaValue& v) {
        if constexpr (std::is_same_v<R, JavaValue>) {
            return v;
        } else if constexpr (std::is_void_v<R>) {
            (void)v;
        } else if constexpr (std::is_same_v<R, bool>) {
            return v.asBool();
        } else if constexpr (std::is_same_v<R, std::int32_t>) {
            return v.asInt();
        } else if constexpr (std::is_same_v<R, std::int64_t>) {
            return v.asLong();
        } else if constexpr (std::is_same_v<R, float>) {
            return v.asFloat();
        } else if constexpr (std::is_same_v<R, double>) {
            return v.asDouble();
        } else if constexpr (std::is_same_v<R, std::string>) {
            return v.asString();
        } else {
            static_assert(std::is_same_v<R, JavaObject>, "unsupported Java result type");
            return v.asObject();
        }
    }
};

}  // namespace engine
