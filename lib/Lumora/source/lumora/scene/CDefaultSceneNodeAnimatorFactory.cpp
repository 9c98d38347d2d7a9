#include "lumora/scene/CDefaultSceneNodeAnimatorFactory.h"

#include <cstring>

#include "lumora/ICursorControl.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace lumora
{
namespace scene
{
namespace
{
const char* const kAnimatorTypeNames[ESNAT_COUNT] = {"flyCircle", "flyStraight", "followSpline",
													  "rotation",  "texture",     "deletion",
													  "collisionResponse", "cameraFPS", "cameraMaya"};

//! What an animator of one kind is made from.
struct SAnimatorArguments
{
	CSceneManager* Manager;
	gui::ICursorControl* CursorControl;
	ISceneNode* Target;
};

// One maker per kind. The motion, camera-controller and collision animators are not part of
// the engine yet: their makers answer null until their classes land (one line each).
ISceneNodeAnimator* makeFlyCircle(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeFlyStraight(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeFollowSpline(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeRotation(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeTexture(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeDeletion(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeCollisionResponse(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeCameraFPS(const SAnimatorArguments&) { return nullptr; }
ISceneNodeAnimator* makeCameraMaya(const SAnimatorArguments&) { return nullptr; }

using AnimatorMaker = ISceneNodeAnimator* (*)(const SAnimatorArguments&);
const AnimatorMaker kAnimatorMakers[ESNAT_COUNT] = {makeFlyCircle,   makeFlyStraight, makeFollowSpline,
													  makeRotation,    makeTexture,     makeDeletion,
													  makeCollisionResponse, makeCameraFPS, makeCameraMaya};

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
	dropAndClear(CursorControl);
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::makeClassicAnimator(E_SCENE_NODE_ANIMATOR_TYPE type,
																		  CSceneManager* manager,
																		  gui::ICursorControl* cursorControl,
																		  ISceneNode* target)
{
	return isClassicType(type) ? kAnimatorMakers[type](SAnimatorArguments{manager, cursorControl, target}) : nullptr;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(E_SCENE_NODE_ANIMATOR_TYPE type,
																			  ISceneNode* target)
{
	ISceneNodeAnimator* animator = makeClassicAnimator(type, Manager, CursorControl, target);
	if (animator != nullptr && target != nullptr)
		target->addAnimator(animator);
	return animator;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(const char* typeName, ISceneNode* target)
{
	E_SCENE_NODE_ANIMATOR_TYPE type = ESNAT_UNKNOWN;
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
