#pragma once
// The on-screen driving controls. Each takes the UI's pointer events on its rectangle (the
// object needs a raycast-target graphic, an Image) and adds its share to the driving actions
// while it is shown. Fingers are tracked by id: a control stays held while any finger that
// pressed it is down. A finger that slides off a button lets go of it; the wheel keeps
// turning wherever the finger goes.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/pointer.h"
#include "engine/vehicle/driving_input.h"

namespace engine {

class DrivingControl : public Behaviour, public PointerHandler {
    ENGINE_CLASS(DrivingControl)
public:
    ~DrivingControl() override;

    void on_pointer_down(const PointerEvent& e) override { pointer_down(e.pointer_id); }
    void on_pointer_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override { pointer_up(e.pointer_id); }

    // The same by pointer id (tests, the automation console).
    void pointer_down(int pointer);
    void pointer_drag(int pointer, const Vec2& delta);
    void pointer_up(int pointer);

    // Held down at this moment.
    bool pressed() const { return !pointers_.empty(); }
    // Whether a finger put on it now would press it: shown, and the topmost element under its
    // centre is this control. A control off the UI (no rectangle) takes one while shown.
    bool takes_touch() const;

    virtual void contribute(DrivingActions& actions, SteeringSource steering) const = 0;

protected:
    void activity_changed(bool active) override;
    void detaching() override;
    virtual bool follows_finger_off() const { return false; }
    virtual void grabbed() {}  // the first finger went down
    virtual void dragged(const Vec2& /*delta*/) {}
    virtual void released() {}  // the last finger let go

private:
    void release_all();
    void hide();
    std::vector<int> pointers_;
    DrivingDevices* shown_in_ = nullptr;  // the running engine's, while on show
};

// Accelerator, or the brake pedal that reverses once the truck stands.
class PedalButton : public DrivingControl {
    ENGINE_CLASS(PedalButton)
public:
    enum Pedal { Accelerate = 0, Brake = 1 };
    friend constexpr Pedal enum_last(Pedal) { return Brake; }
    Pedal pedal = Accelerate;
    void contribute(DrivingActions& actions, SteeringSource steering) const override;
};

// Steers while the buttons are the steering source.
class SteerButton : public DrivingControl {
    ENGINE_CLASS(SteerButton)
public:
    enum Direction { Left = 0, Right = 1 };
    friend constexpr Direction enum_last(Direction) { return Right; }
    Direction direction = Left;
    void contribute(DrivingActions& actions, SteeringSource steering) const override;
};

// Brakes at full strength while held (no reversing). Scripts read held(): the keyboard's and
// the gamepad's handbrake hold it too, wherever a finger could.
class BrakeButton : public DrivingControl {
    ENGINE_CLASS(BrakeButton)
public:
    bool held() const;
    void contribute(DrivingActions& actions, SteeringSource steering) const override;
};

// Turned by dragging sideways; springs back to the centre once let go. Steers while the
// wheel is the steering source. Its object turns with it about the screen's axis.
class SteeringWheel : public DrivingControl {
    ENGINE_CLASS(SteeringWheel)
public:
    float max_angle = 180;         // degrees at full lock
    float degrees_per_pixel = 0.75f;
    float return_speed = 540;      // degrees per second, back to the centre

    // Degrees, positive to the right; counts the spring back in real (unscaled) time.
    float angle() const;
    void contribute(DrivingActions& actions, SteeringSource steering) const override;

    void late_frame() override;  // shows the angle

protected:
    bool follows_finger_off() const override { return true; }
    void grabbed() override;
    void dragged(const Vec2& delta) override;
    void released() override;

private:
    float held_angle_ = 0;    // while held; at the release, the angle it springs back from
    double released_at_ = 0;  // unscaled time of the release
};

}  // namespace engine
