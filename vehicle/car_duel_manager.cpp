/*
 * Runs the match as a loop of rounds. OnStart loads the car table, zeroes the score and calls
 * ResetRound, which replaces the arena and both cars; a rider's death then ends the round, and
 * after the wait in wfs3f either NextRound calls ResetRound again or GameOver raises the stage's
 * victory or loss. Side 0 is the player, go and blue; side 1 is the computer, go1 and red. The
 * score display, monitor, sudden death, sound and controls are optional, and each is skipped when
 * absent.
 */
#include "vehicle/car_duel_manager.h"

#include <string>

#include "shell/audio/sound_manager.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/input/control_manager.h"
#include "shell/stage/level_manager.h"
#include "vehicle/car_duel_sudden_death.h"
#include "vehicle/car_duel_ui.h"
#include "vehicle/monitor_manager.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_drivers.h"

void CarDuelManager::OnEnable() {
  riderToken_ = onVehicleRiderDeath.Join(this, [this](int p, eng::Vec2 v2) { VehicleRiderDeath(p, v2); });
}

void CarDuelManager::OnDisable() {
  // The event is static and shared, so each join in OnEnable is paired with a leave here.
  onVehicleRiderDeath.Leave(riderToken_);
}

void CarDuelManager::OnStart() {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  // Must be set before ResetRound, because MakeCar takes each car's data from this table.
  allVehicleData = &tables->AllVehicleData();
  SetScore(0, 0);
  ResetRound();
}

// Characters 1 to 13 index the table, so character 7 drives car 8; any other number gives car 0.
int CarDuelManager::PlayerCar(int c) {
  return c >= 1 && c <= 13 ? kPlayerCars[c] : 0;
}

void CarDuelManager::ResetRound() {
  firstBlood = false;
  if (ControlManager* cm = ControlManager::Instance()) cm->ControlOn();
  if (eng::Object* o = go.get()) eng::Destroy(o);
  if (eng::Object* o = go1.get()) eng::Destroy(o);
  // The arena comes first because its mapID selects the spawn points for InitVehicle, and the cars
  // come before the monitor because Init hands them to the camera.
  InitMap();
  InitVehicle();
  if (MonitorManager* m = MonitorManager::Instance()) m->Init(go.get(), go1.get());
  if (CarDuelSuddenDeath* s = CarDuelSuddenDeath::Instance()) s->Init();
}

void CarDuelManager::InitMap() {
  if (eng::Object* o = mapGO.get()) eng::Destroy(o);
  mapGO = nullptr;
  // With no arenas mapID keeps its last value, and the cars are still built at that arena's spawn
  // points.
  if (maps.empty()) {
    eng::Log::WarningOnce("CarDuelManager:maps", "CarDuelManager: no arenas set", &object());
    return;
  }
  mapID = eng::Random::Range(0, static_cast<int>(maps.size()));
  mapGO = eng::Instantiate(maps[static_cast<size_t>(mapID)], eng::Vec3(mapV2, 0.f));
}

// Returns null when the car has no template, so callers test the result before adding a driver.
eng::Object* CarDuelManager::MakeCar(int carID, int spawn, int side, eng::SpritePtr helmet) {
  randomVehicle = carID;
  if (carID < 0 || carID >= static_cast<int>(vehicles.size()) || !vehicles[static_cast<size_t>(carID)]) {
    eng::Log::WarningOnce("CarDuelManager:car" + std::to_string(carID),
                          "CarDuelManager: no template for car " + std::to_string(carID), &object());
    return nullptr;
  }
  // Five arenas have spawn points; an arena list longer than that reuses the last pair.
  const size_t at = static_cast<size_t>(std::min(spawn, static_cast<int>(vehiclesPosition.size()) - 1));
  eng::Object* car =
      eng::Instantiate(vehicles[static_cast<size_t>(carID)], eng::Vec3(vehiclesPosition[at], 0.f));
  if (VehicleController* vc = car->Get<VehicleController>()) {
    vc->InitSkin(side);
    vc->InitPlayerHelmet(side, std::move(helmet));
    // The conditional yields a temporary that the reference keeps alive; without a table it is
    // empty, and the car falls to the warning below and gets no InitData.
    const auto& rows = allVehicleData ? allVehicleData->vehicleData : std::vector<VehicleData>{};
    if (carID < static_cast<int>(rows.size())) {
      vehicleData = rows[static_cast<size_t>(carID)];
      vc->InitData(vehicleData.Mass, vehicleData.SpeedMax, vehicleData.SpeedAcceleration, vehicleData.Rotate);
    } else {
      eng::Log::WarningOnce("CarDuelManager:row" + std::to_string(carID),
                            "CarDuelManager: car " + std::to_string(carID) + " is not in Data/AllVehicleData",
                            &object());
    }
  }
  return car;
}

