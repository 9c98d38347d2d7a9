/*
 * Passes each contact point of the world step through a chain of rules: Add takes new points,
 * Persist those that last, and both first drop points with unusable numbers. A rule with a `first`
 * argument is tried in both shape orders, because either shape may be the one it looks for, and
 * some rules claim the point and so end the chain. Rocket and molotov hits and vehicle impacts on
 * characters wait in one shared queue that runQueued empties after the step. While entries wait,
 * forgetShape must be told of shapes that go. Voices, steering, climbs and knock-off slots are
 * handled at once.
 */
#include "Game/World/PhysicsContactListener.h"

#include <cmath>
#include <vector>

#include <physics/Box2D.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Projectile.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"

using lumora::core::vector3df;

namespace contactlistener
{
//! The square of 20 km/h in Box2D units per second, per 1000 units of mass.
constexpr float kKnockOffEnergy = 30.864195f;
constexpr float kBumpVoiceSpeed = 4.166667f;
constexpr std::int32_t kKnockOffMs = 2000;
constexpr std::int32_t kBurnAtOnce = 6000;
//! The driver of a car the player's vehicle hit.
constexpr std::uint32_t kHitByPlayerFlag = 0x40;
// Room made up front, not a limit: push_back still grows the queue past 64 entries.
constexpr std::size_t kQueueReserve = 64;

enum E_QUEUED
{
	EQ_PROJECTILE = 0,
	EQ_VEHICLE_IMPACT = 1
};

//! Something a contact set off that may make or destroy bodies: run after the step.
struct SQueued
{
	// Decides how the rest is read. An impact entry is queued without a shape, so a null shape
	// means "shape gone" only for a projectile.
	E_QUEUED kind;
	LevelObject* object;       // the projectile, or the character hit
	physics::b2Shape* shape;   // what the projectile met; none once that shape went
	vector3df vector;          // the normal away from the projectile, or the impact velocity
	LevelObject* other;        // the vehicle the projectile met, or the vehicle that hit
};

// The one queue behind all the static methods, built on first use. Clearing it keeps its capacity,
// so the reserve is paid for once.
std::vector<SQueued>& queue()
{
	static std::vector<SQueued> entries = [] {
		std::vector<SQueued> reserved;
		reserved.reserve(kQueueReserve);
		return reserved;
	}();
	return entries;
}

// Null when either the category test or the cast fails, so callers need only one null check.
Character* characterOf(LevelObject* object)
{
	return ContactPairList::isCharacterObject(object) ? dynamic_cast<Character*>(object) : nullptr;
}

Vehicle* vehicleOf(LevelObject* object)
{
	return ContactPairList::isVehicleObject(object) ? dynamic_cast<Vehicle*>(object) : nullptr;
}

bool finite2(const physics::b2Vec2& v)
{
	return std::isfinite(v.x) && std::isfinite(v.y);
}

bool isSensorCircle(const physics::b2Shape* shape)
{
	return shape->IsSensor() && shape->GetType() == physics::e_circleShape;
}

// May be null, and so may the owner of level geometry. Test for null before comparing the two, or
// an ownerless shape would match a missing vehicle.
LevelObject* playerVehicle()
{
	return Player::currentPlayer != nullptr ? Player::currentPlayer->getVehicle() : nullptr;
}

float dot2(const vector3df& a, const vector3df& b)
{
	return a.X * b.X + a.Y * b.Y;
}

//! The body's mass and velocity make a hit hard enough to knock a prop loose.
bool hardHit(physics::b2Body* body)
{
	const physics::b2Vec2 u = body->GetLinearVelocity();
	// Squares are compared, so no root is needed. A body of mass 1000 must move faster than about
	// 5.56 units per second, one of mass 2000 faster than about 3.93.
	return body->GetMass() / 1000.0f * (u.x * u.x + u.y * u.y) > kKnockOffEnergy;
}

//! The character may start a climb now: the state gates every climb shares.
bool mayClimb(Character& c)
{
	return c.turnedAway == 0 && c.climbing == 0 && !c.isDead() && c.climbBlocked == 0 &&
		   (c.flags & Character::kFlagProperty62) != 0;
}

//! Twice the obstacle's half-extent along the normal, in Box2D units.
float thickness(physics::b2Shape* shape, const physics::b2Vec2& n)
{
	// The cast is unchecked: the caller must already know that the shape is a polygon, as
	// climbRule does.
	const auto* polygon = static_cast<const physics::b2PolygonShape*>(shape);
	const physics::b2OBB& box = polygon->GetOBB();
	// The half-extents are turned from box to body space, then to world space, and projected on
	// the normal. An unrotated box with extents (2, 0.5) gives 4 along (1, 0) and 1 along (0, 1).
	const physics::b2Vec2 local = physics::b2Mul(box.R, box.extents);
	const physics::b2Vec2 w = physics::b2Mul(shape->GetBody()->GetXForm().R, local);
	return 2.0f * std::fabs(n.x * w.x + n.y * w.y);
}

bool rayClear(Character& c, const vector3df& from, const vector3df& along, vector3df* hit)
{
	// `along` is the displacement from `from`, not an end point. A result of 1 is taken as a free
	// path, and a hit point is asked for only when the caller passes somewhere to put it.
	return c.castRay(from, along, false, hit != nullptr, false, hit, nullptr, nullptr, nullptr) == 1;
}
} // namespace contactlistener

