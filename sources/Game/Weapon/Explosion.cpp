/*
 * Shows explosion effects, deals blast damage and shakes the view, all through static state shared
 * by the whole game. An effect takes the next node of its kind's ring, built on first need, plays
 * once and is hidden by its timeline's callback. Damage is a separate path: a box query in the
 * physics world finds the objects, and each is then hurt according to its distance. The two paths
 * do not call each other, so a caller wanting both must ask for both. The pool holds references to
 * its nodes until clearPool gives them back.
 */
#include "Game/Weapon/Explosion.h"

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/WeaponEvents.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/Box2D.h"

namespace explosion
{
constexpr int kExplosionDamage = 3;
constexpr int kFireDamage = 4;
// World units in one physics unit; the blast's box is divided by it before the query.
constexpr float kWorldPerPhysics = 100.0f;
//! The fire blast reaches three times as far.
constexpr float kFireReach = 3.0f;
constexpr float kVehicleFireShare = 0.25f;
constexpr int kPlayerCategory = 11;

bool finite3(const lumora::core::vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

// Guards the static arrays, which are indexed by kind without a further check.
bool validKind(int kind, const char* operation)
{
	if (kind >= 0 && kind < Explosion::kKinds)
		return true;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "Explosion::%s: no effect kind %d", operation, kind);
	return false;
}

lumora::scene::ITimelineController* firstTimeline(lumora::scene::ISceneNode* node)
{
	if (node == nullptr || node->getAnimators().empty() || node->getAnimators().front() == nullptr)
		return nullptr;
	return node->getAnimators().front()->getTimelineCtrl();
}


//! Twice the most objects a blast meets, so the set never fills.
constexpr std::size_t kReachedSlots = 256;

//! True the first time the object is put into the set.
bool firstMeeting(LevelObject* (&set)[kReachedSlots], LevelObject* object)
{
	// Drops the low four address bits, multiplies in 64 bits and keeps the top eight, giving a
	// slot from 0 to 255. The shift by 56 therefore belongs to a table of 256 and must change with
	// it.
	std::size_t slot = (reinterpret_cast<std::uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 56;
	while (set[slot] != nullptr)
	{
		if (set[slot] == object)
			return false;
		// Wraps from slot 255 to 0; the mask works only while the table size is a power of two.
		slot = (slot + 1) & (kReachedSlots - 1);
	}
	set[slot] = object;
	return true;
}

float clamp01(float value)
{
	return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

//! Towards zero, held inside the int range (a record's damage may be anything).
int wholeDamage(float amount)
{
	constexpr float kLargest = 2147483520.0f; // the largest float below 2^31
	// Casting a float outside the int range is undefined, hence the limits. The negated comparison
	// also catches NaN, which would fail a plain one. Inside the range 12.9 becomes 12 and -12.9
	// becomes -12.
	if (!(amount > -kLargest))
		return -static_cast<int>(kLargest);
	return amount < kLargest ? static_cast<int>(amount) : static_cast<int>(kLargest);
}
} // namespace explosion

lumora::scene::ISceneNode* Explosion::nodes[kKinds][kNodesPerKind] = {};
// The slot last handed out for each kind. It moves before use, so after a reset slot 0 is the last
// of the ring to be used.
int Explosion::indices[kKinds] = {};
float Explosion::shakeAmount = 0.0f;
// Set once a kind's file fails to build, which stops further attempts and log lines until
// clearPool.
bool Explosion::missing[kKinds] = {};

// Moves the ring on and fills the new slot if it is empty. Called on its own it builds a node
// ahead of need; spawn calls it again and so takes the following slot.
void Explosion::prepare(int kind)
{
	if (!explosion::validKind(kind, "prepare"))
		return;
	indices[kind] = (indices[kind] + 1) % kNodesPerKind;
	if (nodes[kind][indices[kind]] != nullptr || missing[kind])
		return;
	lumora::IDevice* device = LevelObject::device();
	lumora::video::IVideoDriver* driver = device != nullptr ? device->getVideoDriver() : nullptr;
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	lumora::scene::ISceneNode* root = scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
	// The kind is not marked missing here, so a later call tries again once the device and scene
	// exist.
	if (driver == nullptr || root == nullptr)
		return;
	char fileName[32];
	std::snprintf(fileName, sizeof fileName, "./p_explosion_0%i.bdae", kind);
	lumora::scene::ISceneNode* node = lumora::collada::CColladaDatabase::constructScene(driver, fileName, nullptr);
	if (node == nullptr)
	{
		missing[kind] = true;
		if (!lumora::io::CMissingDataFile::report(fileName, "explosion effect", "the blast goes off unseen"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "Explosion: %s could not be built; the blast goes off unseen",
									  fileName);
		return;
	}
	node->setVisible(false);
	// The pool keeps the reference the build gave it; the root takes its own.
	root->addChild(node);
	nodes[kind][indices[kind]] = node;
}

void Explosion::spawn(int kind, const lumora::core::vector3df& position)
{
	if (!explosion::validKind(kind, "spawn"))
		return;
	// Refused before the ring, the shake and the event are touched.
	if (!explosion::finite3(position))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "Explosion::spawn: refused a position that is not finite");
		return;
	}
	prepare(kind);
	// Without a node the blast is unseen, but the shake and the weapon event below still happen. A
	// node still playing from an earlier blast is moved and restarted.
	if (lumora::scene::ISceneNode* node = nodes[kind][indices[kind]])
	{
		node->setVisible(true);
		node->setPosition(position);
		node->updateAbsolutePosition(false);
		if (lumora::scene::ITimelineController* timeline = explosion::firstTimeline(node))
		{
			timeline->setLoop(false);
			timeline->jumpTo(timeline->getCurrentClipStart());
			timeline->setCallback(&Explosion::onEffectEnd, node);
		}
	}
	// Set, not added: overlapping explosions restart the shake instead of piling it up.
	shakeAmount = kShakeStart;
	WeaponEvents::explosion(kind, position);
}

void Explosion::applyBlast(LevelObject* source, LevelObject* attacker, const lumora::core::vector3df& position,
						   float radius, std::int32_t damage, bool fire)
{
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr)
		return;
	if (!explosion::finite3(position) || !std::isfinite(radius) || radius <= 0.0f)
	{
		// A radius of exactly zero is a quiet no-op; the other refused values are logged.
		if (!std::isfinite(radius) || radius < 0.0f || !explosion::finite3(position))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "Explosion::applyBlast: refused radius %g or a position that is not finite",
									  static_cast<double>(radius));
		return;
	}
	// A fire blast burns out to three radii: its box reaches as far, or nothing past one radius
	// could ever catch fire.
	const float reach = fire ? explosion::kFireReach * radius : radius;
	physics::b2AABB box;
	// With fire, radius 500 and X 2000 the reach is 1500, so the box runs from 5 to 35 physics
	// units along X.
	box.lowerBound.Set((position.X - reach) / explosion::kWorldPerPhysics,
					   (position.Y - reach) / explosion::kWorldPerPhysics);
	box.upperBound.Set((position.X + reach) / explosion::kWorldPerPhysics,
					   (position.Y + reach) / explosion::kWorldPerPhysics);
	physics::b2Shape* shapes[kMaxBlastShapes];
	const int count = world->Query(box, shapes, kMaxBlastShapes);
	// Distances are measured from the source object when there is one, though the box is centred
	// on the given position.
	const lumora::core::vector3df from = source != nullptr ? source->getPosition() : position;
	// An object of several shapes takes one share, not one per shape: the objects met so far are
	// kept in a small open-addressed set.
	LevelObject* reached[explosion::kReachedSlots] = {};
	for (int i = 0; i < count && i < kMaxBlastShapes; ++i)
	{
		physics::b2Shape* shape = shapes[i];
		if (shape == nullptr)
			break;
		physics::b2Body* body = shape->GetBody();
		const auto* data = body != nullptr ? static_cast<const PhysicsBodyData*>(body->GetUserData()) : nullptr;
		LevelObject* object = data != nullptr ? data->owner : nullptr;
		// firstMeeting comes last because it inserts: a null object must not reach it, as null
		// marks a free slot in the set.
		if (object == nullptr || object == source || !explosion::firstMeeting(reached, object))
			continue;
		blastOne(object, attacker, (object->getPosition() - from).getLength(), radius, damage, fire);
	}
}

