#pragma once
// A script with one field of each kind the loader tests set.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace contenttest {

class ContentProbe : public engine::Behaviour {
    ENGINE_CLASS(ContentProbe)
public:
    int count = 0;
    float speed = 1;
    std::string label;
    engine::Vec3 offset{0, 0, 0};
    engine::Ref<engine::GameObject> other;
    engine::Ref<ContentProbe> peer;
    std::vector<engine::Ref<engine::GameObject>> list;

    // What the fields held when the component was attached: fields come first.
    int count_at_attach = -1;
    bool peer_at_attach = false;
    static inline int detached = 0;

    void Bump(int n) { count += n; }

private:
    void attached() override {
        count_at_attach = count;
        peer_at_attach = static_cast<bool>(peer);
    }
    void detaching() override { ++detached; }
};

// A script whose reference the scene must set.
class ContentNeedy : public engine::Behaviour {
    ENGINE_CLASS(ContentNeedy)
public:
    engine::Ref<engine::GameObject> panel;
};

}  // namespace contenttest
