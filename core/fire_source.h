#pragma once
// Marks an object whose colliders set oiled fighters alight.
#include "engine/core/engine.h"

class FireSource : public eng::Component {};