bool PhysicsContactListener::pointUsable(const physics::b2ContactPoint& point)
{
	using namespace contactlistener;
	// A NaN must stop here. Comparisons with NaN are false, so guards further on, such as
	// `dot2(push, m) <= 0.707f`, would let it through instead of returning.
	if (point.shape1 != nullptr && point.shape2 != nullptr && finite2(point.position) && finite2(point.velocity) &&
		finite2(point.normal) && std::isfinite(point.separation))
		return true;
	lumora::os::Printer::log("PhysicsContactListener: dropped a contact point that is not finite", lumora::ELL_WARNING);
	return false;
}

int PhysicsContactListener::queuedCount()
{
	return static_cast<int>(contactlistener::queue().size());
}

void PhysicsContactListener::dropQueued()
{
	contactlistener::queue().clear();
}

void PhysicsContactListener::forgetShape(const physics::b2Shape* shape)
{
	// The entry itself stays queued: runQueued then explodes the projectile without a contact
	// shape.
	for (contactlistener::SQueued& entry : contactlistener::queue())
		if (entry.shape == shape)
			entry.shape = nullptr;
}

void PhysicsContactListener::runQueued()
{
	using namespace contactlistener;
	std::vector<SQueued>& entries = queue();
	// An entry may add more (an explosion that hits): those run in the same pass.
	for (std::size_t i = 0; i < entries.size(); ++i)
	{
		// A copy, because the handlers called below may queue more entries, and a push that
		// reallocates the vector would leave a reference dangling. The index loop is there for the
		// same reason.
		const SQueued entry = entries[i];
		if (entry.kind == EQ_VEHICLE_IMPACT)
		{
			if (Character* c = characterOf(entry.object))
				c->onVehicleImpact(vehicleOf(entry.other), entry.vector);
			continue;
		}
		auto* projectile = dynamic_cast<Projectile*>(entry.object);
		// A projectile can be queued several times in one step, once for each contact point. The
		// first entry that explodes it makes the later ones do nothing.
		if (projectile == nullptr || projectile->isExploded())
			continue;
		if (entry.shape != nullptr)
			projectile->onContact(entry.shape, entry.vector);
		else
			projectile->explode(true);
		// Has to follow the explosion, because both isExploded and isDead are read as it left
		// them. A projectile that merely touched the vehicle changes nothing here.
		if (Vehicle* target = vehicleOf(entry.other);
			target != nullptr && projectile->isExploded() && target->isDead() && target->fireSoundSuppressed == 0)
			target->burnTime = kBurnAtOnce;
	}
	// Cleared only after the loop, so that entries added during the pass are run before they are
	// dropped.
	entries.clear();
}

