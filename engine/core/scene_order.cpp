/*
 * Tells which of two objects or components a depth-first walk would meet first, without walking
 * the whole scene. Each object is expanded into its line of parents, the shared start of both
 * lines is skipped, and the first differing pair is ordered as siblings. Components of different
 * objects take the order of their objects.
 */
#include "engine/core/scene_order.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The object and its parents, root first.
std::vector<const GameObject*> line_of(const GameObject& obj) {
    std::vector<const GameObject*> line;
    for (const GameObject* o = &obj; o; o = o->parent()) line.insert(line.begin(), o);
    return line;
}

// Which of two siblings (same parent, or both roots of `scene`) comes first.
bool sibling_before(const Scene& scene, const GameObject* parent, const GameObject* a, const GameObject* b) {
    const size_t count = parent ? parent->child_count() : scene.root_count();
    for (size_t i = 0; i < count; ++i) {
        const GameObject* o = parent ? parent->child(i) : scene.root(i);
        if (o == a) return true;
        if (o == b) return false;
    }
    return false;
}
}  // namespace

bool comes_before(const GameObject& a, const GameObject& b) {
    if (&a == &b || &a.scene() != &b.scene()) return false;
    const auto la = line_of(a), lb = line_of(b);
    size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size()) return true;   // a holds b
    if (i == lb.size()) return false;  // b holds a
    // For the lines R, A, X and R, B the loop stops at i = 1, so A and B are compared among R's
    // children. At i = 0 the roots differ, and the null parent selects the scene's root list.
    return sibling_before(a.scene(), i ? la[i - 1] : nullptr, la[i], lb[i]);
}

bool comes_before(const Component& a, const Component& b) {
    if (&a.game_object() != &b.game_object()) return comes_before(a.game_object(), b.game_object());
    for (const auto& c : a.game_object().components()) {
        if (c.get() == &a) return &a != &b;
        if (c.get() == &b) return false;
    }
    return false;
}

}  // namespace engine
