#pragma once
// Size of the drawing surface in pixels. The window sets it; headless runs keep the default.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.f; }
    // Taller than wide: a phone held upright.
    static bool portrait() { return height_ > width_; }
    // Sizes below one pixel are raised to one, so scales and aspects stay finite.
    static void set_size(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