void CarDuelManager::InitVehicle() {
  const int c = TempData::GetCharacterID();
  eng::SpritePtr helmet =
      c >= 0 && c < static_cast<int>(helmets.size()) ? helmets[static_cast<size_t>(c)] : eng::SpritePtr{};
  // Each arena has two neighbouring spawn entries: arena 2 uses entries 4 and 5, (7, 4) for the
  // player and (18, 4) for the computer.
  go = MakeCar(PlayerCar(c), 2 * mapID, 0, helmet);
  if (eng::Object* car = go.get()) car->Add<VehiclePlayer>();

  int j = kFinalCar;
  // With blue on 4 points the computer gets kFinalCar, which the default targetNumbers leaves out.
  // Otherwise the draw is 0 to 8, so a 5 picks car 6 from the default list; a draw past the end of
  // a shorter list gives car 0.
  if (scoreBlue < kWinScore - 1) {
    const int r = eng::Random::Range(0, 9);
    j = r < static_cast<int>(targetNumbers.size()) ? targetNumbers[static_cast<size_t>(r)] : 0;
  }
  go1 = MakeCar(j, 2 * mapID + 1, 1, wofHelmet);
  if (eng::Object* car = go1.get()) {
    // The driver needs the player's car as its target, so go has to be built before go1.
    car->Add<VehicleAI>()->player = go;
    car->transform().SetLocalScale(eng::Vec3(-1.f, 1.f, 1.f));  // it faces the player
  }
}

// _player is the side whose rider fell and v2 the place for the smoke; the point goes to the other
// side.
void CarDuelManager::VehicleRiderDeath(int _player, eng::Vec2 v2) {
  if (firstBlood) return;  // only the first rider of a round counts
  firstBlood = true;
  if (!crowdCheer.empty())
    if (SoundManager* sm = SoundManager::Instance()) {
      const eng::Vec3 p = transform().position();
      sm->PlaySE(crowdCheer[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(crowdCheer.size())))],
                 {p.x, p.y});
    }
  if (eng::Object* s = smokeGo.get()) eng::Destroy(s);
  smokeGo = smokeRider ? eng::Instantiate(smokeRider, eng::Vec3(v2, 0.f)) : nullptr;
  if (ControlManager* cm = ControlManager::Instance()) cm->ControlOff();
  if (MonitorManager* m = MonitorManager::Instance()) m->Outcome(_player);
  // The point has to be added before the comparisons with kWinScore below, or the winning round
  // would start another.
  SetScoreRiderDeath(_player);
  if (CarDuelSuddenDeath* s = CarDuelSuddenDeath::Instance()) s->End();
  CarDuelUI* ui = carDuelUI.get();
  if (scoreBlue == kWinScore) {
    if (ui) ui->SetWinsAnim(true, 0);
    // ResetRound is not called after this, so firstBlood stays set and later deaths no longer
    // score.
    StartRoutine(GameOver(true));
  } else if (scoreRed == kWinScore) {
    if (ui) ui->SetWinsAnim(true, 1);
    StartRoutine(GameOver(false));
  } else {
    if (ui && _player == 1) ui->SetScoresAnim(true, 0);
    if (ui && _player == 0) ui->SetScoresAnim(true, 1);
    StartRoutine(NextRound());
  }
}

void CarDuelManager::SetScoreRiderDeath(int _player) {
  CarDuelUI* ui = carDuelUI.get();
  // If side 1 falls with blue on 2, blue goes to 3 and the mark spins for side 0.
  if (_player == 1) {
    ++scoreBlue;
    if (ui) ui->SetSpinEffectsAnim(true, 0, scoreBlue);
  } else if (_player == 0) {
    ++scoreRed;
    if (ui) ui->SetSpinEffectsAnim(true, 1, scoreRed);
  }
  SetScore(scoreBlue, scoreRed);
}

void CarDuelManager::SetScore(int _scoreBlue, int _scoreRed) {
  scoreBlue = _scoreBlue;
  scoreRed = _scoreRed;
  if (CarDuelUI* ui = carDuelUI.get()) ui->SetScore(scoreBlue, scoreRed);
}

eng::Routine CarDuelManager::NextRound() {
  co_await wfs3f;
  if (CarDuelUI* ui = carDuelUI.get()) {
    // When switching off, the display ignores the side and score, so -1 only fills the place.
    ui->SetSpinEffectsAnim(false, -1, -1);
    ui->SetScoresAnim(false, -1);
  }
  ResetRound();
}

eng::Routine CarDuelManager::GameOver(bool win) {
  co_await wfs3f;
  if (CarDuelUI* ui = carDuelUI.get()) {
    ui->SetSpinEffectsAnim(false, -1, -1);
    ui->SetWinsAnim(false, -1);
  }
  if (win)
    LevelManager::onVictory.Raise();
  else
    LevelManager::onLose.Raise();
}
