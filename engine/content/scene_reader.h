#pragma once
// First step of loading: checks a parsed scene file and flattens it, with every template
// copied in, into a SceneDesc. Builds nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/scene_desc.h"

namespace engine::content {

class SceneReader {
public:
    SceneReader(SceneDesc& desc, std::string assets_dir) : desc_(desc), assets_dir_(std::move(assets_dir)) {}

    // `scene_name` is the name the build list gives; a file naming itself otherwise is refused.
    std::optional<LoadError> read(const nlohmann::json& doc, const std::string& file, std::string_view scene_name);

private:
    using Result = std::optional<LoadError>;

    Result read_list(const nlohmann::json& list, const Source& src, int parent, const IdScope& scope);
    Result read_object(const nlohmann::json& obj, const Source& src, int parent, const IdScope& scope);
    Result read_plain(const nlohmann::json& obj, const Source& src, int parent, const IdScope& scope,
                      const std::string* copy_id);
    Result read_copy(const nlohmann::json& obj, const Source& src, int parent, const IdScope& scope);
    Result read_looks(const nlohmann::json& obj, const Source& src, std::size_t index);
    Result read_transform(const nlohmann::json& t, const Source& src, ObjectDesc& out);
    Result read_components(const nlohmann::json& list, const Source& src, const IdScope& scope, ObjectDesc& out);
    Result read_fields(const nlohmann::json& fields, const Source& src, const IdScope& scope, ComponentDesc& out);
    Result read_overrides(const nlohmann::json& overrides, const Source& src, const IdScope& scope,
                          std::size_t first, std::size_t end);
    Result read_assets(const nlohmann::json& assets, const Source& src);
    Result add_id(const nlohmann::json& id, const Source& src, const IdScope& scope, std::size_t index,
                  std::string& full);
    Result load_template(const std::string& name, const Source& src, const nlohmann::json*& out);

    SceneDesc& desc_;
    std::string assets_dir_;
    std::vector<std::string> copying_;  // templates being copied, outermost first
};

}  // namespace engine::content
