#include "Game/Characters/Character.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Core/Application.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

// A character on foot is a disc in the physics world (world units / 100) and its model follows
// the disc each frame. While it rides, lies dead or vaults, the disc's filter is switched off.

// Named: the unity build puts other files' helpers of the same names beside these.
namespace characterbody
{
constexpr float kWorldToPhysics = 0.01f;
constexpr float kPhysicsToWorld = 100.0f;
constexpr float kDiscRadius = 0.3f;
constexpr float kDiscFriction = 0.3f;
constexpr float kDiscDensity = 1.0f;
constexpr std::uint16_t kPlayerCategoryBits = 2;
constexpr std::uint16_t kCharacterCategoryBits = 4;
constexpr std::uint16_t kMaskAll = 0xFFFF;
//! The shadow floats this far above the feet.
constexpr float kShadowLift = 3.0f;
//! The rotation a shadow takes under a ground normal pointing straight down.
constexpr lumora::core::quaternion kUpsideDownShadow(0.0f, 0.0f, 1.0f, -4.371139e-8f);
//! The idle clip a character takes when it is put down out of a vehicle.
constexpr int kIdleAnimation = 83;

physics::b2Vec2 toPhysics(const lumora::core::vector3df& p)
{
	return physics::b2Vec2(p.X * kWorldToPhysics, p.Y * kWorldToPhysics);
}

bool finite(const lumora::core::vector3df& p)
{
	return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

void refilterAll(physics::b2Body* body)
{
	physics::b2World* world = PhysicAttributes::world();
	if (body == nullptr || world == nullptr)
		return;
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
		world->Refilter(shape);
}

//! The angle about the vertical axis (radians) at which a yaw-only model would face where this
//! transformation's forward axis (0, -1, 0) points over the ground; by its side axis when the
//! forward axis stands upright (a model lying on its face or back).
float headingOf(const lumora::core::CMatrix4<float>& m)
{
	const float forwardX = -m[4], forwardY = -m[5];
	if (forwardX * forwardX + forwardY * forwardY > 1e-6f)
		return std::atan2(-forwardX, -forwardY);
	const float sideX = -m[0], sideY = -m[1];
	if (sideX * sideX + sideY * sideY > 1e-6f)
		return std::atan2(sideY, -sideX);
	return 0.0f;
}

lumora::scene::ISceneNode* sceneRootOf(lumora::scene::ISceneNode* node)
{
	lumora::IDevice* device = LevelObject::device();
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	if (scenes == nullptr && node != nullptr)
		scenes = node->getSceneManager();
	return scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
}
} // namespace characterbody


void Character::createBody()
{
	physics::b2World* world = PhysicAttributes::world();
	if (body == nullptr)
	{
		if (world == nullptr)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "character %s: no physics world for its body",
									  getName() != nullptr ? getName() : "");
			return;
		}
		if (physicAttributes == nullptr)
		{
			auto* attributes = new PhysicAttributes();
			attributes->create(1, nullptr, true);
			setPhysicAttributes(attributes);
		}
		if (vehicle != nullptr && vehicle->getPhysicAttributes() != nullptr)
			physicAttributes->copyBodyFrom(*vehicle->getPhysicAttributes(), 0, 0);

		const lumora::core::vector3df at = getPosition();
		physics::b2BodyDef definition;
		definition.position = characterbody::toPhysics(at);
		definition.angle = 0.0f;
		definition.allowSleep = false;
		definition.isBullet = false;
		definition.fixedRotation = false;
		definition.linearDamping = 0.0f;
		definition.angularDamping = 0.0f;
		body = world->CreateBody(&definition);
		if (body == nullptr)
			return; // the physics layer logged why
		physics::b2CircleDef disc;
		disc.radius = characterbody::kDiscRadius;
		disc.friction = characterbody::kDiscFriction;
		disc.restitution = 0.0f;
		disc.density = characterbody::kDiscDensity;
		disc.isSensor = false;
		disc.filter.categoryBits =
			isPlayerCategory() ? characterbody::kPlayerCategoryBits : characterbody::kCharacterCategoryBits;
		disc.filter.maskBits = characterbody::kMaskAll;
		disc.filter.groupIndex = static_cast<std::int16_t>(physicAttributes->slot + 1);
		body->CreateShape(&disc);
		body->SetMassFromShapes();
		collisionFilter.categoryBits = disc.filter.categoryBits;
		collisionFilter.maskBits = disc.filter.maskBits;
		collisionFilter.groupIndex = disc.filter.groupIndex;
		body->SetUserData(new PhysicsBodyData(this, 0.0f, 0.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physicAttributes->mainBody = body;
	}
	restoreCollisionFilter();
}

void Character::destroyPhysics()
{
	disableCollision();
	if (physicAttributes != nullptr)
		physicAttributes->resetState();
	// The player keeps its disc across deaths and respawns.
	if (isPlayerCategory())
		return;
	if (body != nullptr)
	{
		delete static_cast<PhysicsBodyData*>(body->GetUserData());
		body->SetUserData(nullptr);
		if (physics::b2World* world = PhysicAttributes::world())
			world->DestroyBody(body);
		body = nullptr;
	}
	setPhysicAttributes(nullptr);
}

void Character::disableCollision()
{
	if (body == nullptr)
		return;
	physics::b2World* world = PhysicAttributes::world();
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
	{
		if (shape->GetFilterData().maskBits == 0)
			continue;
		shape->SetFilterData(physics::b2FilterData{0, 0, 0});
		if (world != nullptr)
			world->Refilter(shape);
	}
}

void Character::restoreCollisionFilter()
{
	if (body == nullptr)
		return;
	physics::b2World* world = PhysicAttributes::world();
	const physics::b2FilterData filter{collisionFilter.categoryBits, collisionFilter.maskBits,
									   collisionFilter.groupIndex};
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
	{
		shape->SetFilterData(filter);
		if (world != nullptr)
			world->Refilter(shape);
	}
}

void Character::resetModelPose()
{
	lumora::scene::ISceneNode* model = getSceneNode();
	if (model == nullptr)
		return;
	// Out of any vehicle or door node, keeping its place in the world.
	if (lumora::scene::ISceneNode* parent = model->getParent())
		parent->updateAbsolutePosition(false);
	model->updateAbsolutePosition(false);
	const lumora::core::CMatrix4<float> absolute = model->getAbsoluteTransformation();
	lumora::scene::ISceneNode* root = characterbody::sceneRootOf(model);
	if (root != nullptr && model->getParent() != root)
	{
		model->grab();
		root->addChild(model);
		model->drop();
	}
	model->setRelativeTransformation(absolute);

	// The yaw is kept as the direction the model faces over the ground: the vertical angle of the
	// Euler angles is not that once a vehicle's turn and a tilt are combined.
	const float half = characterbody::headingOf(absolute) * 0.5f;
	lumora::core::quaternion upright(0.0f, 0.0f, std::sin(half), std::cos(half));
	model->setRotation(upright.normalize());
	model->updateAbsolutePosition(false);
	if (body != nullptr)
	{
		const lumora::core::vector3df at = getPosition();
		body->SetXForm(characterbody::toPhysics(at), 0.0f);
	}
}

void Character::setPosition(const lumora::core::vector3df& position)
{
	if (!characterbody::finite(position))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "character %s: refused a position that is not finite",
								  getName() != nullptr ? getName() : "");
		return;
	}
	LevelObject::setPosition(position);
	if (body != nullptr)
	{
		teleported = 1;
		positionSet = 1;
		body->SetXForm(characterbody::toPhysics(position), body->GetAngle());
		characterbody::refilterAll(body);
	}
	flags &= ~kFlagPlacementClear;
}

