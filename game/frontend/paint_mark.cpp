/*
 * Compares the confirmed truck's body colour with each swatch and with the truck's own colour, and
 * shows the marks that match. It runs on activation and late in every frame and remembers nothing
 * between runs, so a repaint needs no call to update the marks.
 */
#include "game/frontend/paint_mark.h"

#include <cmath>

#include "game/frontend/menu_helpers.h"
#include "game/gameplay/scene_refs.h"

namespace game {

namespace {
bool same_colour(const engine::Color& a, const engine::Color& b) {
    // Each channel may differ by just under 0.001, which absorbs float rounding; alpha is not
    // compared.
    constexpr float kNear = 1e-3f;
    return std::abs(a.r - b.r) < kNear && std::abs(a.g - b.g) < kNear && std::abs(a.b - b.b) < kNear;
}
}  // namespace

void PaintMark::follow_paint() {
    const Menucontroller* m = menu.get();
    if (!m) return;
    // A negative index turns into a huge size_t, fails the bounds check and leaves body null,
    // which hides all marks.
    const auto car = static_cast<size_t>(Menucontroller::Current_car);
    const engine::Material* body = car < m->Carbody.size() ? m->Carbody[car].get() : nullptr;
    // With 5 swatches, marks 0 to 4 test the swatches and mark 5 the own colour; later marks stay
    // hidden. Swatches of equal colour are marked together.
    for (size_t i = 0; i < marks.size(); ++i) {
        bool worn = false;
        if (body && i < m->ColorBtn.size()) {
            const engine::Button* swatch = m->ColorBtn[i].get();
            const engine::Image* image = swatch ? game::menu::swatch_image(*swatch) : nullptr;
            worn = image && same_colour(body->color, image->color);
        } else if (body && i == m->ColorBtn.size() && car < m->cardefaultcolor.size()) {
            worn = same_colour(body->color, m->cardefaultcolor[car]);
        }
        show(marks[i], worn);
    }
}

ENGINE_REFLECT(PaintMark, engine::Behaviour) {
    r.field("menu", &PaintMark::menu).field("marks", &PaintMark::marks);
}

}  // namespace game
