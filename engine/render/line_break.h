#pragma once
// Where a wrapped line may break. Scripts written without spaces break between any two of their
// characters, except that closing punctuation never starts a line and an opening bracket never
// ends one; other text breaks after spaces.
#include <cstdint>

namespace eng {

bool IsCjkCodePoint(uint32_t cp);
// "，" "。" "」" ")" and their kin: they belong to the text before them.
bool IsClosingPunctuation(uint32_t cp);
// "（" "「" "《" "(" and their kin: they belong to the text after them.
bool IsOpeningBracket(uint32_t cp);
// A break between two neighbouring characters.
bool LineBreakAllowed(uint32_t before, uint32_t after);

}  // namespace eng