void Explosion::blastOne(LevelObject* object, LevelObject* attacker, float distance, float radius, std::int32_t damage,
						 bool fire)
{
	if (!fire)
	{
		// Falls off linearly to zero at the radius: damage 40, radius 500 and distance 125 give
		// 30. The box's corners lie beyond the radius, so the clamp keeps their share from going
		// negative. applyBlast has already refused a zero radius.
		const float share = explosion::clamp01((radius - distance) / radius);
		object->applyDamage(explosion::wholeDamage(static_cast<float>(damage) * share), explosion::kExplosionDamage,
						   attacker);
		return;
	}
	const float reach = explosion::kFireReach * radius;
	// The same falloff over three radii: damage 40, radius 500 and distance 750 give 20, or 5 for
	// a vehicle.
	float amount = static_cast<float>(damage) * explosion::clamp01((reach - distance) / reach);
	if (object->isVehicle())
		amount *= explosion::kVehicleFireShare;
	object->applyDamage(explosion::wholeDamage(amount), explosion::kFireDamage, attacker);
	if (auto* victim = dynamic_cast<Character*>(object))
	{
		if (victim->burning != 0)
			return;
		auto* by = dynamic_cast<Character*>(attacker);
		// Two objects of the player category burn each other whatever their factions; otherwise
		// the attacker must be a Character and no ally. With no attacker nobody is set alight,
		// though the damage above is still dealt.
		bool burns = victim->getCategory() == explosion::kPlayerCategory && attacker != nullptr &&
					 attacker->getCategory() == explosion::kPlayerCategory;
		if (!burns && by != nullptr)
			burns = !FactionsManager::getInstance()->areAllies(victim->faction, by->faction);
		if (burns)
			victim->startBurning();
	}
	else if (object->getCategory() >= 3 && object->getCategory() <= 6)
	{
		// Vehicles are set burning without the faction test that characters get.
		if (auto* vehicle = dynamic_cast<Vehicle*>(object))
			vehicle->setBurning(1);
	}
}

