/*
 * Defines the row types of the data tables and, beside each, a compile-time list that ties its
 * JSON keys to its members. A generic walker takes TableFields<T>::list, visits the entries in
 * order and reaches each field of a row through its member pointer, so reading and writing need no
 * code per type. Types nest: a table holds a vector of rows, and a row may hold another listed
 * type. A member left out of its list is neither read nor written, so a struct and its list must
 * change together.
 */
#pragma once
// Rows of the game's JSON tables under "Data/". Field names are the JSON keys; a key missing
// from a file leaves the zero value and unknown keys are skipped.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Each row type lists its fields once, by JSON key; the table reader and the authoring writer
// both walk that list.
template <class R, class M>
struct TableField {
  // Compared with the file's key exactly, including case. Only the pointer is kept, so it must
  // refer to text that outlives the list, as a string literal does.
  const char* key;
  // Names a field without naming a row: row.*member gives that field in whichever row is at hand,
  // as a target when reading and a source when writing.
  M R::*member;
};
// Deduces the row and field types from the member pointer, so the lists need not spell them out.
// MakeField("x", &DataVector2::x) yields a TableField<DataVector2, float>.
template <class R, class M>
constexpr TableField<R, M> MakeField(const char* key, M R::*member) {
  return {key, member};
}
// Left undefined on purpose for types without a list: TableFields<T>::list is then ill-formed,
// which is how the constraints on the reader and writer tell row types from plain values such as
// int.
template <class R>
struct TableFields;  // specialised after each row type: static constexpr auto list

// A 2D point as the tables write it: {"x": ..., "y": ...}.
struct DataVector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Declaring the other constructor removes the implicit default one, and the reader needs it: it
  // creates an element with T item{} before filling in its fields.
  DataVector2() = default;
  DataVector2(float x_, float y_) : x(x_), y(y_) {}
};
template <>
struct TableFields<DataVector2> {
  // A static constexpr member is implicitly inline, so including this header in several source
  // files still gives one list. The entries differ in type, hence a tuple rather than an array.
  static constexpr auto list =
      std::make_tuple(MakeField("x", &DataVector2::x), MakeField("y", &DataVector2::y));
};

// One stage; the stage id is the row's position in AllStageInfo::stageInfos.
struct StageInfo {
  std::string Name;
  std::string Map;
  // The start point is two separate numbers here, not a DataVector2, so the file has the keys
  // InitPointX and InitPointY directly in the stage object.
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
  // Arguments follow the order of the members. From controlType on they are all ints, so the
  // compiler cannot notice two of them swapped.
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
template <>
struct TableFields<StageInfo> {
  // A new stage field takes an entry here besides the member and the constructor argument. The
  // order of entries decides only the order of reading, and so of any log messages; values are
  // found by key.
  static constexpr auto list = std::make_tuple(
      MakeField("Name", &StageInfo::Name), MakeField("Map", &StageInfo::Map),
      MakeField("InitPointX", &StageInfo::InitPointX), MakeField("InitPointY", &StageInfo::InitPointY),
      MakeField("StageBGM", &StageInfo::StageBGM), MakeField("CustomLoseBgm", &StageInfo::CustomLoseBgm),
      MakeField("LoadingType", &StageInfo::LoadingType), MakeField("TimerType", &StageInfo::TimerType),
      MakeField("Countdown", &StageInfo::Countdown), MakeField("Player", &StageInfo::Player),
      MakeField("RoguePowerUps", &StageInfo::RoguePowerUps),
      MakeField("ControlType", &StageInfo::ControlType), MakeField("Part", &StageInfo::Part),
      MakeField("DestructivePower", &StageInfo::DestructivePower), MakeField("Speed", &StageInfo::Speed),
      MakeField("Range", &StageInfo::Range), MakeField("Persistence", &StageInfo::Persistence),
      MakeField("Precision", &StageInfo::Precision),
      MakeField("DevelopmentalPotential", &StageInfo::DevelopmentalPotential));
};

struct AllStageInfo {
  // There is no separate count, so the number of stages is the size of this vector. Inserting a
  // row in the middle shifts the id of each later stage; appending keeps the existing ids.
  std::vector<StageInfo> stageInfos;

