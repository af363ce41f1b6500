#pragma once
// The two-car duel: each round draws an arena and builds both cars, the player's by the chosen
// character and the computer's at random; the first rider touched gives the other side a point.
// Five points end the match, and three seconds later the stage is won or lost.
#include <array>
#include <vector>

#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "shell/data/records.h"

class CarDuelUI;

class CarDuelManager : public Singleton<CarDuelManager> {
 public:
  static constexpr int kWinScore = 5;
  static constexpr int kPlayerCars[14] = {0, 4, 4, 0, 1, 3, 2, 8, 6, 2, 7, 9, 0, 8};
  static constexpr int kFinalCar = 5;  // the computer's car once blue is a point from winning

  eng::Ref<CarDuelUI> carDuelUI;
  const AllVehicleData* allVehicleData = nullptr;
  std::vector<eng::Template> maps;
  eng::Vec2 mapV2{12.5f, 7.f};
  eng::Ref<eng::Object> mapGO;
  int mapID = 0;
  std::array<eng::Vec2, 10> vehiclesPosition{
      {{8, 4}, {17, 4}, {6, 4}, {19, 4}, {7, 4}, {18, 4}, {7, 5}, {18, 5}, {7.5f, 4}, {17.5f, 4}}};
  std::vector<eng::Template> vehicles;
  std::vector<int> targetNumbers{0, 1, 2, 3, 4, 6, 7, 8, 9};
  eng::Ref<eng::Object> go;
  eng::Ref<eng::Object> go1;
  std::vector<eng::SpritePtr> helmets;
  eng::SpritePtr wofHelmet;
  VehicleData vehicleData;
  int randomVehicle = 0;
  std::vector<eng::AudioClip> crowdCheer;
  eng::Template smokeRider;
  eng::Ref<eng::Object> smokeGo;
  static inline eng::Event<int, eng::Vec2> onVehicleRiderDeath;
  eng::Wait wfs3f{3.f};
  bool firstBlood = false;
  int scoreBlue = 0;
  int scoreRed = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  void ResetRound();
  void InitMap();
  void InitVehicle();
  void VehicleRiderDeath(int _player, eng::Vec2 v2);
  void SetScoreRiderDeath(int _player);
  void SetScore(int _scoreBlue, int _scoreRed);
  void ResetScore() { SetScore(0, 0); }

  static int PlayerCar(int characterID);

 private:
  eng::Routine NextRound();
  eng::Routine GameOver(bool win);
  eng::Object* MakeCar(int carID, int spawn, int side, eng::SpritePtr helmet);

  eng::Event<int, eng::Vec2>::Token riderToken_ = 0;
};
