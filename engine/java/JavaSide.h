#pragma once
// The Java side of the seam: what a bridge to a Java VM (on the device) or a test fake implements.
// Every operation may raise JavaError (a Java exception, a missing class, method or field). Operations are
// called on the main thread; proxy handlers are called back on the Java side's own threads.
#include <string>

#include "engine/java/JavaValue.h"

namespace engine {

class JavaSide {
public:
    virtual ~JavaSide() = default;

    // Static method `method` of class `className` (dotted name, "com.example.Invoker"), with a declared
    // result type; the overload is chosen by the arguments' types.
    virtual JavaValue CallStatic(const std::string& className, const std::string& method, JavaType result,
                                 const JavaArgs& args) = 0;
    virtual JavaValue GetStaticField(const std::string& className, const std::string& field,
                                     JavaType type) = 0;
    virtual void SetStaticField(const std::string& className, const std::string& field,
                                const JavaValue& value) = 0;

    // A new object of `className`, the constructor chosen by the arguments' types.
    virtual JavaObject NewObject(const std::string& className, const JavaArgs& args) = 0;

    // Instance method by name with a declared result type.
    virtual JavaValue CallMethod(JavaObject target, const std::string& method, JavaType result,
                                 const JavaArgs& args) = 0;
    // Instance method looked up once by name and signature, then called through the handle; the result
    // type is the signature's.
    virtual JavaMethod GetMethod(JavaObject target, const std::string& method,
                                 const std::string& signature) = 0;
    virtual JavaValue CallMethod(JavaObject target, JavaMethod method, const JavaArgs& args) = 0;

    virtual JavaValue GetField(JavaObject target, const std::string& field, JavaType type) = 0;

    // An object implementing the Java interface `interfaceName` whose methods call `handler`.
    virtual JavaObject CreateProxy(const std::string& interfaceName, JavaProxyHandler handler) = 0;

    // Releases a handle handed out by this side; releasing the null handle does nothing.
    virtual void Release(JavaObject object) = 0;
};

}  // namespace engine
