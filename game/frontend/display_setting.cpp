/*
 * Runs one settings row, whose kind is the string in `what`. The row keeps no copy of the setting:
 * change() takes the current choice, steps it and hands it to the display or quality module, and
 * show() reads the choice back for the text. scene_loaded() hides a row that cannot be set and
 * moves the others up into the gaps. A new kind of row needs a branch in both show() and change().
 */
#include "game/frontend/display_setting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/render/display_choice.h"
#include "engine/render/quality_choice.h"
#include "engine/ui/portrait_rect.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace display = engine::display;

namespace {
// Two values stand for modes rather than rates, so they are tested before a number is printed.
std::string cap_name(int cap) {
    if (cap == display::kDisplayRate) return "DISPLAY";
    if (cap == display::kNoCap) return "NONE";
    return std::to_string(cap);
}

// The step after `value`; a value the steps do not hold (the settings file's 75) goes to the first.
template <class T, class Same>
T next_step(std::span<const T> steps, T value, Same same) {
    const auto at = std::find_if(steps.begin(), steps.end(), [&](T s) { return same(s, value); });
    // The last step wraps round to the first, as OFF goes back to AUTO. The steps must not be
    // empty, since front() needs an element.
    return at == steps.end() || at + 1 == steps.end() ? steps.front() : *(at + 1);
}

// The store keeps a scale in whole percent.
bool same_scale(float a, float b) { return std::abs(a - b) < 0.006f; }

// The grounds' detail steps AUTO, ON, OFF.
constexpr int kDetailSteps[] = {engine::quality::kAuto, 1, 0};

std::string detail_name(int detail) { return detail == engine::quality::kAuto ? "AUTO" : detail == 1 ? "ON" : "OFF"; }

std::string scale_name(float scale) {
    if (same_scale(scale, display::kAutoScale)) return "AUTO";
    // Rounded, not cut off, so a product just under 90 still reads "90%".
    return std::to_string(std::lround(scale * 100)) + "%";
}
}  // namespace

void DisplaySetting::scene_loaded() {
    engine::GameObject& row = game_object();
    if (!display::can_set(what)) {
        row.set_active(false);
        return;
    }
    // Up into the places of the rows above it that are left out.
    int left_out = 0;
    // Asks can_set() of each row above rather than whether it is active, so the count does not
    // depend on which row's scene_loaded() ran first.
    if (engine::GameObject* column = row.parent())
        for (size_t i = 0; column->child(i) && column->child(i) != &row; ++i)
            if (const auto* above = column->child(i)->get_component<DisplaySetting>(); above && !display::can_set(above->what))
                ++left_out;
    if (left_out == 0) return;
    const auto rows = static_cast<float>(left_out);
    // With two rows left out above and a row_step of 60, this row rises by 120.
    if (auto* rect = row.get_component<engine::RectTransform>()) rect->anchored_position.y += row_step * rows;
    // The tall layout holds a position of its own, so it needs the same move by its own step.
    if (auto* tall = row.get_component<engine::PortraitRect>()) tall->anchored_position.y += tall_row_step * rows;
}

void DisplaySetting::activity_changed(bool active) {
    if (active) show();
}

void DisplaySetting::show() {
    const display::Choice c = display::chosen();
    std::string text;
    bool refused_now = false;
    if (what == "fullscreen") text = c.fullscreen ? "ON" : "OFF";
    else if (what == "vsync") {
        text = c.vsync ? "ON" : "OFF";
        // A refusal matters only while vsync is asked for. For other rows refused_now stays false,
        // which hides the note.
        refused_now = c.vsync && display::outcome().vsync_refused;
    } else if (what == "frame_cap") text = cap_name(c.frame_cap);
    else if (what == "render_scale") text = scale_name(display::chosen_render_scale());
    else if (what == "multisampling") text = engine::quality::shown_multisampled() ? "ON" : "OFF";
    else if (what == "ground_detail") text = detail_name(engine::quality::chosen().ground_detail);
    // show() runs every frame, so the text and the note are written only when they differ.
    if (value && value->text != text) value->text = text;
    if (refused && refused->active_self() != refused_now) refused->set_active(refused_now);
}

void DisplaySetting::change() {
    if (what == "render_scale") {
        // Compared with same_scale because a stored scale may differ slightly from its step; an
        // exact match would miss it and jump to the first step.
        display::choose_render_scale(
            next_step(display::render_scale_steps(), display::chosen_render_scale(), same_scale));
        show();
        return;
    }
    if (what == "multisampling" || what == "ground_detail") {
        // Taken whole, so that stepping one field hands the other back unchanged.
        engine::quality::Choice q = engine::quality::chosen();
        // From what the view shows: the start of the automatic choice is on or off by the renderer.
        if (what == "multisampling") q.multisampling = engine::quality::shown_multisampled() ? 0 : 1;
        else q.ground_detail = next_step(std::span<const int>(kDetailSteps), q.ground_detail, std::equal_to<int>());
        engine::quality::choose(q);
        show();  // smooth edges show once the window has followed, at the next frame
        return;
    }
    display::Choice c = display::chosen();
    if (what == "fullscreen") c.fullscreen = !c.fullscreen;
    else if (what == "vsync") c.vsync = !c.vsync;
    else if (what == "frame_cap") c.frame_cap = next_step(display::cap_steps(), c.frame_cap, std::equal_to<int>());
    else {
        // An unknown name returns before choose(), so nothing is stored.
        engine::log::error("A display setting row names '" + what +
                           "', which is none of fullscreen, vsync, frame_cap, render_scale, multisampling, "
                           "ground_detail");
        return;
    }
    display::choose(c);
    show();
}

ENGINE_REFLECT(DisplaySetting, engine::Behaviour) {
    r.field("what", &DisplaySetting::what)
        .field("value", &DisplaySetting::value)
        .field("refused", &DisplaySetting::refused)
        .field("row_step", &DisplaySetting::row_step)
        .range(engine::NumberRange::from(0, engine::limits::kPixels))
        .field("tall_row_step", &DisplaySetting::tall_row_step)
        .range(engine::NumberRange::from(0, engine::limits::kPixels))
        .operation("change", &DisplaySetting::change);
}

}  // namespace game
