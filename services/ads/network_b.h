#pragma once
// Network B: full-screen videos by placement, each show reporting one result.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace services::ads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What a placement can show right now. Showing it uses it up.
struct PlacementContent {
    std::string placement_id;
    std::uint64_t serial = 0;  // the provider's own mark of this fill
};

// May be called on any thread.
using ShowResultHandler = std::function<void(ShowResult)>;

class NetworkB {
public:
    virtual ~NetworkB() = default;
    virtual bool is_supported() const = 0;
    virtual bool is_initialized() const = 0;
    virtual void initialize(const std::string& game_id, bool test_mode) = 0;
    // Null when the placement has nothing showable.
    virtual std::shared_ptr<PlacementContent> content(const std::string& placement_id) = 0;
    virtual void show(const std::shared_ptr<PlacementContent>& content, ShowResultHandler on_result = {}) = 0;
};

}  // namespace services::ads
