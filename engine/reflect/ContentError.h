#pragma once
// The error raised when content (a template, a data asset, a stored record) does not fit the type it is
// read into. It names the file, the object inside it and the field, so that a content author can find the
// fault without a debugger.
#include <string>

#include "engine/base/Error.h"

namespace engine::reflect {

class ContentError : public FormatError {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string detail);

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    // Path of the field below the object: "weapons[2].damage", "stock[\"gold\"]".
    const std::string& field() const { return field_; }
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string objectPath_;
    std::string field_;
    std::string detail_;
};

}  // namespace engine::reflect
