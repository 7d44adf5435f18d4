#pragma once
// The base of the engine's own loadable assets (templates, clips, mixers). Data assets are plain registered
// records and need not derive from it. An asset loaded through Resources is shared: every load of the same
// path in one runtime returns the same object.
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // The content path it was loaded from; empty for assets made in code.
    const std::string& path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }

protected:
    Asset() = default;

private:
    std::string name_;
    std::string path_;
};

}  // namespace engine
