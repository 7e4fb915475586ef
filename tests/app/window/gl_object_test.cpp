// Owning GL handles free each object once, whoever ends up holding it.
#include "app/window/gl_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned> freed;
void note_free(unsigned id) { freed.push_back(id); }
using Handle = app::gl::Object<note_free>;

TEST(GlObject, EachObjectIsFreedOnceByItsLastHolder) {
    freed.clear();
    {
        Handle a(7);
        Handle b(std::move(a));  // a holds nothing now
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), 7u);
        Handle c(9);
        c = std::move(b);  // c's 9 goes, 7 moves over
        EXPECT_EQ(freed, std::vector<unsigned>{9});
        c.reset(11);
        EXPECT_EQ(freed, (std::vector<unsigned>{9, 7}));
        Handle none;  // holds nothing, frees nothing
    }
    EXPECT_EQ(freed, (std::vector<unsigned>{9, 7, 11}));
}

}  // namespace
