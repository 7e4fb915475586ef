#pragma once
// The truck's running sounds, each on its own object with an audio source and a
// SoundController (which keeps the volume; these scripts set only gain and pitch):
// - EngineSound: pitch and load follow the truck's speed; slow-motion shows and a frozen truck
//   glide it down to a rumble instead of cutting it.
// - TyreSound: level follows the truck's sideways slip (drift zones).
// - SirenSound: wails while time runs slow in a camera show.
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
    float idle_pitch = 1;    // the clip's 45 Hz
    float top_pitch = 3.1f;  // about 140 Hz at top speed

    void frame() override;

private:
    engine::Ref<engine::AudioSource> source_;
    void attached() override;
};

class TyreSound : public engine::Behaviour {
    ENGINE_CLASS(TyreSound)
public:
    engine::Ref<engine::Rigidbody> body;
    float slip_start = 1.5f;  // sideways m/s before the tyres squeal
    float slip_full = 7;      // ... and at full level

    void frame() override;

private:
    engine::Ref<engine::AudioSource> source_;
    void attached() override;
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
