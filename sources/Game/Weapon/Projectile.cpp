/*
 * Carries a thrown object from its record to its blast. initFromRecord() loads the numbers and
 * makes the attributes, setOwner() links the thrower, and releaseIntoWorld() moves the node to the
 * scene root and gives it a physics body. The body covers horizontal movement only, in units of
 * 100 world units; height is handled separately through groundHeight(). detonate() fires the blast
 * once, and endFrame() then marks the object finished.
 */
#include "Game/Weapon/Projectile.h"

#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Weapon/Explosion.h"
#include "Game/Weapon/ProjectileRecord.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponSoundOutput.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/Box2D.h"

namespace projectile
{
constexpr float kFriction = 0.3f;
constexpr float kDensity = 1.0f;
constexpr std::uint16_t kCategoryBits = 2;
constexpr std::uint16_t kMaskBits = 0xFFFF;
//! How far up the ground search may step from the projectile's point.
constexpr float kGroundStep = 10.0f;
constexpr float kWorldPerPhysics = 100.0f;

// Null when the device, the scene manager or its root is absent, so callers must test it.
lumora::scene::ISceneNode* sceneRoot()
{
	lumora::IDevice* device = LevelObject::device();
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	return scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
}

//! The rotation of a transformation, its scale taken out first.
lumora::core::quaternion rotationOf(lumora::core::CMatrix4<float> m)
{
	const lumora::core::vector3df scale = m.getScale();
	const float axes[3] = {scale.X, scale.Y, scale.Z};
	// Each axis takes the first three of four consecutive entries and is divided by its own scale.
	// A zero scale is skipped to avoid dividing by zero. The matrix is a by-value copy, so the
	// caller's stays scaled.
	for (unsigned column = 0; column < 3; ++column)
		if (axes[column] > 0.0f)
			for (unsigned row = 0; row < 3; ++row)
				m[column * 4 + row] /= axes[column];
	lumora::core::quaternion q(m);
	q.normalize();
	return q;
}
} // namespace projectile

Projectile::Projectile()
{
	// Readies an effect node of kind 0, the kind detonate() shows, before it is needed.
	Explosion::prepare(0);
}

Projectile::~Projectile()
{
	if (body != nullptr)
	{
		// The user data belongs to this object and is reached through the body, so it is freed
		// while the body still exists. The pointer is cleared before DestroyBody() so nothing can
		// follow it to freed memory.
		delete static_cast<PhysicsBodyData*>(body->GetUserData());
		body->SetUserData(nullptr);
		if (physics::b2World* world = PhysicAttributes::world())
			world->DestroyBody(body);
		body = nullptr;
	}
	setPhysicAttributes(nullptr);
}

void Projectile::initFromRecord(SLevelObjectRecord& head, const SProjectileRecord& record)
{
	LevelObject::initFromRecord(head);
	setName(nullptr);
	effectScale = record.effectScale;
	recordValue2 = record.recordValue2;
	blastDamage = record.blastDamage;
	blastRadius = record.blastRadius;
	collisionRadius = record.collisionRadius;
	graceTime = record.graceTime;
	speed = record.speed;
	// Only logged: the object stays usable, but releaseIntoWorld() makes no body for it.
	if (!canFly())
		lumora::os::Printer::logf(lumora::ELL_ERROR,
								  "projectile metatype %d: speed %d and collision radius %d must be positive; it flies nowhere",
								  static_cast<int>(getMetatype()), speed, collisionRadius);
	if (blastRadius <= 0)
		lumora::os::Printer::logf(lumora::ELL_ERROR, "projectile metatype %d: blast radius %d; its blast reaches nothing",
								  static_cast<int>(getMetatype()), blastRadius);
	auto* attributes = new PhysicAttributes();
	// No collision slot: the fifty slots are the characters' and vehicles'.
	attributes->create(1, nullptr, false);
	setPhysicAttributes(attributes);
}

