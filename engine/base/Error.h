#pragma once
// The engine's error types. Game code raises these on purpose (the event bus, the formatter, the pools);
// the engine catches any exception at a hook, routine step or callback boundary, logs it and goes on.
#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A required argument was null. `paramName` is the parameter's name as the caller knows it.
class ArgumentNullError : public Error {
public:
    explicit ArgumentNullError(std::string paramName)
        : Error("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentError : public Error {
public:
    using Error::Error;
};

class InvalidOperationError : public Error {
public:
    using Error::Error;
};

class FormatError : public Error {
public:
    using Error::Error;
};

class NullReferenceError : public Error {
public:
    using Error::Error;
    NullReferenceError() : Error("Object reference not set to an instance of an object.") {}
};

class OutOfRangeError : public Error {
public:
    using Error::Error;
};

class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

}  // namespace engine
