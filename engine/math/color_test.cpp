/*
 * Checks colour construction, blending, arithmetic, tolerant equality and byte conversion. Most
 * expected values go through a helper that compares channel by channel, because the colour's own
 * equality is looser and is itself under test here.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace Smeltry {
namespace {

// EXPECT_FLOAT_EQ allows 4 units in the last place, far tighter than the 1e-5 of operator== for
// values around 1.
void ExpectChannels(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(ColorTest, DefaultIsTransparentBlack) {
    ExpectChannels(Color(), 0, 0, 0, 0);
}

TEST(ColorTest, ThreeChannelConstructorIsOpaque) {
    ExpectChannels(Color(0.1f, 0.2f, 0.3f), 0.1f, 0.2f, 0.3f, 1);
}

TEST(ColorTest, NamedColours) {
    ExpectChannels(Color::white(), 1, 1, 1, 1);
    ExpectChannels(Color::black(), 0, 0, 0, 1);
    ExpectChannels(Color::clear(), 0, 0, 0, 0);
    ExpectChannels(Color::red(), 1, 0, 0, 1);
    ExpectChannels(Color::green(), 0, 1, 0, 1);
    ExpectChannels(Color::blue(), 0, 0, 1, 1);
}

TEST(ColorTest, LerpClampsPerChannel) {
    ExpectChannels(Color::Lerp(Color::black(), Color::white(), 0.25f), 0.25f, 0.25f, 0.25f, 1);
    // Alpha blends as well, from 0 to 1, so halfway it is 0.5.
    ExpectChannels(Color::Lerp(Color::clear(), Color::red(), 0.5f), 0.5f, 0, 0, 0.5f);
    ExpectChannels(Color::Lerp(Color::black(), Color::white(), 2.0f), 1, 1, 1, 1);
    ExpectChannels(Color::Lerp(Color::black(), Color::white(), -1.0f), 0, 0, 0, 1);
    // Twice the way from 0 to 0.5 is 1, while alpha is 1 at both ends and stays there.
    ExpectChannels(Color::LerpUnclamped(Color::black(), Color(0.5f, 0.5f, 0.5f), 2.0f), 1, 1, 1, 1);
    // One step backwards: 0.5 + (1 - 0.5) * -1 = 0 in each channel.
    ExpectChannels(Color::LerpUnclamped(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::white(), -1.0f), 0, 0, 0, 0);
}

TEST(ColorTest, EqualityToleratesFloatNoise) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // A difference of 1e-6 squares to 1e-12, below the limit of about 1e-10; the 1e-4 on the next
    // line squares to 1e-8, above it.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f), Color(0.1f + 1e-6f, 0.2f, 0.3f, 0.4f));
    EXPECT_NE(Color(0.1f, 0.2f, 0.3f, 0.4f), Color(0.1f + 1e-4f, 0.2f, 0.3f, 0.4f));
    EXPECT_NE(Color::red(), Color::green());
    EXPECT_NE(Color::black(), Color::clear()) << "alpha counts";
}

TEST(ColorTest, ArithmeticIsPerChannel) {
    ExpectChannels(Color(0.1f, 0.2f, 0.3f, 0.4f) + Color(0.1f, 0.1f, 0.1f, 0.1f), 0.2f, 0.3f, 0.4f, 0.5f);
    ExpectChannels(Color(0.5f, 0.5f, 1, 1) * Color(0.5f, 1, 0.25f, 0.5f), 0.25f, 0.5f, 0.25f, 0.5f);
    // Scaling by a number includes alpha, so opaque white becomes half transparent.
    ExpectChannels(Color::white() * 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
}

TEST(ColorTest, ToColor32RoundsToNearestAndClamps) {
    struct Case {
        float channel;
        int byte;
    };
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128} /* 127.5, half to even */,
        {0.25f, 64} /* 63.75 */,
        {0.1f, 26} /* 25.5 in float, to even */,
        {0.7f, 178} /* 178.5 in float, to even */,
        {-0.5f, 0},
        {1.5f, 255},
        {2.0f / 255.0f, 2},
    };
    for (const Case& c : cases) {
        // The same value goes into all four channels; checking the first and the last shows that
        // alpha is rounded and clamped like a colour.
        const Color32 out = Color(c.channel, c.channel, c.channel, c.channel).ToColor32();
        EXPECT_EQ(out.r, c.byte) << c.channel;
        EXPECT_EQ(out.a, c.byte) << c.channel;
    }
    EXPECT_EQ(Color::red().ToColor32(), Color32(255, 0, 0, 255));
    // Fifths of 255 are whole numbers (0.2 * 255 = 51), and four different values would reveal
    // swapped channels.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).ToColor32(), Color32(51, 102, 153, 204));
}

TEST(ColorTest, FromColor32DividesBy255) {
    ExpectChannels(Color::FromColor32(Color32(255, 0, 51, 128)), 1, 0, 0.2f, 128.0f / 255.0f);
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int v = 0; v <= 255; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        const Color32 c(byte, byte, byte, byte);
        EXPECT_EQ(Color::FromColor32(c).ToColor32(), c) << "bytes survive the round trip: " << v;
    }
}

}  // namespace
}  // namespace Smeltry
