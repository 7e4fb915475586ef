#pragma once
// A field context for tests: references are object paths in one scene, assets its own.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/field_codec.h"
#include "engine/core/scene.h"

namespace test_support {

class PathContext : public engine::FieldContext {
public:
    explicit PathContext(engine::Scene& scene) : scene_(scene) {}
    engine::GameObject* resolve(const nlohmann::json& ref, std::string& error) override;
    nlohmann::json reference(const engine::GameObject* obj) override;
    engine::Assets& assets() override { return assets_; }

private:
    engine::Scene& scene_;
    engine::Assets assets_;
};

}  // namespace test_support
