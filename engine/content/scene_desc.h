#pragma once
// What a scene file says, checked and flattened, before anything is built: the loader's middle
// step between the JSON and the Scene. Templates are already copied in.
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/load_error.h"
#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace engine::content {

// Where a desc came from, for error messages.
struct Source {
    std::string file;
    std::string path;
    std::string via;
    LoadError error(std::string reason) const { return {file, path, std::move(reason), via}; }
};

// Ids are local to each copy of a template: "body" inside the copy "truck0" is "truck0/body".
// Scopes chain outwards, so a template can still name ids of the copy around it or the scene.
struct IdScope {
    const IdScope* outer = nullptr;
    std::string instance;  // full id of the copy; "" for the scene itself
    std::string root_id;   // the template root's own id, which names the copy
    std::string full_id(const std::string& local) const;
};

struct FieldDesc {
    const FieldInfo* info = nullptr;
    const nlohmann::json* value = nullptr;
    const IdScope* scope = nullptr;
    Source src;
};

struct ComponentDesc {
    const ClassInfo* type = nullptr;
    std::vector<FieldDesc> fields;
    Source src;
};

struct ObjectDesc {
    std::string id;  // full id; "" when nothing may refer to it
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // degrees
    Vec3 scale{1, 1, 1};
    int parent = -1;  // index into SceneDesc::objects; parents come before their children
    std::vector<ComponentDesc> components;
    Source src;
};

struct SceneDesc {
    std::vector<ObjectDesc> objects;
    std::map<std::string, std::size_t, std::less<>> ids;  // full id -> object index
    Assets assets;
    std::deque<IdScope> scopes;                      // stable addresses for FieldDesc::scope
    std::map<std::string, nlohmann::json> templates;  // parsed once per load; descs point into them
};

}  // namespace engine::content