void Projectile::setOwner(Character* character)
{
	owner = character;
	PhysicAttributes* own = getPhysicAttributes();
	const PhysicAttributes* theirs = character != nullptr ? character->getPhysicAttributes() : nullptr;
	// Both sides need a record 0 to copy. Call this after initFromRecord(), which installs new
	// attributes and would discard an earlier copy.
	if (own != nullptr && theirs != nullptr && theirs->recordCount > 0 && own->recordCount > 0)
		own->copyBodyFrom(*theirs, 0, 0);
}

void Projectile::releaseIntoWorld(float restitution, bool sensor)
{
	lumora::scene::ISceneNode* node = getSceneNode();
	if (node != nullptr)
	{
		// The world transformation is taken before the node leaves its parent; afterwards the
		// parent's share of it would be lost.
		node->updateAbsolutePosition(false);
		const lumora::core::CMatrix4<float> absolute = node->getAbsoluteTransformation();
		lumora::scene::ISceneNode* root = projectile::sceneRoot();
		if (root != nullptr && node->getParent() != root)
		{
			// Holds the node between remove() and addChild(), when no parent does.
			node->grab();
			if (node->getParent() != nullptr)
				node->remove();
			root->addChild(node);
			node->drop();
		}
		// Under the root, the saved world values become the node's local ones, so it does not jump
		// on release.
		node->setPosition(absolute.getTranslation());
		node->setScale(absolute.getScale());
		node->setRotation(projectile::rotationOf(absolute));
	}
	if (!std::isfinite(direction.X) || !std::isfinite(direction.Y) || !std::isfinite(direction.Z))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "projectile: refused a direction that is not finite; it flies sideways");
		// A zero direction falls into the next test, which replaces it with the side vector.
		direction = lumora::core::vector3df(0.0f, 0.0f, 0.0f);
	}
	if (direction.X == 0.0f && direction.Y == 0.0f && direction.Z == 0.0f)
		direction = getSideVector();
	else if (node != nullptr)
	{
		// Only this copy is normalized, for turning the model's X axis along the flight. direction
		// keeps its length, which scales the launch velocity.
		lumora::core::vector3df along = direction;
		along.normalize();
		lumora::core::quaternion turn;
		lumora::core::quaternion::setFromTwoDirections(turn, lumora::core::vector3df(1.0f, 0.0f, 0.0f), along);
		node->setRotation(turn);
	}
	if (node != nullptr)
	{
		node->updateAbsolutePosition(false);
		node->setVisible(true);
	}
	inFlight = 1;
	physics::b2World* world = PhysicAttributes::world();
	// A body from an earlier release is kept and only given a new velocity below.
	if (body == nullptr && world != nullptr && canFly())
	{
		const lumora::core::vector3df at = getPosition();
		physics::b2BodyDef definition;
		// World X 250 and Y -400 become 2.5 and -4.
		definition.position.Set(at.X / projectile::kWorldPerPhysics, at.Y / projectile::kWorldPerPhysics);
		definition.allowSleep = true;
		definition.linearDamping = 0.0f;
		definition.angularDamping = 0.0f;
		body = world->CreateBody(&definition);
		if (body != nullptr)
		{
			// isReactiveContact() reads the owner from this data to recognise the projectile; the
			// destructor frees it.
			body->SetUserData(new PhysicsBodyData(this, physics_sentinel::kNoFloor, physics_sentinel::kNoCeiling, 0.0f,
												  0.0f, 0, -1, 0.0f, 0.0f));
			physics::b2CircleDef shape;
			shape.radius = static_cast<float>(collisionRadius) / projectile::kWorldPerPhysics;
			shape.friction = projectile::kFriction;
			shape.density = projectile::kDensity;
			shape.restitution = restitution;
			shape.isSensor = sensor;
			shape.filter.categoryBits = projectile::kCategoryBits;
			shape.filter.maskBits = projectile::kMaskBits;
			const PhysicAttributes* attributes = getPhysicAttributes();
			// A slot of -1 gives group 0, where Box2D decides by category and mask bits. Slot 4
			// gives group 5, and shapes sharing a positive group always collide.
			shape.filter.groupIndex = static_cast<std::int16_t>((attributes != nullptr ? attributes->slot : -1) + 1);
			body->CreateShape(&shape);
			// Has to follow CreateShape(): without mass Box2D treats the body as static and it
			// would not move.
			body->SetMassFromShapes();
		}
	}
	if (GameObjectManager* manager = GameObjectManager::getInstance())
		manager->addObject(this, GameObjectManager::kActive);
	if (body != nullptr)
	{
		const float v = static_cast<float>(speed);
		// Speed 10 along (0.6, 0.8) gives (6, 8); the vertical part of direction is not used here.
		body->SetLinearVelocity(physics::b2Vec2(direction.X * v, direction.Y * v));
		// Box2D does not move a sleeping body, whatever its velocity.
		body->WakeUp();
	}
	if (PhysicAttributes* attributes = getPhysicAttributes())
		attributes->setBodyActive(0, 0);
}

