// Wrapping: closing punctuation stays with the text before it, opening brackets go with the text
// after them, other scripts break at spaces.
#include "engine/render/line_break.h"

#include <gtest/gtest.h>

#include "engine/render/text_raster.h"
#include "tests/support/headless.h"

namespace {

// The order of the two characters matters: （ before 一 forbids a break, while 字 before （ allows
// one.
struct BreakCase {
  const char* name;
  uint32_t before, after;
  bool allowed;
};

class LineBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreak, BetweenTwoCharacters) {
  EXPECT_EQ(eng::LineBreakAllowed(GetParam().before, GetParam().after), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreak,
                         ::testing::Values(BreakCase{"BetweenHanzi", U'开', U'启', true},
                                           BreakCase{"NeverBeforeAFullWidthComma", U'后', U'，', false},
                                           BreakCase{"NeverBeforeAFullStop", U'币', U'。', false},
                                           BreakCase{"NeverBeforeAClosingQuote", U'字', U'」', false},
                                           BreakCase{"NeverAfterAnOpeningBracket", U'（', U'一', false},
                                           BreakCase{"NeverAfterAnOpeningQuote", U'「', U'字', false},
                                           BreakCase{"AfterACommaBeforeHanzi", U'，', U'所', true},
                                           BreakCase{"BeforeAnOpeningBracket", U'字', U'（', true},
                                           BreakCase{"NeverBeforeAProlongedSoundMark", U'ラ', U'ー', false},
                                           BreakCase{"NotInsideALatinWord", U'a', U'b', false},
                                           BreakCase{"AfterASpace", U' ', U'w', true},
                                           BreakCase{"NeverBeforeALatinComma", U'字', U',', false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Wrapping : public test::Headless {
 protected:
  // The widest line sets the image width, so the result shows where the text was cut; a wrap of 0
  // measures the text on one line.
  float Width(const char* text, float wrap) {
    eng::TextStyle style;
    style.fontSize = 20.f;
    return eng::RasterizeText(text, style, 1.f, wrap).size.x;
  }
};

TEST_F(Wrapping, ACommaAtTheEdgeHangsAndABracketMovesDown) {
  if (!eng::TextFontAvailable()) GTEST_SKIP() << "no font";
  const float four = Width("一二三四", 0.f), three = Width("一二三", 0.f);
  // The difference of two widths is one glyph's advance without any fixed margin. With an advance
  // of 20 and no margin, wrap is 80 - 1 + 10 = 89.
  const float wrap = four - 1.f + 0.5f * (Width("一二三四五", 0.f) - four);  // four glyphs and a half
  // With those numbers the comma ends at 100, past the limit of 89. Had it moved down, the widest
  // line would be just the four characters.
  EXPECT_GT(Width("一二三四，五", wrap), four + 1.f) << "the comma stays on the first line";
  // The limit drops to 89 - 10 = 79, so the bracket, which would end at 80, does not fit and the
  // three characters before it are the widest line at 60.
  EXPECT_NEAR(Width("一二三（四", wrap - 0.5f * (four - three)), three, 1.f) << "the bracket goes down";
}

}  // namespace
