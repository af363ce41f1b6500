// A damage table hands attack x factor, rounded as each row says, to each row's member.
#include "core/damage_table.h"

#include <gtest/gtest.h>

namespace {

struct Numbers {
  int even = -1, down = -1, up = -1, small = -1;
};

constexpr DamageRow<Numbers> kRows[] = {
    {NumberIn<&Numbers::even>, 2.5f},
    {NumberIn<&Numbers::down>, 2.5f, Rounding::Down},
    {NumberIn<&Numbers::up>, 2.3f, Rounding::Up},
    {NumberIn<&Numbers::small>, 0.1f},
};

TEST(DamageTable, EachRowRoundsItsOwnProduct) {
  Numbers n;
  ApplyDamages(n, 5.f, kRows);  // 12.5, 12.5, 11.5, 0.5
  EXPECT_EQ(n.even, 12) << "halves go to the even neighbour";
  EXPECT_EQ(n.down, 12);
  EXPECT_EQ(n.up, 12);
  EXPECT_EQ(n.small, 0);
  ApplyDamages(n, 3.f, kRows);  // 7.5, 7.5, 6.9, 0.3
  EXPECT_EQ(n.even, 8);
  EXPECT_EQ(n.down, 7);
  EXPECT_EQ(n.up, 7);
  EXPECT_EQ(n.small, 0);
}

}  // namespace