bool Projectile::detonate(int sound, bool showEffect, bool fire)
{
	// wentOff stays set, unlike exploded, which endFrame() clears. Setting it before the blast
	// means a call that comes back here during applyBlast() returns false.
	if (wentOff != 0)
		return false;
	wentOff = 1;
	if (body != nullptr)
	{
		body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
		body->SetAngularVelocity(0.0f);
		body->PutToSleep();
	}
	exploded = 1;
	const lumora::core::vector3df at = getPosition();
	const float where[3] = {at.X, at.Y, at.Z};
	// Through the weapons' sound output, where a listener hears it as it hears the shots.
	Weapon::getSoundOutput()->play(sound, where, false);
	if (showEffect)
		Explosion::spawn(0, at);
	// The owner is passed as attacker and may be null. The projectile itself is the source the
	// distance is measured from.
	Explosion::applyBlast(this, owner, at, static_cast<float>(blastRadius), blastDamage, fire);
	return true;
}

float Projectile::groundHeight(const lumora::core::vector3df& at)
{
	PhysicAttributes* attributes = getPhysicAttributes();
	// The search needs a starting triangle in record 0; without one there is no floor to report.
	if (attributes == nullptr || attributes->recordCount < 1 ||
		attributes->records[0].navTriangle == physics_sentinel::kNoTriangle)
		return physics_sentinel::kNoFloor;
	const float point[3] = {at.X, at.Y, at.Z};
	const float ground = attributes->setPosition(point, projectile::kGroundStep, 0, 0);
	// Both sentinels come back as kNoFloor, so callers have a single value for no ground.
	return ground == physics_sentinel::kNoCeiling ? physics_sentinel::kNoFloor : ground;
}

void Projectile::endFrame()
{
	if (exploded != 0)
	{
		// Marks the object finished in the frame of the blast; clearing exploded keeps this from
		// repeating.
		flags = static_cast<std::uint16_t>(flags | kFlagFinished);
		exploded = 0;
	}
	if (PhysicAttributes* attributes = getPhysicAttributes())
		attributes->resetState();
}

bool Projectile::isReactiveContact(physics::b2Shape* shape) const
{
	// Sensors never set off a reaction, so two bottles pass through each other.
	if (shape == nullptr || shape->IsSensor())
		return false;
	physics::b2Body* other = shape->GetBody();
	const auto* data = other != nullptr ? static_cast<const PhysicsBodyData*>(other->GetUserData()) : nullptr;
	if (data == nullptr)
		return true;
	// Neither the projectile nor its thrower counts, so it does not react to the hand it leaves.
	return data->owner != this && (owner == nullptr || data->owner != static_cast<const LevelObject*>(owner));
}

lumora::core::vector3df Projectile::flatPosition() const
{
	const lumora::core::vector3df at = getPosition();
	if (body == nullptr)
		return at;
	const physics::b2Vec2 p = body->GetPosition();
	// The reverse of the scaling at release: 2.5 becomes 250. Height has no place in the body and
	// comes from the object's position.
	return lumora::core::vector3df(p.x * projectile::kWorldPerPhysics, p.y * projectile::kWorldPerPhysics, at.Z);
}

std::uint32_t Projectile::lifetime() const
{
	// Without the weapon that made it nothing keeps it in the air.
	return weapon != nullptr ? weapon->getProjectileLifetime() : 0;
}