  AllStageInfo() = default;
  // Explicit, so that a bare vector of stages does not turn into a table unnoticed.
  explicit AllStageInfo(std::vector<StageInfo> infos) : stageInfos(std::move(infos)) {}
};
template <>
struct TableFields<AllStageInfo> {
  // The rows sit under a key of their own, so the file's outermost value is an object of the form
  // {"stageInfos": [...]}.
  static constexpr auto list = std::make_tuple(MakeField("stageInfos", &AllStageInfo::stageInfos));
};

// One playable character; the row index is the character id (0 to 13).
struct CharStats {
  // These are whole numbers in the file as well: the int reader logs a value it cannot take and
  // leaves the 0 given here.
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
template <>
struct TableFields<CharStats> {
  static constexpr auto list =
      std::make_tuple(MakeField("MaximumHP", &CharStats::MaximumHP),
                      MakeField("ManaRegeneration", &CharStats::ManaRegeneration),
                      MakeField("Attack", &CharStats::Attack), MakeField("MoveSpeed", &CharStats::MoveSpeed),
                      MakeField("MpCost", &CharStats::MpCost), MakeField("IggySpt", &CharStats::IggySpt));
};

struct AllCharStats {
  // Taken from the file as it stands and not compared with the array. A file that says 14 but
  // lists 13 rows loads with both values, so use charStats.size() to bound an index.
  int charStatsNum = 0;
  std::vector<CharStats> charStats;

  AllCharStats() = default;
  // The vector is taken by value and moved in, so passing a temporary copies no rows.
  AllCharStats(int num, std::vector<CharStats> stats) : charStatsNum(num), charStats(std::move(stats)) {}
};
template <>
struct TableFields<AllCharStats> {
  static constexpr auto list = std::make_tuple(MakeField("charStatsNum", &AllCharStats::charStatsNum),
                                               MakeField("charStats", &AllCharStats::charStats));
};

// One skill; the row index is the skill id. Cooldown, Mana and Ctrl of -1 hide that part of a card.
struct CharSkill {
  // Plain data from the file. It is not checked against the row's position, which is what
  // identifies the skill, so the two have to be kept equal in the file.
  int ID = 0;
  std::string Name;
  std::string Description;
  // A key missing from the file leaves 0, not -1, so this part of the card is hidden only when the
  // file says -1 outright. The same goes for Mana and Ctrl.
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
template <>
struct TableFields<CharSkill> {
  static constexpr auto list = std::make_tuple(
      MakeField("ID", &CharSkill::ID), MakeField("Name", &CharSkill::Name),
      MakeField("Description", &CharSkill::Description), MakeField("Cooldown", &CharSkill::Cooldown),
      MakeField("Mana", &CharSkill::Mana), MakeField("Ctrl", &CharSkill::Ctrl));
};

struct AllCharSkill {
  // Filled from its own key, independently of how many skills the array holds.
  int charSkillNum = 0;
  std::vector<CharSkill> charSkills;

  AllCharSkill() = default;
  AllCharSkill(int num, std::vector<CharSkill> skills) : charSkillNum(num), charSkills(std::move(skills)) {}
};
template <>
struct TableFields<AllCharSkill> {
  static constexpr auto list = std::make_tuple(MakeField("charSkillNum", &AllCharSkill::charSkillNum),
                                               MakeField("charSkills", &AllCharSkill::charSkills));
};

// One skill slot; the row index is the slot id, CharSkills holds its two candidate skill ids.
struct CharSlot {
  int ID = 0;
  // The reader accepts an array of any length and a missing key leaves it empty, so the size needs
  // checking before an index is used. An element of the wrong kind keeps its place as 0, which is
  // also the id of the first skill.
  std::vector<int> CharSkills;

