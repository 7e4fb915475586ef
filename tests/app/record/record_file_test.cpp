// A record file read back holds what was written: every kind of input event, the header's
// preferences of both kinds, a screen change and the requests before and after the frames.
#include <gtest/gtest.h>

#include "app/record/input_codec.h"
#include "app/record/record_file.h"
#include "tests/support/temp_dir.h"

namespace {

using app::record::Frame;
using app::record::Header;
using engine::Input;

// Writes a header, two frames and an end line, then compares the parts read back. The first frame
// fills every field of a Frame and the second leaves all but its dt empty, so both a full and a
// bare frame make the trip.
TEST(RecordFile, ReadsBackWhatWasWritten) {
    testsupport::TempDir dir{"sirenhound-record-file"};
    const std::string path = (dir.path() / "run.rec").string();
    Header header;
    header.build = "build-id 00";
    header.kind = "window";
    header.settings = "s";
    header.scenes = "c";
    header.level = 4;
    header.assets_dir = "/assets";
    // Above 2147483647, so a seed passed through a signed 32-bit integer would come back changed.
    header.seed = 4000000000u;
    header.screen_width = 1280;
    header.screen_height = 720;
    // The quotes inside the name must be escaped in the file and restored on reading.
    header.prefs = {{"gamecoins", 200}, {"name", std::string("Rex \"the\" dog")}, {"negative", -5}};
    Frame frame;
    frame.requests = {R"({"cmd":"click","object":"Canvas/Skip"})"};
    frame.dt = 1.f / 60;
    frame.screen = std::pair{800, 600};
    frame.input = {Input::KeyEvent{engine::Key::Left, true},
                   Input::KeyEvent{engine::Key::W, false, U'z'},
                   Input::KeyEvent{engine::Key::Tab, true, U'\u00e9'},
                   Input::Window{Input::WindowChange::FocusLost},
                   Input::Window{Input::WindowChange::Restored},
                   engine::PointerInput{3, {12.5f, 700.25f}, engine::PointerPhase::Moved},
                   Input::PadConnect{true},
                   Input::PadAxis{engine::GamepadAxis::RightTrigger, 0.75f},
                   Input::PadButton{engine::GamepadButton::DpadLeft, false},
                   Input::Tilt{engine::Vec3(0.1f, -9.8f, 0.3f)},
                   Input::Tilt{std::nullopt}};
    {
        // The writer lives in its own block, so it is destroyed before the file is opened for
        // reading.
        app::record::RecordWriter writer;
        ASSERT_EQ(writer.open(path, header), "");
        writer.write(frame);
        writer.write(Frame{{}, 0.1f, std::nullopt, {}});
        writer.finish({R"({"cmd":"prefs","key":"a","set":1})"}, "0123456789abcdef");
    }

    std::string error;
    const auto record = app::record::read_record(path, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->header.prefs, header.prefs);
    EXPECT_EQ(record->header.level, 4);
    EXPECT_EQ(record->header.seed, 4000000000u);
    ASSERT_EQ(record->frames.size(), 2u);
    const Frame& back = record->frames[0];
    EXPECT_EQ(back.requests, frame.requests);
    // An exact comparison: 1/60 has no finite binary form, so the text must carry enough digits to
    // give back the same float.
    EXPECT_EQ(back.dt, frame.dt);
    EXPECT_EQ(back.screen, frame.screen);
    ASSERT_EQ(back.input.size(), frame.input.size());
    // Events are compared by their encoded form, which covers the different kinds with one check.
    for (size_t i = 0; i < frame.input.size(); ++i)
        EXPECT_EQ(app::record::encode_event(back.input[i]), app::record::encode_event(frame.input[i])) << i;
    EXPECT_EQ(record->frames[1].dt, 0.1f);
    EXPECT_EQ(record->last_requests.size(), 1u);
    EXPECT_EQ(record->digest, "0123456789abcdef");
}

// Each text is valid JSON, so parsing passes and the refusal must come from decode_event. They
// cover unknown names (f13, hover, blink, smell), a value of the wrong type, a tilt of two numbers
// instead of three, and 1e300, which is beyond the largest float, about 3.4e38.
TEST(RecordFile, AnEventThisBuildDoesNotKnowIsNamed) {
    for (const char* text : {R"({"key":"f13","down":true})", R"({"pointer":0,"x":1,"y":2,"phase":"hover"})",
                             R"({"axis":"left_x","value":"far"})", R"({"tilt":[1,2]})", R"({"tilt":[1,2,1e300]})", R"({"smell":"bacon"})",
                             R"({"key":"w","down":true,"keycode":"zz"})", R"({"window":"blink"})"}) {
        std::string error;
        EXPECT_FALSE(app::record::decode_event(nlohmann::json::parse(text), error)) << text;
        EXPECT_NE(error.find("an input event this build does not know"), std::string::npos) << text;
    }
}

}  // namespace
