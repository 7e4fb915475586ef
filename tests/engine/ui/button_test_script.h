#pragma once
// A script whose operations record what they were called with, for button bindings.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace test_support {

class ClickRecorder : public engine::Behaviour {
    ENGINE_CLASS(ClickRecorder)
public:
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void take_int(int v) { calls.push_back("int " + std::to_string(v)); }
    void take_text(const std::string& s) { calls.push_back("text " + s); }
};

}  // namespace test_support
