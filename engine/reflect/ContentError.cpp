/*
 * Joins the parts of a content error into one message for the base class and keeps each part for
 * separate access.
 */
#include "engine/reflect/ContentError.h"

namespace engine::reflect {
namespace {

std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                    const std::string& detail) {
    std::string m = "Content error in '";
    m += file.empty() ? "(no file)" : file;
    m += "', object '";
    m += objectPath;
    m += "', field '";
    m += field;
    m += "': ";
    m += detail;
    return m;
}

}  // namespace

// The base is built first, so Compose reads the strings before the members move from them.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string detail)
    : FormatError(Compose(file, objectPath, field, detail)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      detail_(std::move(detail)) {}

}  // namespace engine::reflect