  CharSlot() = default;
  CharSlot(int id, std::vector<int> charSkills) : ID(id), CharSkills(std::move(charSkills)) {}
};
template <>
struct TableFields<CharSlot> {
  static constexpr auto list =
      std::make_tuple(MakeField("ID", &CharSlot::ID), MakeField("CharSkills", &CharSlot::CharSkills));
};

struct AllCharSlot {
  int charSlotNum = 0;
  // A bad row is kept as a default slot instead of being dropped, so the rows after it keep their
  // ids.
  std::vector<CharSlot> charSlots;

  AllCharSlot() = default;
  AllCharSlot(int num, std::vector<CharSlot> slots) : charSlotNum(num), charSlots(std::move(slots)) {}
};
template <>
struct TableFields<AllCharSlot> {
  static constexpr auto list = std::make_tuple(MakeField("charSlotNum", &AllCharSlot::charSlotNum),
                                               MakeField("charSlots", &AllCharSlot::charSlots));
};

// One permanent rogue upgrade. Description has one text per level (so the top level is its size - 1);
// Cost is indexed by the current level, AllCost by the level reached.
struct RogueUpgrade {
  int ID = 0;
  std::string Name;
  // Four texts, for example, mean levels 0 to 3, with Description[0] shown before anything is
  // bought.
  std::vector<std::string> Description;
  // At level 1 the entry to use is Cost[1]; after the step to level 2 the matching total is
  // AllCost[2]. The arrays are read independently, so their lengths must be kept in step in the
  // file.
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
template <>
struct TableFields<RogueUpgrade> {
  static constexpr auto list =
      std::make_tuple(MakeField("ID", &RogueUpgrade::ID), MakeField("Name", &RogueUpgrade::Name),
                      MakeField("Description", &RogueUpgrade::Description),
                      MakeField("Cost", &RogueUpgrade::Cost), MakeField("AllCost", &RogueUpgrade::AllCost));
};

// upgradeNum is the one count the game reads: it bounds the upgrade ids.
struct AllRogueUpgrade {
  // Not derived from the array: adding an upgrade means raising this number in the file as well,
  // and a missing key leaves 0.
  int upgradeNum = 0;
  std::vector<RogueUpgrade> rogueUpgrades;

  AllRogueUpgrade() = default;
  AllRogueUpgrade(int num, std::vector<RogueUpgrade> upgrades)
      : upgradeNum(num), rogueUpgrades(std::move(upgrades)) {}
};
template <>
struct TableFields<AllRogueUpgrade> {
  static constexpr auto list = std::make_tuple(MakeField("upgradeNum", &AllRogueUpgrade::upgradeNum),
                                               MakeField("rogueUpgrades", &AllRogueUpgrade::rogueUpgrades));
};

// One rogue enemy or boss; Name is its template under "RogueEnemy/" or "RogueBoss/".
struct EnemiesStats {
  std::string Name;
  int HP = 0;
  int MoveSpeed = 0;
  int Atk = 0;
  int XP = 0;
  int Gold = 0;
  // A nested object in the file. Without the key it stays at (0, 0), and if only x is given, y
  // stays 0.
  DataVector2 SpawnV2;

  EnemiesStats() = default;
  EnemiesStats(std::string name, int hp, int moveSpeed, int atk, int xp, int gold, DataVector2 spawnV2)
      : Name(std::move(name)), HP(hp), MoveSpeed(moveSpeed), Atk(atk), XP(xp), Gold(gold), SpawnV2(spawnV2) {}
};
template <>
struct TableFields<EnemiesStats> {
  // The SpawnV2 entry has a listed type of its own, so the reader descends into it and names its
  // fields by full path, such as enemiesStats[2].SpawnV2.x.
  static constexpr auto list =
      std::make_tuple(MakeField("Name", &EnemiesStats::Name), MakeField("HP", &EnemiesStats::HP),
                      MakeField("MoveSpeed", &EnemiesStats::MoveSpeed), MakeField("Atk", &EnemiesStats::Atk),
                      MakeField("XP", &EnemiesStats::XP), MakeField("Gold", &EnemiesStats::Gold),
                      MakeField("SpawnV2", &EnemiesStats::SpawnV2));
};

// Shape of both "Data/AllEnemiesStats" and "Data/AllBossesStats"; the row index is the id.
struct AllEnemiesStats {
  // Bosses are counted under this same key, since their file has the same shape.
  int enemiesNum = 0;
  std::vector<EnemiesStats> enemiesStats;

