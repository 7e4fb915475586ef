#pragma once
// The master bus: headroom, then a soft limiter. Loud sums are turned down smoothly (fast
// attack, slow release) and a soft knee rounds what still gets through, so the output never
// passes the ceiling of -1 dBFS however many sounds pile up.
namespace engine {

class Limiter {
public:
    static constexpr float kHeadroom = 0.7f;    // about -3 dB before the limiter
    static constexpr float kThreshold = 0.75f;  // the gain rider aims here
    static constexpr float kCeiling = 0.891f;   // -1 dBFS

    explicit Limiter(int sample_rate = 48000) { set_sample_rate(sample_rate); }
    void set_sample_rate(int sample_rate);
    // Limits stereo frames in place.
    void process(float* stereo, int frames);
    float gain() const { return gain_; }

    // Below the knee a sample passes as it is; above, it bends towards the ceiling.
    static float soft_clip(float x);

private:
    float gain_ = 1;
    float attack_ = 1;
    float release_ = 1;
};

}  // namespace engine