bool PhysicsContactListener::sensorCircleRule(const physics::b2ContactPoint& point, bool first)
{
	// `first` says which shape is tested as the sensor circle. The caller tries both values.
	physics::b2Shape* s1 = first ? point.shape1 : point.shape2;
	physics::b2Shape* s2 = first ? point.shape2 : point.shape1;
	LevelObject* o1 = ContactPairList::ownerOf(s1);
	if (!contactlistener::isSensorCircle(s1) || !::isObjectInSetA(o1))
		return false;
	// A sensor meeting the circle is not reported to the helicopter, yet the point still counts as
	// claimed and no later rule sees it.
	if (!s2->IsSensor())
		if (auto* helicopter = dynamic_cast<Helicopter*>(o1))
			helicopter->onSensorContact(ContactPairList::ownerOf(s2), point.position.x, point.position.y, s2);
	return true;
}

bool PhysicsContactListener::projectileRule(const physics::b2ContactPoint& point, bool first)
{
	using namespace contactlistener;
	physics::b2Shape* s2 = first ? point.shape2 : point.shape1;
	LevelObject* o1 = ContactPairList::ownerOf(first ? point.shape1 : point.shape2);
	LevelObject* o2 = ContactPairList::ownerOf(s2);
	// -1 stands for no owner and matches none of the three projectile categories.
	const int category = o1 != nullptr ? ContactPairList::categoryOf(o1) : -1;
	if (category != EOT_ROCKET && category != EOT_GRENADE && category != EOT_MOLOTOV)
		return false;
	auto* projectile = dynamic_cast<Projectile*>(o1);
	if (projectile == nullptr)
		return false;
	// Claimed without effect: a projectile ignores its own thrower and all sensors, and returning
	// true also keeps the vehicle and character rules from reacting to it.
	if ((o2 != nullptr && o2 == static_cast<LevelObject*>(projectile->getOwner())) || s2->IsSensor())
		return true;
	// Not claimed, unlike the case above: a projectile that has already exploded leaves the point
	// to the rules that follow.
	if (projectile->isExploded())
		return false;
	// The normal as seen from the projectile: pointing away from it.
	const float sign = first ? 1.0f : -1.0f;
	// The point's normal runs from shape1 to shape2. With a normal of (1, 0) and the projectile as
	// shape2, the result is (-1, 0).
	const vector3df away(point.normal.x * sign, point.normal.y * sign, 0.0f);
	// A grenade reacts inside the step. The other two kinds wait in the queue, since their contact
	// may make or destroy bodies.
	if (category == EOT_GRENADE)
		projectile->onContact(s2, away);
	else
		queue().push_back(SQueued{EQ_PROJECTILE, o1, s2, away, o2});
	return true;
}

bool PhysicsContactListener::vehicleSensorRule(const physics::b2ContactPoint& point, bool first)
{
	using namespace contactlistener;
	physics::b2Shape* s1 = first ? point.shape1 : point.shape2;
	physics::b2Shape* s2 = first ? point.shape2 : point.shape1;
	Vehicle* v = s1->IsSensor() ? vehicleOf(ContactPairList::ownerOf(s1)) : nullptr;
	if (v == nullptr)
		return false;
	LevelObject* o2 = ContactPairList::ownerOf(s2);
	// A vehicle's sensor claims the point whatever it meets, so sensors never reach vehicleRules
	// as collisions of their vehicle.
	if (o2 == nullptr || s2->IsSensor() || !(ContactPairList::isVehicleObject(o2) || ContactPairList::isCharacterObject(o2)))
		return true;
	// The voice needs a living vehicle with a driver and no contact reaction under way, touched by
	// the player or by the player's vehicle.
	if (v->contactReaction == 0 && v->getDriver() != nullptr && !v->isDead() &&
		(o2 == Character::playerCharacter() || (o2 == playerVehicle() && o2 != nullptr)))
		v->playDriverContactVoice();
	return true;
}

