/*
 * Builds animators from two parallel tables, one of names and one of maker functions, both indexed
 * by the animator type. A name is first turned into a type, the type picks a maker in
 * makeClassicAnimator, and createSceneNodeAnimator attaches the result to the target if there is
 * one. The makers share one argument bundle and fill in fixed default settings.
 */
#include "lumora/scene/CDefaultSceneNodeAnimatorFactory.h"

#include <cstring>

#include "lumora/ICursorControl.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneNodeAnimatorCameraFPS.h"
#include "lumora/scene/CSceneNodeAnimatorCameraMaya.h"
#include "lumora/scene/CSceneNodeAnimatorCollisionResponse.h"
#include "lumora/scene/CSceneNodeAnimatorDelete.h"
#include "lumora/scene/CSceneNodeAnimatorFlyCircle.h"
#include "lumora/scene/CSceneNodeAnimatorFlyStraight.h"
#include "lumora/scene/CSceneNodeAnimatorFollowSpline.h"
#include "lumora/scene/CSceneNodeAnimatorRotation.h"
#include "lumora/scene/CSceneNodeAnimatorTexture.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{
namespace
{
// The order must match the enumeration and kAnimatorMakers. A missing entry would be a null
// pointer, which the strcmp in the name look-up cannot take.
const char* const kAnimatorTypeNames[ESNAT_COUNT] = {"flyCircle", "flyStraight", "followSpline",
													  "rotation",  "texture",     "deletion",
													  "collisionResponse", "cameraFPS", "cameraMaya"};

//! What an animator of one kind is made from.
struct SAnimatorArguments
{
	// All three are borrowed pointers and may be null; a maker reads only those its animator
	// needs.
	CSceneManager* Manager;
	gui::ICursorControl* CursorControl;
	ISceneNode* Target;
};

// One maker per kind, with the values the factory builds each with; now is the engine clock.
std::uint32_t now()
{
	return os::Timer::getTime();
}
ISceneNodeAnimator* makeFlyCircle(const SAnimatorArguments&)
{
	return new CSceneNodeAnimatorFlyCircle(now(), {0, 0, 0}, 10.0f, 0.001f, {0, 1, 0});
}
ISceneNodeAnimator* makeFlyStraight(const SAnimatorArguments&)
{
	return new CSceneNodeAnimatorFlyStraight({0, 0, 0}, {100, 100, 100}, 10000, true, now());
}
ISceneNodeAnimator* makeFollowSpline(const SAnimatorArguments&)
{
	return new CSceneNodeAnimatorFollowSpline(0, {{0, 0, 0}, {10, 5, 10}}, 1.0f, 0.5f);
}
ISceneNodeAnimator* makeRotation(const SAnimatorArguments&)
{
	// The first and last components are the sine and cosine of 0.15, so the quaternion has unit
	// length.
	return new CSceneNodeAnimatorRotation(now(), core::quaternion(0.149438143f, 0, 0, 0.988771081f));
}
ISceneNodeAnimator* makeTexture(const SAnimatorArguments&)
{
	return new CSceneNodeAnimatorTexture({}, 250, true, now());
}
ISceneNodeAnimator* makeDeletion(const SAnimatorArguments& a)
{
	// The deadline is an absolute clock value fixed here, so the 5000 count from creation and not
	// from attaching.
	return new CSceneNodeAnimatorDelete(a.Manager, now() + 5000);
}
ISceneNodeAnimator* makeCollisionResponse(const SAnimatorArguments& a)
{
	// The only maker that reads Target: the animator is given the node here, while attaching it is
	// left to createSceneNodeAnimator.
	return new CSceneNodeAnimatorCollisionResponse(a.Manager, nullptr, a.Target, {30, 60, 30}, {0, -100, 0}, {0, 0, 0},
												   0.0005f);
}
ISceneNodeAnimator* makeCameraFPS(const SAnimatorArguments& a)
{
	return new CSceneNodeAnimatorCameraFPS(a.CursorControl, 100.0f, 500.0f, 0.0f, nullptr, 0, false);
}
ISceneNodeAnimator* makeCameraMaya(const SAnimatorArguments& a)
{
	return new CSceneNodeAnimatorCameraMaya(a.CursorControl, -1500.0f, 200.0f, 1500.0f);
}

using AnimatorMaker = ISceneNodeAnimator* (*)(const SAnimatorArguments&);
// Entry k must make the kind named by kAnimatorTypeNames[k]; a swap would compile and quietly
// build the wrong animator.
const AnimatorMaker kAnimatorMakers[ESNAT_COUNT] = {makeFlyCircle,   makeFlyStraight, makeFollowSpline,
													  makeRotation,    makeTexture,     makeDeletion,
													  makeCollisionResponse, makeCameraFPS, makeCameraMaya};

// Takes an int so that a value cast into the enumeration from outside its range, negative ones
// included, is caught before it indexes a table.
bool isClassicType(int type)
{
	return type >= 0 && type < ESNAT_COUNT;
}
} // namespace

