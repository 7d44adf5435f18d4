#pragma once
// Small typed reads from the animation content formats, failing with a ContentError that names
// the file, the element and the field.
#include <nlohmann/json.hpp>
#include <string>

namespace engine::animation_detail {

class JsonReader {
public:
    JsonReader(std::string file, std::string where) : file_(std::move(file)), where_(std::move(where)) {}
    void SetWhere(std::string where) { where_ = std::move(where); }

    [[noreturn]] void Fail(const std::string& field, const std::string& detail) const;
    void ExpectObject(const nlohmann::json& j) const;

    // A missing key gives the fallback; a value of another kind fails. `prefix` names the enclosing field.
    std::string Text(const nlohmann::json& j, const char* key, const std::string& fallback,
                     const std::string& prefix = "") const;
    float Number(const nlohmann::json& j, const char* key, float fallback,
                 const std::string& prefix = "") const;
    int Int(const nlohmann::json& j, const char* key, int fallback, const std::string& prefix = "") const;
    bool Bool(const nlohmann::json& j, const char* key, bool fallback, const std::string& prefix = "") const;

private:
    std::string file_;
    std::string where_;
};

}  // namespace engine::animation_detail