void PhysicsContactListener::vehicleRules(const physics::b2ContactPoint& point)
{
	using namespace contactlistener;
	physics::b2Shape* s1 = point.shape1;
	physics::b2Shape* s2 = point.shape2;
	LevelObject* o1 = ContactPairList::ownerOf(s1);
	LevelObject* o2 = ContactPairList::ownerOf(s2);
	const vector3df n(point.normal.x, point.normal.y, 0.0f);
	const vector3df v(point.velocity.x, point.velocity.y, 0.0f);
	Vehicle* v1 = vehicleOf(o1);
	Vehicle* v2 = vehicleOf(o2);

	// At most one impact is queued for a point. The character goes in as the object and the
	// vehicle as `other`, whichever order the shapes came in.
	if (v1 != nullptr && characterOf(o2) != nullptr)
		queue().push_back(SQueued{EQ_VEHICLE_IMPACT, o2, nullptr, v, o1});
	else if (v2 != nullptr && characterOf(o1) != nullptr)
		queue().push_back(SQueued{EQ_VEHICLE_IMPACT, o1, nullptr, v, o2});

	// Speed along the normal. With n = (1, 0) and v = (-5, 0) it is -5, so the first vehicle is
	// handed (5, 0) and the second (-5, 0): equal and opposite.
	const float nv = dot2(n, v);
	bool firstRan = false;
	if (v1 != nullptr && !s2->IsSensor())
	{
		v1->onCollision(n * -nv, o2 != nullptr ? ContactPairList::categoryOf(o2) : -1, v2);
		firstRan = true;
	}
	if (v2 != nullptr)
	{
		// firstRan implies that v1 is set, so both drivers can be asked for below without another
		// check.
		if (firstRan)
		{
			LevelObject* player = playerVehicle();
			// A police vehicle against the player's own is left out in both orders. Otherwise the
			// driver of the car that is not the player's gets the flag.
			if (player != nullptr && !(::isPolice(o1) && player == o2) && !(::isPolice(o2) && player == o1))
			{
				Character* d1 = characterOf(v1->getDriver());
				Character* d2 = characterOf(v2->getDriver());
				if (d1 != nullptr && player == o2)
					d1->flags |= kHitByPlayerFlag;
				else if (d2 != nullptr && player == o1)
					d2->flags |= kHitByPlayerFlag;
			}
		}
		if (!s1->IsSensor())
			v2->onCollision(n * nv, o1 != nullptr ? ContactPairList::categoryOf(o1) : -1, v1);
	}
}

// Called for both orders of the shapes, as either may be the prop. It only fills a slot; the
// flight itself is run later from that slot.
void PhysicsContactListener::knockOffRule(physics::b2Shape* prop, physics::b2Shape* hitter)
{
	using namespace contactlistener;
	const PhysicsBodyData* data = ContactPairList::bodyDataOf(prop);
	if (data == nullptr || data->segment == -1)
		return;
	const int kind = ContactPairList::segmentKindOf(prop);
	if (kind != 3 && kind != 5)
		return;
	physics::b2Body* hitterBody = hitter->GetBody();
	if (hitterBody == nullptr || !hardHit(hitterBody))
		return;
	SKnockOffSlot* slots = PhysicAttributes::knockOffSlots();
	SKnockOffSlot* slot = nullptr;
	// A segment of -1 marks a free slot, and the first one is taken. When all are in use the prop
	// simply stays where it is.
	for (int i = 0; i < PhysicAttributes::kKnockOffSlots && slot == nullptr; ++i)
		if (slots[i].segment == -1)
			slot = &slots[i];
	if (slot == nullptr)
		return;
	const physics::b2Vec2 u = hitterBody->GetLinearVelocity();
	const physics::b2Vec2 propAt = prop->GetBody()->GetPosition();
	const physics::b2Vec2 hitterAt = hitterBody->GetPosition();
	// Box2D units times 100 give world units. The fixed upward part of 50 lifts the prop and keeps
	// the length at 50 or more, so the division below never meets zero, even when both bodies
	// share a position.
	const float d[3] = {(propAt.x - hitterAt.x) * 100.0f, (propAt.y - hitterAt.y) * 100.0f, 50.0f};
	const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
	const float speed = std::sqrt(u.x * u.x + u.y * u.y);
	slot->propShape = prop;
	slot->hitterShape = hitter;
	slot->hitterVelocity[0] = u.x;
	slot->hitterVelocity[1] = u.y;
	for (int i = 0; i < 3; ++i)
	{
		// Launch direction is d, launch speed is the hitter's. A prop one unit ahead along x gives
		// d = (100, 0, 50) with length 111.8, so a speed of 10 becomes (8.94, 0, 4.47).
		slot->launchVelocity[i] = d[i] / length * speed;
		slot->offset[i] = 0.0f;
	}
	// Setting the segment is what marks the slot as taken for later searches.
	slot->segment = data->segment;
	slot->timeLeft = kKnockOffMs;
	if (BatchSegmentInfo* record = ContactPairList::segmentRecord(data->segment))
		GS3DStuff::SetBatchSegmentBit(record);
}