CDefaultSceneNodeAnimatorFactory::CDefaultSceneNodeAnimatorFactory(CSceneManager* manager,
																   gui::ICursorControl* cursorControl)
	: Manager(manager), CursorControl(cursorControl)
{
	if (CursorControl != nullptr)
		CursorControl->grab();
}

CDefaultSceneNodeAnimatorFactory::~CDefaultSceneNodeAnimatorFactory()
{
	// Gives back the reference the constructor took on the cursor control.
	dropAndClear(CursorControl);
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::makeClassicAnimator(E_SCENE_NODE_ANIMATOR_TYPE type,
																		  CSceneManager* manager,
																		  gui::ICursorControl* cursorControl,
																		  ISceneNode* target)
{
	// The range check comes before the table access, so an unknown type gives null and no maker
	// runs.
	return isClassicType(type) ? kAnimatorMakers[type](SAnimatorArguments{manager, cursorControl, target}) : nullptr;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(E_SCENE_NODE_ANIMATOR_TYPE type,
																			  ISceneNode* target)
{
	ISceneNodeAnimator* animator = makeClassicAnimator(type, Manager, CursorControl, target);
	// The creation reference is not dropped after attaching, so the caller owns one and must drop
	// it with or without a target. CDefaultSceneNodeFactory::addSceneNode differs: it drops its
	// reference once a parent holds the node.
	if (animator != nullptr && target != nullptr)
		target->addAnimator(animator);
	return animator;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(const char* typeName, ISceneNode* target)
{
	E_SCENE_NODE_ANIMATOR_TYPE type = ESNAT_UNKNOWN;
	// A null name skips the loop and leaves the type at ESNAT_UNKNOWN, as does a name that matches
	// no entry.
	for (int k = 0; typeName != nullptr && k < ESNAT_COUNT; ++k)
		if (std::strcmp(kAnimatorTypeNames[k], typeName) == 0)
		{
			type = static_cast<E_SCENE_NODE_ANIMATOR_TYPE>(k);
			break;
		}
	return createSceneNodeAnimator(type, target);
}

E_SCENE_NODE_ANIMATOR_TYPE CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorType(std::uint32_t index) const
{
	// Index and type are the same number here, because the tables follow the enumeration. The
	// index is unsigned, so one upper bound is enough.
	return index < ESNAT_COUNT ? static_cast<E_SCENE_NODE_ANIMATOR_TYPE>(index) : ESNAT_UNKNOWN;
}

const char* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(std::uint32_t index) const
{
	return index < ESNAT_COUNT ? kAnimatorTypeNames[index] : nullptr;
}

const char* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(E_SCENE_NODE_ANIMATOR_TYPE type) const
{
	return isClassicType(type) ? kAnimatorTypeNames[type] : nullptr;
}

} // namespace scene
} // namespace lumora
