#include "shell/hud/slider_boss.h"

#include "engine/anim/animator.h"
#include "engine/ui/text.h"

namespace {
// Ids 8, 21-27, 34, 35 and 52 have no name.
const std::pair<int, const char*> kBossNames[] = {
    {-1, ""},           {0, "阿布德尔"},   {1, "花京院典明"},   {2, "波魯納雷夫"},   {3, "暗青の月"},
    {4, "力"},          {5, "呪いの迪波"}, {6, "黄の節制"},     {7, "荷爾•荷斯"},    {9, "恩雅婆婆"},
    {10, "死神13"},     {11, "審判"},      {12, "女教皇"},      {13, "恩多爾"},      {14, "阿努比斯"},
    {15, "波魯納雷夫"}, {16, "玛莱雅"},    {17, "佩特夏"},      {18, "瓦尼拉•艾斯"}, {19, "DIO"},
    {20, "DIO"},        {28, "娃娃脸"},    {29, "里苏特"},      {30, "辛红辣椒"},    {31, "瓦姆乌"},
    {32, "阿雷西"},     {33, "富冈义勇"},  {36, "迪奥•布兰度"}, {37, "艾斯迪斯"},    {38, "锖兔"},
    {39, "猗窩座"},     {40, "普奇神父"},  {41, "小林玉美"},    {42, "福葛"},        {43, "布加拉提"},
    {44, "加丘"},       {45, "卡兹"},      {46, "卡兹"},        {47, "吉良吉影"},    {48, "吉良吉影"},
    {49, "伍斯伍德"},   {50, "托比歐"},    {51, "迪亞波羅"},    {53, "科迪"},        {54, "熔火騎士"},
    {55, "雷克斯諾"},   {56, "沙魯"},      {57, "Sans"},        {58, "德拉庫拉"},    {59, "安保巡逻机甲"},
    {60, "隼龙"},       {61, "西蒙"},      {62, "洛克人"},
};
}  // namespace

void SliderBoss::OnCreate() {
  Singleton<SliderBoss>::OnCreate();
  bossNameDict.clear();
  for (const auto& [id, name] : kBossNames) bossNameDict.emplace(id, name);
}

UISlider* SliderBoss::GetHpSliderSetName(int id) {
  std::string name;
  if (auto it = bossNameDict.find(id); it != bossNameDict.end()) {
    name = it->second;
  } else {
    name = "未知Boss";
    eng::Log::Warning("不存在id为" + std::to_string(id) + "的Boss名字", &object());
  }
  if (eng::ui::Text* t = bossNameText.get()) t->SetText(name);
  return hpSlider.get();
}

UISlider* SliderBoss::InitMpSlider() {
  UISlider* s = mpSlider.get();
  if (s) s->object().SetActive(true);
  return s;
}

void SliderBoss::PlayAnimToOn() {
  if (eng::Animator* a = anim.get()) a->Play("toOn");
}

void SliderBoss::PlayAnimToOff() {
  if (eng::Animator* a = anim.get()) a->Play("toOff");
}