void PhysicsContactListener::Add(const physics::b2ContactPoint* point)
{
	using namespace contactlistener;
	if (point == nullptr || !pointUsable(*point))
		return;
	physics::b2Shape* s1 = point->shape1;
	physics::b2Shape* s2 = point->shape2;
	// The order matters: the first rule to return true ends the handling of the point, so
	// vehicleRules and the character rules see only what the sensor and projectile rules left.
	if (sensorCircleRule(*point, true) || sensorCircleRule(*point, false))
		return;
	if (projectileRule(*point, true) || projectileRule(*point, false))
		return;
	if (vehicleSensorRule(*point, true) || vehicleSensorRule(*point, false))
		return;
	vehicleRules(*point);

	LevelObject* o1 = ContactPairList::ownerOf(s1);
	LevelObject* o2 = ContactPairList::ownerOf(s2);
	const vector3df n(point->normal.x, point->normal.y, 0.0f);
	// The normal turned a quarter turn clockwise, which runs along the wall: (1, 0) becomes (0,
	// -1).
	const vector3df flee(n.Y, -n.X, 0.0f);
	Character* c1 = characterOf(o1);
	Character* c2 = characterOf(o2);
	// No owner on the other side means level geometry. Only NPCs that steer around walls react to
	// it.
	if (o2 == nullptr && c1 != nullptr && c1->steersAroundWalls != 0 && ContactPairList::categoryOf(o1) == EOT_NPC)
		c1->fleeAlongDirection(flee);
	else if (o1 == nullptr && c2 != nullptr && c2->steersAroundWalls != 0 && ContactPairList::categoryOf(o2) == EOT_NPC)
		c2->fleeAlongDirection(flee);
	if (c1 != nullptr && c2 != nullptr)
	{
		// The speed along the normal is cut to a whole number before the test, so 4.9 becomes 4
		// and stays silent, while 5.0 makes both characters speak.
		const float k = std::trunc(dot2(vector3df(point->velocity.x, point->velocity.y, 0.0f), n));
		if (std::fabs(k) > kBumpVoiceSpeed)
		{
			c1->playVoice11WithCooldown();
			c2->playVoice11WithCooldown();
		}
	}
	knockOffRule(s1, s2);
	knockOffRule(s2, s1);
}

void PhysicsContactListener::climbRule(const physics::b2ContactPoint& point, bool first)
{
	using namespace contactlistener;
	physics::b2Shape* obstacle = first ? point.shape2 : point.shape1;
	Character* p = characterOf(ContactPairList::ownerOf(first ? point.shape1 : point.shape2));
	LevelObject* other = ContactPairList::ownerOf(obstacle);
	// Only the player climbs, and only over solid shapes that belong to the level or to a cover
	// object.
	if (p == nullptr || !p->isPlayer() || obstacle->IsSensor() ||
		(other != nullptr && ContactPairList::categoryOf(other) != EOT_COVER))
		return;
	const float sign = first ? 1.0f : -1.0f;
	const vector3df m(point.normal.x * sign, point.normal.y * sign, 0.0f);
	const vector3df q = p->getPosition();
	const PhysicAttributes* attributes = p->getPhysicAttributes();
	const bool inWater = p->isInWaterRegion();
	// A water level of 0 is read as none recorded yet, and without one a player in water cannot
	// start a climb.
	if ((attributes == nullptr || attributes->waterLevel == 0.0f) && inWater)
		return;
	if (!mayClimb(*p))
		return;
	const float base = inWater ? 100.0f : 0.0f;
	float bottom, top;
	ContactPairList::heightRange(obstacle, bottom, top);
	// The top must lie 40 to 110 world units above the player's position, or 40 to 210 in water.
	// The polygon test also makes the cast in thickness valid.
	if (top - q.Z < 40.0f || top - q.Z > base + 110.0f || obstacle->GetType() != physics::e_polygonShape)
		return;
	CameraManager* cameras = CameraManager::getInstance();
	if (cameras == nullptr)
		return;
	vector3df view = cameras->getTarget() - cameras->getPosition();
	view.normalize();
	const float ca = std::cos(p->inputAngle), sa = std::sin(p->inputAngle);
	// The stick's direction in the world: the camera's view turned by the input angle, so
	// "forward" means away from the camera.
	const vector3df push(view.X * ca - view.Y * sa, view.X * sa + view.Y * ca, 0.0f);
	// 0.707 is the cosine of 45 degrees: the player must both push towards the obstacle and face
	// it within about that angle.
	if (dot2(push, m) <= 0.707f || dot2(p->getDirection(), m) < 0.707f)
		return;
	const float t = thickness(obstacle, point.normal);
	if (t <= 0.15f)
		return;
	climbProbes(*p, obstacle, m, t, first);
}

