/*
 * Keeps two button pictures and two stored settings in step. Each frame the stored text sets the
 * picture, and a press reads the picture to store the opposite text. Both buttons share this logic
 * through a short-lived Switch.
 */
#include "game/audio/audiomanager.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// Holds references to the component's members, so it is built for one call and not kept.
struct Switch {
    engine::Button& button;
    const char* key;
    const std::shared_ptr<engine::Sprite>& on;
    const std::shared_ptr<engine::Sprite>& off;

    void set_picture(const std::shared_ptr<engine::Sprite>& sprite) const {
        if (engine::Image* image = button.picture()) image->sprite = sprite;
    }
    // The stored text decides the picture; any other text leaves it.
    void show_setting() const {
        const std::string value = engine::prefs::get_string(key);
        if (value == keys::ON) set_picture(on);
        else if (value == keys::OFF) set_picture(off);
    }
    // The picture decides what a press stores: the editor's picture on a first run.
    void flip() const {
        engine::Image* image = button.picture();
        if (!image) return;
        // The null test matters: an unset sprite would otherwise equal an image that has none.
        // With the on picture showing, a press stores OFF and shows off, which the next frame()
        // confirms.
        if (on && image->sprite == on) {
            engine::prefs::set_string(key, keys::OFF);
            set_picture(off);
        } else if (off && image->sprite == off) {
            engine::prefs::set_string(key, keys::ON);
            set_picture(on);
        }
    }
};
}  // namespace

void audiomanager::frame() {
    Switch{*music, keys::MusicStatus, musicon, musicoff}.show_setting();
    Switch{*sound, keys::SoundStatus, soundon, soundoff}.show_setting();
}

void audiomanager::musicchange() { Switch{*music, keys::MusicStatus, musicon, musicoff}.flip(); }

void audiomanager::soundchange() { Switch{*sound, keys::SoundStatus, soundon, soundoff}.flip(); }

ENGINE_REFLECT(audiomanager, engine::Behaviour) {
    // Both buttons must be set, because frame() and the press handlers dereference them without a
    // test.
    r.field("music", &audiomanager::music)
        .required()
        .field("sound", &audiomanager::sound)
        .required()
        .field("musicon", &audiomanager::musicon)
        .field("musicoff", &audiomanager::musicoff)
        .field("soundon", &audiomanager::soundon)
        .field("soundoff", &audiomanager::soundoff)
        .operation("musicchange", &audiomanager::musicchange)
        .operation("soundchange", &audiomanager::soundchange);
}

}  // namespace game
