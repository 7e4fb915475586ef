#pragma once
// The one line the player sees when progress stops being saved ("Progress can't be saved: the
// disk is full"): taken once from the preference store and shown for a few seconds of real time
// (it goes away on a paused screen too), on a canvas of its own over every other UI. It is kept
// across scene loads, and it is an ordinary UI object: "Notice/Strip/Label" reads as any
// other text does.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {

class SceneManager;
class Text;

class NoticeStrip : public Behaviour {
    ENGINE_CLASS(NoticeStrip)
public:
    static constexpr const char* kObjectName = "Notice";
    static constexpr float kShownFor = 6;  // seconds

    // Makes the notices' canvas in the scene kept across loads; once a run.
    static NoticeStrip& install(SceneManager& scenes);

    void frame() override;

private:
    Ref<GameObject> strip_;
    Ref<Text> label_;
    float left_ = 0;
};

}  // namespace engine