void PhysicsContactListener::climbProbes(Character& player, physics::b2Shape* obstacle, const vector3df& m,
	float t, bool first)
{
	using namespace contactlistener;
	Character* p = &player;
	const vector3df q = p->getPosition();
	const float base = p->isInWaterRegion() ? 100.0f : 0.0f;
	const PhysicsBodyData* heights = ContactPairList::bodyDataOf(obstacle);
	// 120 above the player's position, or 220 in water: 10 more than the highest top climbRule
	// lets through, so the first ray passes over the obstacle itself.
	const float h = base + 120.0f;
	const lumora::core::aabbox3df* box = p->getBoundingBox();
	// The player's own height, used as the headroom needed at the spot 80 units ahead.
	const vector3df up(0.0f, 0.0f, box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f);
	auto climbIfFree = [&] {
		if (rayClear(*p, q + m * 80.0f + vector3df(0.0f, 0.0f, h), up, nullptr))
			p->turnTowardsObject(heights, -m);
	};
	const vector3df start1 = q + vector3df(0.0f, 0.0f, h);
	vector3df hit;
	if (!rayClear(*p, start1, m * 160.0f, &hit))
	{
		// 6400 is 80 squared. A ray blocked farther away than that still leaves the spot 80 units
		// ahead usable, provided there is headroom above it.
		if (hit.getDistanceFromSQ(start1) > 6400.0f &&
			rayClear(*p, q + m * 80.0f + vector3df(0.0f, 0.0f, h), up, nullptr) && p->isFlashPhaseOn())
			p->turnTowardsObject(heights, -m);
		return;
	}
	if (!p->isFlashPhaseOn())
		return;
	// A thin obstacle, up to 110 world units, may have ground behind it: a steep downward ray from
	// 160 units ahead looks for it.
	if (t <= 1.1f)
	{
		const vector3df start3 = q + m * 160.0f + vector3df(0.0f, 0.0f, 60.0f);
		vector3df hit3;
		if (!rayClear(*p, start3, vector3df(30.0f, 0.0f, -120.0f), &hit3))
		{
			// A hit at the very start of the ray does not count as ground behind, and the plain
			// climb is tried instead. The limit is a squared distance and depends on the shape
			// order.
			if (hit3.getDistanceFromSQ(start3) > (first ? 0.0f : 1.0f))
				p->turnAwayFrom(-m);
			else
				climbIfFree();
			return;
		}
	}
	// Reached by thick obstacles, and by thin ones with nothing found behind them.
	climbIfFree();
}

