#pragma once
// Rows of the game's JSON tables under "Data/". Field names are the JSON keys; a key missing
// from a file leaves the zero value and unknown keys are skipped.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// A 2D point as the tables write it: {"x": ..., "y": ...}.
struct DataVector2 {
  float x = 0.0f;
  float y = 0.0f;

  DataVector2() = default;
  DataVector2(float x_, float y_) : x(x_), y(y_) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DataVector2, x, y)

// One stage; the stage id is the row's position in AllStageInfo::stageInfos.
struct StageInfo {
  std::string Name;
  std::string Map;
  float InitPointX = 0.0f;
  float InitPointY = 0.0f;
  std::string StageBGM;
  bool CustomLoseBgm = false;
  int LoadingType = 0;
  int TimerType = 0;
  int Countdown = 0;
  int Player = 0;
  bool RoguePowerUps = false;
  int ControlType = 0;
  int Part = 0;
  int DestructivePower = 0;
  int Speed = 0;
  int Range = 0;
  int Persistence = 0;
  int Precision = 0;
  int DevelopmentalPotential = 0;

  StageInfo() = default;
  StageInfo(std::string name, std::string map, float initPointX, float initPointY, std::string stageBgm,
            bool customLoseBgm, int loadingType, int timerType, int countdown, int player, bool roguePowerUps,
            int controlType, int part, int destructivePower, int speed, int range, int persistence,
            int precision, int developmentalPotential)
      : Name(std::move(name)),
        Map(std::move(map)),
        InitPointX(initPointX),
        InitPointY(initPointY),
        StageBGM(std::move(stageBgm)),
        CustomLoseBgm(customLoseBgm),
        LoadingType(loadingType),
        TimerType(timerType),
        Countdown(countdown),
        Player(player),
        RoguePowerUps(roguePowerUps),
        ControlType(controlType),
        Part(part),
        DestructivePower(destructivePower),
        Speed(speed),
        Range(range),
        Persistence(persistence),
        Precision(precision),
        DevelopmentalPotential(developmentalPotential) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StageInfo, Name, Map, InitPointX, InitPointY, StageBGM,
                                                CustomLoseBgm, LoadingType, TimerType, Countdown, Player,
                                                RoguePowerUps, ControlType, Part, DestructivePower, Speed,
                                                Range, Persistence, Precision, DevelopmentalPotential)

struct AllStageInfo {
  std::vector<StageInfo> stageInfos;

  AllStageInfo() = default;
  explicit AllStageInfo(std::vector<StageInfo> infos) : stageInfos(std::move(infos)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllStageInfo, stageInfos)

// One playable character; the row index is the character id (0 to 13).
struct CharStats {
  int MaximumHP = 0;
  int ManaRegeneration = 0;
  int Attack = 0;
  int MoveSpeed = 0;
  int MpCost = 0;
  int IggySpt = 0;

  CharStats() = default;
  CharStats(int maximumHp, int manaRegeneration, int attack, int moveSpeed, int mpCost, int iggySpt)
      : MaximumHP(maximumHp),
        ManaRegeneration(manaRegeneration),
        Attack(attack),
        MoveSpeed(moveSpeed),
        MpCost(mpCost),
        IggySpt(iggySpt) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharStats, MaximumHP, ManaRegeneration, Attack, MoveSpeed,
                                                MpCost, IggySpt)

struct AllCharStats {
  int charStatsNum = 0;
  std::vector<CharStats> charStats;

  AllCharStats() = default;
  AllCharStats(int num, std::vector<CharStats> stats) : charStatsNum(num), charStats(std::move(stats)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllCharStats, charStatsNum, charStats)

// One skill; the row index is the skill id. Cooldown, Mana and Ctrl of -1 hide that part of a card.
struct CharSkill {
  int ID = 0;
  std::string Name;
  std::string Description;
  int Cooldown = 0;
  int Mana = 0;
  int Ctrl = 0;

  CharSkill() = default;
  CharSkill(int id, std::string name, std::string description, int cooldown, int mana, int ctrl)
      : ID(id),
        Name(std::move(name)),
        Description(std::move(description)),
        Cooldown(cooldown),
        Mana(mana),
        Ctrl(ctrl) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharSkill, ID, Name, Description, Cooldown, Mana, Ctrl)

struct AllCharSkill {
  int charSkillNum = 0;
  std::vector<CharSkill> charSkills;

  AllCharSkill() = default;
  AllCharSkill(int num, std::vector<CharSkill> skills) : charSkillNum(num), charSkills(std::move(skills)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllCharSkill, charSkillNum, charSkills)

// One skill slot; the row index is the slot id, CharSkills holds its two candidate skill ids.
struct CharSlot {
  int ID = 0;
  std::vector<int> CharSkills;