// Each call uses up shake time, so it should be asked once a frame.
lumora::core::vector3df Explosion::getShakeOffset(int frameMs)
{
	if (shakeAmount <= 0.0f)
		return lumora::core::vector3df(0.0f, 0.0f, 0.0f);
	shakeAmount -= static_cast<float>(frameMs > 0 ? frameMs : 0);
	if (shakeAmount < 0.0f)
		shakeAmount = 0.0f;
	// One thousandth of the time left, so the shake dies away evenly: with 500 left, each axis
	// gets a random offset between -50 and 50.
	const float scale = 0.01f * shakeAmount * 0.1f;
	const float x = static_cast<float>(std::rand() % 201 - 100) * scale;
	const float y = static_cast<float>(std::rand() % 201 - 100) * scale;
	const float z = static_cast<float>(std::rand() % 201 - 100) * scale;
	return lumora::core::vector3df(x, y, z);
}

void Explosion::clearPool()
{
	for (int kind = 0; kind < kKinds; ++kind)
	{
		for (lumora::scene::ISceneNode*& node : nodes[kind])
		{
			if (node == nullptr)
				continue;
			// The order matters: first the callback lets go of its raw pointer, then the scene
			// gives up the node, and the pool's own reference goes last.
			if (lumora::scene::ITimelineController* timeline = explosion::firstTimeline(node))
				timeline->setCallback(nullptr, nullptr);
			if (node->getParent() != nullptr)
				node->remove();
			node->drop();
			node = nullptr;
		}
		indices[kind] = 0;
		// Lets a file that failed before be tried again.
		missing[kind] = false;
	}
	shakeAmount = 0.0f;
}

// Null also for a slot not built yet. The pointer carries no reference of its own and must not be
// kept past clearPool.
lumora::scene::ISceneNode* Explosion::getNode(int kind, int slot)
{
	if (kind < 0 || kind >= kKinds || slot < 0 || slot >= kNodesPerKind)
		return nullptr;
	return nodes[kind][slot];
}

int Explosion::getIndex(int kind)
{
	return kind >= 0 && kind < kKinds ? indices[kind] : -1;
}

void Explosion::hideNode(lumora::scene::ISceneNode* node)
{
	if (node != nullptr)
		node->setVisible(false);
}

void Explosion::onEffectEnd(lumora::scene::ITimelineController*, void* node)
{
	// The cast matches spawn, which registers the node as an ISceneNode*.
	hideNode(static_cast<lumora::scene::ISceneNode*>(node));
}
