// Object templates of the two-car duel: the ten cars, the managers the duel map places (match,
// sudden death with its hazard, monitor camera, score display) and the smoke of a fallen rider and
// of the winner. Arenas are map files ("Map/CarDuelArena0" to 4).
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/stage/map_builder.h"
#include "vehicle/car_duel_manager.h"
#include "vehicle/car_duel_sudden_death.h"
#include "vehicle/car_duel_ui.h"
#include "vehicle/monitor_manager.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_rider.h"

namespace {
constexpr const char* kManagers = "CarDuel/Managers";
constexpr const char* kRiderSmoke = "Effects/CarDuelRiderSmoke";
constexpr std::array<const char*, 2> kWinnerSmoke = {"Effects/CarDuelSmokeBlue", "Effects/CarDuelSmokeRed"};
constexpr int kArenas = 5;
constexpr int kCars = 10;
constexpr int kCharacters = 14;

// The shape of one car, facing right; its handling is the vehicle table's row.
struct CarShape {
  float width, height;  // the body
  float nose;           // height of the front face, as a fraction of the body's height
  float wheelRadius;
  float wheelX;  // half the wheelbase
  float riderX;
};
constexpr std::array<CarShape, kCars> kShapes = {{
    {2.4f, 0.7f, 0.45f, 0.40f, 0.80f, -0.35f},  // standard racer
    {2.6f, 0.55f, 0.3f, 0.36f, 0.90f, -0.45f},  // low sports car
    {2.3f, 0.9f, 0.6f, 0.50f, 0.75f, -0.30f},   // jeep
    {1.9f, 0.5f, 0.5f, 0.32f, 0.65f, -0.30f},   // kart
    {2.4f, 0.75f, 0.5f, 0.40f, 0.80f, -0.30f},  // saloon
    {2.8f, 1.0f, 0.5f, 0.65f, 0.95f, -0.45f},   // big-wheel war car
    {2.5f, 0.8f, 0.4f, 0.48f, 0.85f, -0.40f},   // desert buggy
    {2.2f, 0.7f, 0.7f, 0.45f, 0.75f, -0.35f},   // iron-ball carriage
    {2.6f, 0.9f, 0.7f, 0.42f, 0.85f, -0.50f},   // vintage car
    {2.9f, 1.0f, 0.6f, 0.45f, 1.00f, -0.60f},   // steam engine
}};
constexpr float kRiderRadius = 0.28f;
constexpr float kWheelMass = 0.25f;

eng::SpritePtr Sprite(const std::string& path) {
  return eng::Resources::LoadSprite(path);
}

void BuildCar(eng::Object& root, int id) {
  const CarShape& s = kShapes[static_cast<size_t>(id)];
  const std::string folder = "Sprites/Vehicle/Car" + std::to_string(id) + "/";
  root.SetName("Car" + std::to_string(id));
  root.SetLayer(eng::Layers::NameToLayer("Default"));
  root.Add<eng::Body>();
  const float hw = s.width * 0.5f, hh = s.height * 0.5f;
  // A wedge: the low front face lets one car climb over the other.
  root.Add<eng::PolygonCollider>(std::vector<eng::Vec2>{
      {-hw, -hh}, {hw, -hh}, {hw, -hh + s.height * s.nose}, {hw * 0.2f, hh}, {-hw, hh}});
  auto* vc = root.Add<VehicleController>();

  eng::Object* bodywork = AddChild(root, "Bodywork", {0.f, 0.f});
  vc->bodywork = AddLook(*bodywork, "", {s.width, s.height}, 10);
  vc->bodyworkSkin = {Sprite(folder + "Body_0"), Sprite(folder + "Body_1")};
  vc->tireSkin = {Sprite(folder + "Tire_0"), Sprite(folder + "Tire_1")};

  const float wheelY = -hh - 0.05f;
  const std::array<float, 2> xs = {s.wheelX, -s.wheelX};
  for (size_t i = 0; i < 2; ++i) {
    eng::Object* w = AddChild(root, i == 0 ? "WheelF" : "WheelB", {xs[i], wheelY});
    auto* wb = w->Add<eng::Body>();
    wb->SetMass(kWheelMass);
    w->Add<eng::CircleCollider>(s.wheelRadius)->SetFriction(1.2f);
    vc->tire[i] = AddLook(*w, "", eng::Vec2(s.wheelRadius * 2.f), 11);
    auto* j = root.Add<eng::WheelJoint>(wb);
    j->SetAnchor({xs[i], wheelY});
    j->SetSuspensionFrequency(5.f);
    j->SetSuspensionDampingRatio(0.8f);
    j->SetMaxMotorTorque(VehicleController::kMotorTorque);
    vc->wheelJoint2Ds[i] = j;
    // A probe from the wheel's centre to just below its rim.
    vc->groundCheck[2 * i] = AddChild(root, i == 0 ? "GroundCheckF0" : "GroundCheckB0", {xs[i], wheelY});
    vc->groundCheck[2 * i + 1] =
        AddChild(root, i == 0 ? "GroundCheckF1" : "GroundCheckB1", {xs[i], wheelY - s.wheelRadius - 0.2f});
  }

  eng::Object* rider = AddChild(root, "Rider", {s.riderX, hh + kRiderRadius + 0.05f});
  rider->SetLayer(eng::Layers::NameToLayer("Rider"));
  rider->Add<eng::CircleCollider>(kRiderRadius)->SetTrigger(true);
  vc->rider = AddLook(*rider, "", eng::Vec2(kRiderRadius * 2.6f), 9);
  vc->vehicleRider = rider->Add<VehicleRider>();
}

// A rider can be reached by the cars, the ground and walls, the other rider and the hazard, and by
// nothing else of the stage (camera zones and the like).
void RiderCollisions() {
  const int rider = eng::Physics::NameToLayer("Rider");
  const uint32_t reach = eng::Physics::GetMask({"Default", "Platforms", "AirWall", "Rider"});
  for (int l = 0; l < eng::Layers::kCount; ++l) eng::Physics::SetLayerCollision(rider, l, (reach >> l) & 1u);
}

eng::Object* UI(const char* name, eng::Object* parent, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 pos,
                eng::Vec2 size, eng::Color color) {
  eng::Object* o = eng::ui::CreateUIObject(name, parent, pos, size);
  eng::ui::RectTransform& r = eng::ui::RectOf(*o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(pos);
  o->Add<eng::ui::Image>()->SetColor(color);
  return o;
}

CarDuelUI* BuildScoreboard(eng::Object& root) {
  eng::Object* canvas = AddChild(root, "CarDuelCanvas");
  auto* c = canvas->Add<eng::ui::Canvas>();
  c->SetReferenceResolution({480, 270});  // the score bars' units
  c->SetMatchWidthOrHeight(0.5f);
  c->SetSortingOrder(5);
  const eng::Vec2 top{0.5f, 1.f};
  eng::Object* board = UI("Scoreboard", canvas, top, {0.5f, 1.f}, {0.f, -46.f}, {420, 34}, {0, 0, 0, 0.45f});
  UI("scoreFillBlue", board, {0.5f, 1.f}, {0.f, 0.5f}, {-202.f, -16.f}, {0, 22}, {0.25f, 0.55f, 1.f, 1.f});
  UI("scoreFillRed", board, {0.5f, 1.f}, {1.f, 0.5f}, {202.f, -16.f}, {0, 22}, {1.f, 0.3f, 0.25f, 1.f});
  eng::Object* spin =
      UI("spinEffects", board, {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, -16.f}, {28, 28}, {1, 1, 1, 1});
  spin->Add<eng::Animator>("UI/CarDuelSpin");
  eng::Object* scores =
      UI("scores!", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 40.f}, {200, 50}, {1, 1, 1, 1});
  scores->Add<eng::Animator>("UI/CarDuelBanner");
  eng::Object* wins = UI("wins!", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 40.f}, {240, 60}, {1, 1, 1, 1});
  wins->Add<eng::Animator>("UI/CarDuelBanner");
  eng::Object* tip =
      UI("SuddenDeathTip", canvas, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -84.f}, {160, 28}, {1, 1, 1, 1});
  tip->Get<eng::ui::Image>()->SetSprite(Sprite("Sprites/UI/CarDuel/SuddenDeath"));
  tip->Add<eng::Animator>("UI/CarDuelTip");

  auto* ui = canvas->Add<CarDuelUI>();  // finds the pieces above by name
  ui->spinEffectsAnimSprite = {Sprite("Sprites/UI/CarDuel/Spin_0"), Sprite("Sprites/UI/CarDuel/Spin_1"),
                               Sprite("Sprites/UI/CarDuel/Spin_2")};
  ui->scoresAnimSprite = {Sprite("Sprites/UI/CarDuel/Scores_0"), Sprite("Sprites/UI/CarDuel/Scores_1"),
                          Sprite("Sprites/UI/CarDuel/Scores_2")};
  ui->winsAnimSprite = {Sprite("Sprites/UI/CarDuel/Wins_0"), Sprite("Sprites/UI/CarDuel/Wins_1"),
                        Sprite("Sprites/UI/CarDuel/Wins_2")};
  for (size_t i = 0; i < 2; ++i) ui->smoke[i] = eng::Templates::Find(kWinnerSmoke[i]);
  return ui;
}

