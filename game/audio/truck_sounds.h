#pragma once
// The truck's running sounds, each on its own object with an audio source and a
// SoundController (which keeps the volume; these scripts set only gain and pitch):
// - EngineSound: revs climb through each gear with the speed and fall back at every shift up;
//   the throttle adds revs and crossfades to a harder, brighter layer (`load_layer`). A slow
//   show or a frozen truck glides it down to a rumble instead of cutting it.
// - TyreSound: squeals while the tyres slide: sideways (a drift, a handbrake turn) or spinning
//   and locking past their grip.
// - SirenSound: wails while time runs slow in a camera show.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {

// Moves a value towards a target at `rate` per second of real time (sounds run in real time).
float glide(float value, float target, float rate);

class EngineSound : public engine::Behaviour {
    ENGINE_CLASS(EngineSound)
public:
    engine::Ref<engine::VehicleController> vehicle;
    // The same engine worked hard: its gain and pitch follow this one's, its share the load.
    engine::Ref<engine::AudioSource> load_layer;
    float idle_pitch = 1;    // the clip's 45 Hz
    float top_pitch = 3.1f;  // about 140 Hz at the top of a gear
    float level = 1;         // its share of the mix, so the music stays heard over it
    // Where each gear ends, as shares of the top speed; the last one ends past it, so the top
    // speed is not held at the limiter.
    std::vector<float> gears{0.18f, 0.36f, 0.56f, 0.8f, 1.15f};

    void frame() override;
    int gear() const { return gear_; }  // 0 for the first
    float load() const { return load_; }

private:
    void attached() override;
    // Revs of the gear at `share` of the top speed, 0 at idle to 1 at the gear's end.
    float revs(float share) const;

    engine::Ref<engine::AudioSource> source_;
    int gear_ = 0;
    float load_ = 0;
    float shift_dip_ = 0;
    bool layer_started_ = false;  // real seconds left of the gap in the pull while a gear changes
};

class TyreSound : public engine::Behaviour {
    ENGINE_CLASS(TyreSound)
public:
    engine::Ref<engine::Rigidbody> body;
    // Optional: its wheels tell of a spin or a lock past their grip.
    engine::Ref<engine::VehicleController> vehicle;
    float slip_start = 1.5f;  // sideways m/s before the tyres squeal
    float slip_full = 7;      // ... and at full level

    void frame() override;

private:
    engine::Ref<engine::AudioSource> source_;
    void attached() override;
    float wheel_slide() const;
};

class SirenSound : public engine::Behaviour {
    ENGINE_CLASS(SirenSound)
public:
    void frame() override;

private:
    engine::Ref<engine::AudioSource> source_;
    void attached() override;
};

}  // namespace game