void Character::stepPlacementRefilter()
{
	if (positionSet == 1)
		positionSet = 2;
	else if (positionSet == 2)
	{
		characterbody::refilterAll(body);
		positionSet = 0;
	}
}

void Character::placeAtObject(LevelObject* object)
{
	if (object == nullptr)
		return;
	if (isSeatedInVehicle())
	{
		vehicle->onEvent(0);
		playAnimation(characterbody::kIdleAnimation, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
		const Application* application = Application::GetInstance();
		if (CControlManager* controls = application != nullptr ? application->GetControlManager() : nullptr)
		{
			const ScriptManager* scripts = ScriptManager::getInstance();
			controls->switchToPlayer(scripts == nullptr || !scripts->isInCinematic());
		}
		if (weapon != nullptr)
			weapon->showModel();
		setVehicle(nullptr);
	}
	setRotation(object->getRotation());
	const lumora::core::vector3df at = object->getPosition();
	setPosition(at);
	if (physicAttributes != nullptr)
	{
		const float point[3] = {at.X, at.Y, at.Z};
		physicAttributes->setNavTriangle(static_cast<std::int16_t>(object->getNavGroup()), object->getNavTriangle(),
										 point);
	}
}

void Character::syncFromBody()
{
	lumora::scene::ISceneNode* model = getSceneNode();
	if (!isSeatedInVehicle() && body != nullptr)
	{
		const physics::b2Vec2 at = body->GetPosition();
		const float z = LevelObject::getPosition().Z;
		LevelObject::setPosition(
			lumora::core::vector3df(at.x * characterbody::kPhysicsToWorld, at.y * characterbody::kPhysicsToWorld, z));
	}
	if (model == nullptr)
		return;
	model->setRotation(getRotation());
	model->updateAbsolutePosition(false);

	lumora::scene::ISceneNode* shadow = animation.shadowNode;
	if (shadow == nullptr)
		return;
	lumora::scene::ISceneNode* placedBy =
		animation.base.rootMotionMode == CharacterAnimation::kRootMotionPlace && animation.rootBone != nullptr
			? animation.rootBone
			: model;
	if (placedBy != model)
		placedBy->updateAbsolutePosition(false);
	const lumora::core::vector3df feet = placedBy->getAbsolutePosition();

	// Level on flat ground and without a ground normal; tilted by a slope's normal.
	lumora::core::quaternion tilt;
	if (physicAttributes != nullptr && physicAttributes->recordCount > 0)
	{
		const float* n = physicAttributes->records[0].normal;
		const lumora::core::vector3df normal(n[0], n[1], n[2]);
		if (normal.getLengthSQ() > 0.0f)
		{
			if (normal.Z <= -1.0f)
				tilt = characterbody::kUpsideDownShadow;
			else
				lumora::core::quaternion::setFromTwoDirections(tilt, normal, lumora::core::vector3df(0.0f, 0.0f, 1.0f));
		}
	}
	// The shadow may hang below the model: it is placed in world space whatever its parent.
	lumora::core::CMatrix4<float> placement;
	tilt.getMatrix(placement);
	placement.setTranslation(lumora::core::vector3df(feet.X, feet.Y, height + characterbody::kShadowLift));
	if (lumora::scene::ISceneNode* parent = shadow->getParent())
		parent->updateAbsolutePosition(false);
	shadow->setAbsoluteTransformation(placement);
	shadow->updateAbsolutePosition(false);
}