void PhysicsContactListener::roofRule(const physics::b2ContactPoint& point)
{
	using namespace contactlistener;
	if (ScriptManager* scripts = ScriptManager::getInstance(); scripts != nullptr && scripts->isInCinematic())
		return;
	LevelObject* o1 = ContactPairList::ownerOf(point.shape1);
	LevelObject* o2 = ContactPairList::ownerOf(point.shape2);
	Character* player = Character::playerCharacter();
	if (player == nullptr || o1 == nullptr || o2 == nullptr)
		return;
	const bool playerFirst = o1 == player;
	if (!playerFirst && o2 != player)
		return;
	Vehicle* v = vehicleOf(playerFirst ? o2 : o1);
	physics::b2Shape* vehicleShape = playerFirst ? point.shape2 : point.shape1;
	// Only the circle shape of an empty vehicle above water that has a collision mesh can be
	// climbed. The mesh is needed for the segment tests below.
	if (v == nullptr || vehicleShape->GetType() != physics::e_circleShape || v->hasCollisionMesh == 0 ||
		v->getDriver() != nullptr || v->isBelowWater() || player->turnedAway != 0 || player->climbing != 0 ||
		!mayClimb(*player))
		return;
	// The normal turned to point from the vehicle towards the character.
	const float sign = playerFirst ? -1.0f : 1.0f;
	vector3df w(point.normal.x * sign, point.normal.y * sign, 0.0f);
	vector3df f = player->getDirection();
	f.normalize();
	w.normalize();
	// -0.866 is the cosine of 150 degrees: the player must face the vehicle to within 30 degrees,
	// w pointing the opposite way.
	if (f.dotProduct(w) > -0.866f)
		return;
	const vector3df p = player->getPosition();
	const vector3df a = p - f * 30.0f + vector3df(0.0f, 0.0f, g_collisionUpperDistance);
	const vector3df b = a + f * g_collisionFrontDistance;
	const vector3df c = b - vector3df(0.0f, 0.0f, g_collisionUpperDistance);
	float fraction = 0.0f;
	vector3df at;
	// The forward segment at the upper height must miss the mesh and the drop at its end must hit
	// it: a roof low enough to get over and actually there in front.
	if (v->collisionMesh.intersectSegment(a, b, fraction, at) || !v->collisionMesh.intersectSegment(b, c, fraction, at) ||
		!player->isFlashPhaseOn())
		return;
	player->climbing = 1;
	player->climbHigh = 1;
	player->onVehicleRoof = 1;
	// w has length 1, so the target is one unit from the player, on the vehicle's side; it serves
	// as a direction.
	player->turnTowards(p - w, false);
	player->roofVehicle = v;
}

void PhysicsContactListener::Persist(const physics::b2ContactPoint* point)
{
	using namespace contactlistener;
	if (point == nullptr || !pointUsable(*point))
		return;
	// Only this rule claims a lasting point. The climb, roof, steering and contact-flag rules
	// below can all act on the same one.
	if (sensorCircleRule(*point, true) || sensorCircleRule(*point, false))
		return;
	climbRule(*point, true);
	climbRule(*point, false);
	roofRule(*point);

	physics::b2Shape* s1 = point->shape1;
	physics::b2Shape* s2 = point->shape2;
	LevelObject* o1 = ContactPairList::ownerOf(s1);
	LevelObject* o2 = ContactPairList::ownerOf(s2);
	const vector3df n(point->normal.x, point->normal.y, 0.0f);
	Character* c1 = characterOf(o1);
	Character* c2 = characterOf(o2);
	// While the contact lasts the NPC is fed the normal itself to steer by, where Add gave it a
	// direction along the wall.
	if (o2 == nullptr && c1 != nullptr && c1->steersAroundWalls != 0 && ContactPairList::categoryOf(o1) == EOT_NPC)
		c1->addAvoidanceVector(n);
	else if (o1 == nullptr && c2 != nullptr && c2->steersAroundWalls != 0 && ContactPairList::categoryOf(o2) == EOT_NPC)
		c2->addAvoidanceVector(n);

	if (o1 == nullptr || o2 == nullptr || s1->IsSensor() || s2->IsSensor())
		return;
	// Flag 1 stands for a vehicle on the other side, 2 for a character. Both blocks can run, so
	// two touching vehicles each get flag 1.
	if (Vehicle* v1 = vehicleOf(o1))
	{
		if (ContactPairList::isVehicleObject(o2))
			v1->setContactFlag(1);
		else if (ContactPairList::isCharacterObject(o2))
			v1->setContactFlag(2);
	}
	if (Vehicle* v2 = vehicleOf(o2))
	{
		if (ContactPairList::isVehicleObject(o1))
			v2->setContactFlag(1);
		else if (ContactPairList::isCharacterObject(o1))
			v2->setContactFlag(2);
	}
}

void PhysicsContactListener::Remove(const physics::b2ContactPoint*)
{
	// The only handler it could reach, a searching helicopter's contact end, is empty.
}

// Solver impulses are not used: collision strength comes from the point's velocity in Add.
void PhysicsContactListener::Result(const physics::b2ContactResult*)
{
}
