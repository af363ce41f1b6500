/*
 * Turns a trigger contact on the rider into a death event carrying player and position.
 */
#include "vehicle/vehicle_rider.h"

#include "vehicle/car_duel_manager.h"

void VehicleRider::OnTriggerEnter(eng::Collider&) {
  if (CarDuelManager::onVehicleRiderDeath.Empty()) return;
  const eng::Vec3 p = transform().position();
  CarDuelManager::onVehicleRiderDeath.Raise(player, eng::Vec2(p.x, p.y));
}