void BuildManagers(eng::Object& root, const TemplateParams& params) {
  root.SetName("CarDuel");
  // The map may draw from fewer arenas; there are spawn points for five.
  const int arenas = std::clamp(params.Int("arenas", kArenas), 1, kArenas);
  RiderCollisions();

  // The hazard: a spiked beam over the whole arena whose spikes hang below its pivot.
  eng::Object* thorn = AddChild(root, "Thorn");
  thorn->transform().SetPosition(eng::Vec3(0.f, 15.f, 0.f));
  eng::Object* spikes = AddChild(*thorn, "Spikes", {12.5f, 3.f});
  AddLook(*spikes, "Sprites/Vehicle/Thorn", {26.f, 2.f}, 15);
  spikes->Add<eng::BoxCollider>(eng::Vec2(26.f, 2.f))->SetTrigger(true);

  eng::Object* sd = AddChild(root, "CarDuelSuddenDeath", {0.f, 0.f});
  auto* sudden = sd->Add<CarDuelSuddenDeath>();
  sudden->se = eng::AudioClip::Load("Audio/Sfx/carDuelThorn");
  sudden->thorn = thorn;

  eng::Object* cam = AddChild(root, "MonitorCamera", {12.5f, 7.f});
  cam->transform().SetPosition(eng::Vec3(12.5f, 7.f, MonitorManager::kDepth));
  auto* camera = cam->Add<eng::Camera>();
  camera->SetRect(eng::Rect(0.36f, 0.02f, 0.28f, 0.28f));  // an inset over the floor, between the buttons
  camera->SetDepth(1.f);
  camera->SetOrthographicSize(MonitorManager::kOverviewSize);
  camera->SetBackgroundColor(eng::Color(0.1f, 0.12f, 0.16f, 1.f));
  auto* monitor = cam->Add<MonitorManager>();
  monitor->monitorCamera = camera;

  CarDuelUI* ui = BuildScoreboard(root);
  if (eng::Object* tip = eng::FindByName("SuddenDeathTip")) sudden->uiAnim = tip->Get<eng::Animator>();

  eng::Object* m = AddChild(root, "CarDuelManager", {0.f, 0.f});
  auto* duel = m->Add<CarDuelManager>();
  duel->carDuelUI = ui;
  for (int i = 0; i < arenas; ++i)
    duel->maps.push_back(MapBuilder::Load("Map/CarDuelArena" + std::to_string(i)));
  for (int i = 0; i < kCars; ++i)
    duel->vehicles.push_back(eng::Templates::Find("Vehicles/Car" + std::to_string(i)));
  for (int i = 0; i < kCharacters; ++i)
    duel->helmets.push_back(Sprite("Sprites/Vehicle/Helmet/" + std::to_string(i)));
  duel->wofHelmet = Sprite("Sprites/Vehicle/Helmet/Wof");
  duel->crowdCheer = {eng::AudioClip::Load("Audio/Sfx/crowdCheer"),
                      eng::AudioClip::Load("Audio/Sfx/crowdCheer1")};
  duel->smokeRider = eng::Templates::Find(kRiderSmoke);
}