  CharSlot() = default;
  CharSlot(int id, std::vector<int> charSkills) : ID(id), CharSkills(std::move(charSkills)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharSlot, ID, CharSkills)

struct AllCharSlot {
  int charSlotNum = 0;
  std::vector<CharSlot> charSlots;

  AllCharSlot() = default;
  AllCharSlot(int num, std::vector<CharSlot> slots) : charSlotNum(num), charSlots(std::move(slots)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllCharSlot, charSlotNum, charSlots)

// One permanent rogue upgrade. Description has one text per level (so the top level is its size - 1);
// Cost is indexed by the current level, AllCost by the level reached.
struct RogueUpgrade {
  int ID = 0;
  std::string Name;
  std::vector<std::string> Description;
  std::vector<int> Cost;
  std::vector<int> AllCost;

  RogueUpgrade() = default;
  RogueUpgrade(int id, std::string name, std::vector<std::string> description, std::vector<int> cost,
               std::vector<int> allCost)
      : ID(id),
        Name(std::move(name)),
        Description(std::move(description)),
        Cost(std::move(cost)),
        AllCost(std::move(allCost)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RogueUpgrade, ID, Name, Description, Cost, AllCost)

// upgradeNum is the one count the game reads: it bounds the upgrade ids.
struct AllRogueUpgrade {
  int upgradeNum = 0;
  std::vector<RogueUpgrade> rogueUpgrades;

  AllRogueUpgrade() = default;
  AllRogueUpgrade(int num, std::vector<RogueUpgrade> upgrades)
      : upgradeNum(num), rogueUpgrades(std::move(upgrades)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllRogueUpgrade, upgradeNum, rogueUpgrades)

// One rogue enemy or boss; Name is its template under "RogueEnemy/" or "RogueBoss/".
struct EnemiesStats {
  std::string Name;
  int HP = 0;
  int MoveSpeed = 0;
  int Atk = 0;
  int XP = 0;
  int Gold = 0;
  DataVector2 SpawnV2;

  EnemiesStats() = default;
  EnemiesStats(std::string name, int hp, int moveSpeed, int atk, int xp, int gold, DataVector2 spawnV2)
      : Name(std::move(name)), HP(hp), MoveSpeed(moveSpeed), Atk(atk), XP(xp), Gold(gold), SpawnV2(spawnV2) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EnemiesStats, Name, HP, MoveSpeed, Atk, XP, Gold, SpawnV2)

// Shape of both "Data/AllEnemiesStats" and "Data/AllBossesStats"; the row index is the id.
struct AllEnemiesStats {
  int enemiesNum = 0;
  std::vector<EnemiesStats> enemiesStats;

  AllEnemiesStats() = default;
  AllEnemiesStats(int num, std::vector<EnemiesStats> stats)
      : enemiesNum(num), enemiesStats(std::move(stats)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllEnemiesStats, enemiesNum, enemiesStats)

// One unlockable entry; the index is its position in the array of its kind.
struct CollectData {
  int ID = 0;
  std::string Title;

  CollectData() = default;
  CollectData(int id, std::string title) : ID(id), Title(std::move(title)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CollectData, ID, Title)

// One array per unlock kind: System 0, Character 1, Skill 2, Item 3.
struct AllCollectData {
  std::vector<CollectData> collectSystem;
  std::vector<CollectData> collectCharacter;
  std::vector<CollectData> collectSkill;
  std::vector<CollectData> collectItem;

  AllCollectData() = default;
  AllCollectData(std::vector<CollectData> system, std::vector<CollectData> character,
                 std::vector<CollectData> skill, std::vector<CollectData> item)
      : collectSystem(std::move(system)),
        collectCharacter(std::move(character)),
        collectSkill(std::move(skill)),
        collectItem(std::move(item)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllCollectData, collectSystem, collectCharacter, collectSkill,
                                                collectItem)

// One car of the duel mini-game; the row index is the car id (0 to 9).
struct VehicleData {
  std::string Name;
  float Mass = 0.0f;
  int SpeedMax = 0;
  float SpeedAcceleration = 0.0f;
  int Rotate = 0;

  VehicleData() = default;
  VehicleData(std::string name, float mass, int speedMax, float speedAcceleration, int rotate)
      : Name(std::move(name)),
        Mass(mass),
        SpeedMax(speedMax),
        SpeedAcceleration(speedAcceleration),
        Rotate(rotate) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VehicleData, Name, Mass, SpeedMax, SpeedAcceleration, Rotate)

struct AllVehicleData {
  int vehicleNum = 0;
  std::vector<VehicleData> vehicleData;

  AllVehicleData() = default;
  AllVehicleData(int num, std::vector<VehicleData> data) : vehicleNum(num), vehicleData(std::move(data)) {}
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AllVehicleData, vehicleNum, vehicleData)
