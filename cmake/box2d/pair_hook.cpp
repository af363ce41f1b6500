// The other half of the pair hook the build adds to Box2D's headers: a moved proxy whose fixture the
// filter rules out makes no tree query. Box2D's default filter rules out nothing.
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

bool b2ContactManager::SkipsPairsOf(void* proxyUserData) const {
  const auto* proxy = static_cast<const b2FixtureProxy*>(proxyUserData);
  return m_contactFilter != nullptr && !m_contactFilter->MayPair(proxy->fixture);
}