void Smoke(eng::Object& root, const char* name, eng::Color tint, float size) {
  root.SetName(name);
  auto* sr = AddLook(root, "Sprites/Effects/Smoke_0", eng::Vec2(size), 20);
  sr->SetColor(tint);
  root.Add<eng::Animator>("Effects/CarDuelSmoke");
}

void Register() {
  for (int i = 0; i < kCars; ++i)
    eng::Templates::Register("Vehicles/Car" + std::to_string(i),
                             [i](eng::Object& root, const nlohmann::json&) { BuildCar(root, i); });
  eng::Templates::Register(kRiderSmoke, [](eng::Object& root, const nlohmann::json&) {
    Smoke(root, "RiderSmoke", {0.8f, 0.8f, 0.8f, 1.f}, 1.5f);
  });
  eng::Templates::Register(kWinnerSmoke[0], [](eng::Object& root, const nlohmann::json&) {
    Smoke(root, "WinnerSmokeBlue", {0.4f, 0.65f, 1.f, 1.f}, 6.f);
  });
  eng::Templates::Register(kWinnerSmoke[1], [](eng::Object& root, const nlohmann::json&) {
    Smoke(root, "WinnerSmokeRed", {1.f, 0.45f, 0.4f, 1.f}, 6.f);
  });
  RegisterTemplate(kManagers, BuildManagers);
}

const bool kRegistered = (Register(), true);
}  // namespace
