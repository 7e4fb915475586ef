/*
 * Walks the scene JSON depth first and appends one ObjectDesc per object, stopping at the first
 * error. A plain object adds itself, then its components and children; a template copy takes the
 * same path under a new id scope and then has the copying file's changes laid over the result.
 * Ids, scopes, parsed templates and assets collect in the SceneDesc, while the reader's own
 * changing state is the stack of templates being copied. Field values are not decoded here: each
 * FieldDesc points into the parsed JSON, which must stay alive as long as the SceneDesc is used.
 */
#include "engine/content/scene_reader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/platform/json_input.h"
#include "engine/content/scene_assets.h"
#include "engine/content/scene_loader.h"
#include "engine/core/field_codec.h"

namespace engine::content {

namespace {

using nlohmann::json;

// Copies inside copies inside copies: enough for a truck with wheels with tyres.
constexpr std::size_t kMaxCopyNesting = 8;

// Goes one step deeper and keeps `via`, so an error inside a template still tells which copy led
// there.
Source at(const Source& src, std::string_view key) { return {src.file, pointer_key(src.path, key), src.via}; }
Source at(const Source& src, std::size_t index) { return {src.file, pointer_index(src.path, index), src.via}; }

// Refuses a misspelt key instead of ignoring it, and points the error at that key. Call
// need_object first: items() would also walk a list, with its indexes as keys.
std::optional<LoadError> only_keys(const json& obj, const Source& src, std::initializer_list<std::string_view> keys) {
    for (auto& [key, value] : obj.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return at(src, key).error("unknown key '" + key + "'");
    return std::nullopt;
}

std::optional<LoadError> need_object(const json& v, const Source& src) {
    if (!v.is_object()) return src.error(json_type_error("an object", v));
    return std::nullopt;
}

// A missing key is no error and leaves `out` alone. Callers rely on that for defaults, and to keep
// a template's value where a copy does not change it.
std::optional<LoadError> read_string(const json& obj, std::string_view key, const Source& src, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (!it->is_string()) return at(src, key).error(json_type_error("a string", *it));
    out = it->get<std::string>();
    return std::nullopt;
}

}  // namespace

// In a copy with instance "truck0" and root id "truck", "truck" gives "truck0" and "body" gives
// "truck0/body". In the scene's own scope both strings are empty, so "body" stays "body". Nesting
// works because `instance` is already a full id: "tyre" inside the copy "truck0/wheel1" becomes
// "truck0/wheel1/tyre".
std::string IdScope::full_id(const std::string& local) const {
    if (!root_id.empty() && local == root_id) return instance;
    return instance.empty() ? local : instance + "/" + local;
}

std::optional<LoadError> SceneReader::read(const json& doc, const std::string& file, std::string_view scene_name) {
    const Source src{file, "", ""};
    if (auto e = need_object(doc, src)) return e;
    if (auto e = only_keys(doc, src, {"name", "objects", "assets"})) return e;
    // Starting from the expected name lets a file without a "name" key pass the comparison below.
    std::string name(scene_name);
    if (auto e = read_string(doc, "name", src, name)) return e;
    if (name != scene_name)
        return at(src, "name").error("the file is named '" + name + "' but is loaded as '" + std::string(scene_name) + "'");
    if (doc.contains("assets"))
        if (auto e = read_assets(doc["assets"], at(src, "assets"))) return e;
    if (!doc.contains("objects")) return src.error("missing key 'objects'");
    // Has to be the first scope in `desc_`, since front() is then taken as the scene's.
    desc_.scopes.emplace_back();  // the scene's own ids
    return read_list(doc["objects"], at(src, "objects"), -1, desc_.scopes.front());
}

// Objects are appended in document order, each followed by its whole subtree, so a parent has a
// lower index than its children. `parent` is -1 for the scene's top level.
SceneReader::Result SceneReader::read_list(const json& list, const Source& src, int parent, const IdScope& scope) {
    if (!list.is_array()) return src.error(json_type_error("a list", list));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto e = read_object(list[i], at(src, i), parent, scope)) return e;
    return std::nullopt;
}

SceneReader::Result SceneReader::read_object(const json& obj, const Source& src, int parent, const IdScope& scope) {
    if (auto e = need_object(obj, src)) return e;
    if (obj.contains("template")) return read_copy(obj, src, parent, scope);
    return read_plain(obj, src, parent, scope, nullptr);
}

namespace {
// An object's own id, before its scope is put in front of it.
std::optional<LoadError> read_local_id(const json& id, const Source& src, std::string& local) {
    if (!id.is_string()) return src.error(json_type_error("a string", id));
    local = id.get<std::string>();
    if (local.empty()) return src.error("an id cannot be empty");
    // The '/' is kept for joining scopes: a scene id "truck0/body" could otherwise clash with
    // "body" inside the copy "truck0".
    if (local.find('/') != std::string::npos) return src.error("an id cannot hold '/': '" + local + "'");
    return std::nullopt;
}
}  // namespace

SceneReader::Result SceneReader::add_id(const json& id, const Source& src, const IdScope& scope, std::size_t index,
                                        std::string& full) {
    std::string local;
    if (auto e = read_local_id(id, src, local)) return e;
    full = scope.full_id(local);
    // emplace keeps an existing entry, so on a clash `it` leads to the object that took the id
    // first, and the message can give its path.
    auto [it, fresh] = desc_.ids.emplace(full, index);
    if (!fresh) return src.error("duplicate id '" + full + "' (first at " + desc_.objects[it->second].src.path + ")");
    return std::nullopt;
}

// A plain object; with `copy_id` it is the root of a template copy and takes that id.
SceneReader::Result SceneReader::read_plain(const json& obj, const Source& src, int parent, const IdScope& scope,
                                            const std::string* copy_id) {
    if (auto e = only_keys(obj, src, {"id", "name", "tag", "active", "transform", "components", "children"})) return e;
    // The object is reached by index rather than by a kept reference, because reading its children
    // grows `objects` and may move the elements.
    const std::size_t index = desc_.objects.size();
    desc_.objects.emplace_back();
    desc_.objects[index].parent = parent;
    desc_.objects[index].src = src;
    // The root of a copy is registered under the copy's id. The template's own "id" is already
    // stored as the scope's root_id and gets no entry of its own.
    if (copy_id) {
        auto [it, fresh] = desc_.ids.emplace(*copy_id, index);
        if (!fresh)
            return src.error("duplicate id '" + *copy_id + "' (first at " + desc_.objects[it->second].src.path + ")");
        desc_.objects[index].id = *copy_id;
    } else if (obj.contains("id")) {
        std::string full;
        if (auto e = add_id(obj["id"], at(src, "id"), scope, index, full)) return e;
        desc_.objects[index].id = full;
    }
    // read_looks treats "name" as optional, for the sake of copies and overrides, so a plain
    // object is checked for it here.
    if (!obj.contains("name")) return src.error("missing key 'name'");
    if (auto e = read_looks(obj, src, index)) return e;
    if (obj.contains("components"))
        if (auto e = read_components(obj["components"], at(src, "components"), scope, desc_.objects[index])) return e;
    if (obj.contains("children"))
        if (auto e = read_list(obj["children"], at(src, "children"), static_cast<int>(index), scope)) return e;
    return std::nullopt;
}

// Name, tag, active flag and transform: what both an object and a copy's overrides may set.
SceneReader::Result SceneReader::read_looks(const json& obj, const Source& src, std::size_t index) {
    ObjectDesc& o = desc_.objects[index];
    if (auto e = read_string(obj, "name", src, o.name)) return e;
    if (auto e = read_string(obj, "tag", src, o.tag)) return e;
    if (auto it = obj.find("active"); it != obj.end()) {
        if (!it->is_boolean()) return at(src, "active").error(json_type_error("a boolean", *it));
        o.active = it->get<bool>();
    }
    if (auto it = obj.find("transform"); it != obj.end())
        if (auto e = read_transform(*it, at(src, "transform"), o)) return e;
    return std::nullopt;
}

SceneReader::Result SceneReader::read_transform(const json& t, const Source& src, ObjectDesc& out) {
    if (auto e = need_object(t, src)) return e;
    if (auto e = only_keys(t, src, {"position", "rotation", "scale"})) return e;
    const std::pair<const char*, Vec3*> parts[] = {
        {"position", &out.position}, {"rotation", &out.rotation}, {"scale", &out.scale}};
    for (auto [key, vec] : parts) {
        auto it = t.find(key);
        // A part left out keeps its current value: the default for a plain object, the template's
        // for a copy. Overriding only "position" leaves rotation and scale as they were.
        if (it == t.end()) continue;
        Vec3 v;
        std::string err = read_floats(*it, &v.x, 3, 3);
        if (!err.empty()) return at(src, key).error(err);
        *vec = v;
    }
    return std::nullopt;
}

SceneReader::Result SceneReader::read_components(const json& list, const Source& src, const IdScope& scope,
                                                 ObjectDesc& out) {
    if (!list.is_array()) return src.error(json_type_error("a list", list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const Source csrc = at(src, i);
        if (auto e = need_object(c, csrc)) return e;
        if (auto e = only_keys(c, csrc, {"type", "fields"})) return e;
        if (!c.contains("type")) return csrc.error("missing key 'type'");
        std::string type_name;
        if (auto e = read_string(c, "type", csrc, type_name)) return e;
        const ClassInfo* type = ClassDB::find(type_name);
        if (!type) return at(csrc, "type").error("unknown component type '" + type_name + "'");
        if (!type->create) return at(csrc, "type").error("'" + type_name + "' cannot be placed by a scene file");
        ComponentDesc desc{type, {}, csrc};
        if (c.contains("fields"))
            if (auto e = read_fields(c["fields"], at(csrc, "fields"), scope, desc)) return e;
        out.components.push_back(std::move(desc));
    }
    return std::nullopt;
}

// Stores pointers to the JSON value and to the scope its ids belong to. An overridden field ends
// up listed twice, with the override after the template's value.
SceneReader::Result SceneReader::read_fields(const json& fields, const Source& src, const IdScope& scope,
                                             ComponentDesc& out) {
    if (auto e = need_object(fields, src)) return e;
    for (auto& [key, value] : fields.items()) {
        const FieldInfo* info = out.type->find_field(key);
        if (!info) return at(src, key).error(out.type->name + " has no field '" + key + "'");
        out.fields.push_back(FieldDesc{info, &value, &scope, at(src, key)});
    }
    return std::nullopt;
}

// `name` goes into a path, so it must have passed safe_file_name. Each template is parsed once,
// and since map elements do not move, `out` and the FieldDescs pointing into it stay valid as more
// templates are added.
SceneReader::Result SceneReader::load_template(const std::string& name, const Source& src, const json*& out) {
    if (auto it = desc_.templates.find(name); it != desc_.templates.end()) {
        out = &it->second;
        return std::nullopt;
    }
    const std::string file = "templates/" + name + ".json";
    auto text = read_text_file(assets_dir_ + "/" + file);
    if (!text) return src.error("template '" + name + "' not found (" + file + ")");
    ParsedJson parsed = parse_json(*text);
    if (!parsed.error.empty()) return LoadError{file, "", parsed.error, ""};
    out = &desc_.templates.emplace(name, std::move(parsed.value)).first->second;
    return std::nullopt;
}

// {"template": "truck", "id": "truck0", ...}: a copy of assets/templates/truck.json.
SceneReader::Result SceneReader::read_copy(const json& obj, const Source& src, int parent, const IdScope& scope) {
    if (auto e = only_keys(obj, src, {"template", "id", "name", "tag", "active", "transform", "overrides"})) return e;
    std::string name;
    if (auto e = read_string(obj, "template", src, name)) return e;
    if (!safe_file_name(name)) return at(src, "template").error("'" + name + "' is not a template name");
    // `copying_` holds just the chain of copies still open. If "a" copies "b" and "b" copies "a",
    // it is {a, b} when the second "a" is met, which is refused. Two copies of "wheel" side by
    // side pass, as the first is popped before the second starts.
    if (std::find(copying_.begin(), copying_.end(), name) != copying_.end())
        return at(src, "template").error("template '" + name + "' copies itself");
    if (copying_.size() >= kMaxCopyNesting)
        return at(src, "template").error("templates copied more than " + std::to_string(kMaxCopyNesting) + " deep");
    if (!obj.contains("id")) return src.error("a template copy needs an 'id'");
    const json* tmpl = nullptr;
    if (auto e = load_template(name, at(src, "template"), tmpl)) return e;

    // The copy's objects fill the indexes from `first` up to the size after read_plain;
    // read_overrides depends on that range.
    const std::size_t first = desc_.objects.size();
    std::string copy_id;
    {
        // Reserve the id first so a clash is reported against the scene line.
        if (auto e = add_id(obj["id"], at(src, "id"), scope, first, copy_id)) return e;
        // read_plain registers the id again for the same index, and would report a duplicate if
        // this entry stayed.
        desc_.ids.erase(copy_id);
    }
    const Source tsrc{"templates/" + name + ".json", "", "copied as '" + copy_id + "' by " + src.file + " " + src.path};
    if (auto e = need_object(*tmpl, tsrc)) return e;
    if (tmpl->contains("template")) return tsrc.error("a template's root cannot itself be a template copy");
    // Adding at the end of a deque leaves references to its elements valid, so `inner` survives
    // nested copies adding their own scopes, and FieldDescs can point to it after this function
    // returns.
    IdScope& inner = desc_.scopes.emplace_back();
    inner.outer = &scope;
    inner.instance = copy_id;
    // The root's own id is how the copy's overrides name it: a bad one is the template's fault.
    if (auto it = tmpl->find("id"); it != tmpl->end())
        if (auto e = read_local_id(*it, at(tsrc, "id"), inner.root_id)) return e;

    copying_.push_back(name);
    Result r = read_plain(*tmpl, tsrc, parent, inner, &copy_id);
    // Popped before the result is checked, so the chain is restored on failure too.
    copying_.pop_back();
    if (r) return r;

    // Comes after the template is read, so that keys given at the copy replace those of the
    // template's root. Nested copies have finished by then, so where two levels change the same
    // object, the outer one is applied last.
    if (auto e = read_looks(obj, src, first)) return e;
    if (obj.contains("overrides"))
        if (auto e = read_overrides(obj["overrides"], at(src, "overrides"), inner, first, desc_.objects.size()))
            return e;
    return std::nullopt;
}

// "overrides": {"<id in the template>": {"active": false, "transform": {...},
//               "fields": {"<component type>": {"<field>": value}}}}
SceneReader::Result SceneReader::read_overrides(const json& overrides, const Source& src, const IdScope& scope,
                                                std::size_t first, std::size_t end) {
    if (auto e = need_object(overrides, src)) return e;
    for (auto& [local, entry] : overrides.items()) {
        const Source osrc = at(src, local);
        // The id is resolved in the copy's scope: the root's own id finds the root, and
        // "wheel1/tyre" reaches into a nested copy. The index test keeps the match among the
        // objects this copy added.
        auto it = desc_.ids.find(scope.full_id(local));
        if (it == desc_.ids.end() || it->second < first || it->second >= end)
            return osrc.error("template has no object with id '" + local + "'");
        const std::size_t index = it->second;
        if (auto e = need_object(entry, osrc)) return e;
        if (auto e = only_keys(entry, osrc, {"name", "tag", "active", "transform", "fields"})) return e;
        if (auto e = read_looks(entry, osrc, index)) return e;
        if (!entry.contains("fields")) continue;
        const Source fsrc = at(osrc, "fields");
        if (auto e = need_object(entry["fields"], fsrc)) return e;
        for (auto& [type_key, fields] : entry["fields"].items()) {
            const std::string type = type_key;  // a lambda cannot capture a structured binding in clang 14
            auto& comps = desc_.objects[index].components;
            // If the object has several components of this type, the first one is changed.
            auto c = std::find_if(comps.begin(), comps.end(), [&](const ComponentDesc& s) { return s.type->name == type; });
            if (c == comps.end()) return at(fsrc, type).error("object '" + local + "' has no " + type);
            if (auto e = read_fields(fields, at(fsrc, type), scope, *c)) return e;
        }
    }
    return std::nullopt;
}

SceneReader::Result SceneReader::read_assets(const json& assets, const Source& src) {
    if (auto e = need_object(assets, src)) return e;
    // Textures first: materials and sprites are made of them.
    std::vector<std::string> sections;
    if (assets.contains("textures")) sections.push_back("textures");
    // nlohmann::json keeps object keys sorted, so sections "sprites", "textures" and "materials"
    // are read as textures, materials, sprites, whatever their order in the file.
    for (auto& [section, entries] : assets.items())
        if (section != "textures") sections.push_back(section);
    for (const std::string& section : sections) {
        const json& entries = assets[section];
        const Source ssrc = at(src, section);
        const AssetReader* reader = find_asset_kind(section);
        if (!reader) return ssrc.error("unknown kind of asset '" + section + "'");
        if (auto e = need_object(entries, ssrc)) return e;
        for (auto& [name, value] : entries.items()) {
            std::string err = (*reader)(name, value, desc_.assets);
            if (!err.empty()) return at(ssrc, name).error(err);
        }
    }
    return std::nullopt;
}

}  // namespace engine::content
