// The zoom's text fields: a text that would run out of the box is set smaller until it fits.
#include "kit/zoom_text.hpp"

#include "kit_fixture.hpp"

#include "platform/font.hpp"
#include "platform/text_field.hpp"

#include <cmath>
#include <cstdlib>

namespace {

// The field gets its font registry directly, so unlike the label tests nothing shared has to be
// restored.
class ZoomTextTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        const char* dir = std::getenv("VEXMOOR_ASSET_DIR");
        fonts_ = std::make_shared<platform::FontRegistry>();
        // A skip in SetUp returns before the field is made, and the test body is then not run, so
        // no test meets a null field_.
        if (!dir || fonts_->register_default_fonts(dir) == 0) GTEST_SKIP() << "no generated fonts";
        platform::TextFormat f;
        f.font = "apple_font";
        f.size = 27;
        f.leading = -8;
        // The zoom fields' box.
        field_ = platform::TextField::make(fonts_, 305, 205, "-", f);
    }
    std::shared_ptr<platform::FontRegistry> fonts_;
    std::shared_ptr<platform::TextField> field_;
};

TEST_F(ZoomTextTest, LongTextsShrinkUntilTheyFitAndShortOnesGetTheirSizeBack) {
    // Eight short lines are what the field is made for.
    kit::set_zoom_text(field_, "Taunt\n\nOne\nTwo\nThree\nFour\nFive");
    EXPECT_EQ(field_->format().size, 27);
    EXPECT_TRUE(kit::text_fits(*field_));

    const std::string wrapping =
        "Shout: give another character +3 attack.\n\nAt the start of your turn, if you have 2+ monsters, your "
        "other monsters get +1 attack this turn and your hero heals 2.";
    // Plain set_text leaves the size alone, which proves that this text overflows at 27. Without
    // that check the shrinking below could pass without having been needed.
    field_->set_text(wrapping);
    ASSERT_FALSE(kit::text_fits(*field_)) << "the case must overflow at the field's own size";
    kit::set_zoom_text(field_, wrapping);
    EXPECT_TRUE(kit::text_fits(*field_));
    EXPECT_LT(field_->format().size, 27);
    EXPECT_GE(field_->format().size, 27 * kit::k_zoom_text_min_share);
    // Leading shrinks in proportion to the size, so lines keep their relative spacing: at size 18
    // it would be -8 * 18 / 27, about -5.33.
    EXPECT_DOUBLE_EQ(field_->format().leading, -8 * field_->format().size / 27);
    EXPECT_EQ(field_->format().font, "apple_font");

    // Fitting starts again from the field's first format and not from the shrunken one, so neither
    // size nor leading drifts over repeated calls.
    kit::set_zoom_text(field_, "Taunt");
    EXPECT_EQ(field_->format().size, 27);
    EXPECT_DOUBLE_EQ(field_->format().leading, -8);
}

TEST_F(ZoomTextTest, ATextTooLongEvenAtTheSmallestSizeStaysReadable) {
    std::string endless;
    // Forty sentences of 30 characters make 1200, too many for the box even at the smallest size.
    for (int i = 0; i < 40; ++i) endless += "Deal 1 damage to every enemy. ";
    kit::set_zoom_text(field_, endless);
    EXPECT_FALSE(kit::text_fits(*field_));
    // The floor is rounded up to a whole size, so it never falls below the permitted share of 27;
    // the text is left overflowing instead.
    EXPECT_EQ(field_->format().size, std::ceil(27 * kit::k_zoom_text_min_share));
    kit::set_zoom_text(field_, "");
    EXPECT_TRUE(kit::text_fits(*field_));
    EXPECT_EQ(field_->format().size, 27);
}

}  // namespace