  AllEnemiesStats() = default;
  AllEnemiesStats(int num, std::vector<EnemiesStats> stats)
      : enemiesNum(num), enemiesStats(std::move(stats)) {}
};
template <>
struct TableFields<AllEnemiesStats> {
  static constexpr auto list = std::make_tuple(MakeField("enemiesNum", &AllEnemiesStats::enemiesNum),
                                               MakeField("enemiesStats", &AllEnemiesStats::enemiesStats));
};

// One unlockable entry; the index is its position in the array of its kind.
struct CollectData {
  // Stored as read; lookups go by array position, so this value does not move an entry.
  int ID = 0;
  std::string Title;

  CollectData() = default;
  CollectData(int id, std::string title) : ID(id), Title(std::move(title)) {}
};
template <>
struct TableFields<CollectData> {
  static constexpr auto list =
      std::make_tuple(MakeField("ID", &CollectData::ID), MakeField("Title", &CollectData::Title));
};

// One array per unlock kind: System 0, Character 1, Skill 2, Item 3.
struct AllCollectData {
  // Positions start at 0 in each array, so an entry is identified by kind and index together:
  // index 0 of collectSkill and index 0 of collectItem are different unlocks.
  std::vector<CollectData> collectSystem;
  std::vector<CollectData> collectCharacter;
  std::vector<CollectData> collectSkill;
  std::vector<CollectData> collectItem;

  AllCollectData() = default;
  // All four arguments have the same type, so their order, which is that of the kind numbers, is
  // the only thing that tells them apart.
  AllCollectData(std::vector<CollectData> system, std::vector<CollectData> character,
                 std::vector<CollectData> skill, std::vector<CollectData> item)
      : collectSystem(std::move(system)),
        collectCharacter(std::move(character)),
        collectSkill(std::move(skill)),
        collectItem(std::move(item)) {}
};
template <>
struct TableFields<AllCollectData> {
  static constexpr auto list =
      std::make_tuple(MakeField("collectSystem", &AllCollectData::collectSystem),
                      MakeField("collectCharacter", &AllCollectData::collectCharacter),
                      MakeField("collectSkill", &AllCollectData::collectSkill),
                      MakeField("collectItem", &AllCollectData::collectItem));
};

// One car of the duel mini-game; cars 0 to 9 are identified by their row.
struct VehicleData {
  std::string Name;
  // Mass and SpeedAcceleration may have fractions in the file, while SpeedMax and Rotate must be
  // whole numbers.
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
template <>
struct TableFields<VehicleData> {
  static constexpr auto list =
      std::make_tuple(MakeField("Name", &VehicleData::Name), MakeField("Mass", &VehicleData::Mass),
                      MakeField("SpeedMax", &VehicleData::SpeedMax),
                      MakeField("SpeedAcceleration", &VehicleData::SpeedAcceleration),
                      MakeField("Rotate", &VehicleData::Rotate));
};

struct AllVehicleData {
  // Independent of the size of vehicleData, like the counts in the other tables.
  int vehicleNum = 0;
  std::vector<VehicleData> vehicleData;

  AllVehicleData() = default;
  AllVehicleData(int num, std::vector<VehicleData> data) : vehicleNum(num), vehicleData(std::move(data)) {}
};
template <>
struct TableFields<AllVehicleData> {
  // The array's key is singular, vehicleData, and must be spelled that way in the file.
  static constexpr auto list = std::make_tuple(MakeField("vehicleNum", &AllVehicleData::vehicleNum),
                                               MakeField("vehicleData", &AllVehicleData::vehicleData));
};
