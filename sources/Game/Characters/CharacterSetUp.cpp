#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "physics/Box2D.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ESceneNodeTypes.h"

namespace
{
int gCharacterBuiltAnimationSets = 0;
} // namespace

Character::~Character()
{
	if (listening)
	{
		EventDispatcher* dispatcher = EventDispatcher::getInstance();
		// The dispatcher keeps raw pointers: never leave it one to a gone character.
		dispatcher->removeListener(EVENT_VEHICLE_BODY_RELEASED, this);
		dispatcher->removeListener(EVENT_VEHICLE_DESTROYED, this);
		dispatcher->flushPending();
	}
	if (StoryManager* story = StoryManager::peekInstance())
		story->forgetObject(this);
	// side missions: a passenger must not outlive its character
	if (SideMissionManager* sideMissions = SideMissionManager::getInstance())
		sideMissions->forgetObject(this);
	if (bloodNode != nullptr)
		bloodNode = nullptr;
	delete stateMachine;
	stateMachine = nullptr;
	// contacts: a disc left in the world would name a gone owner to the contact filter
	releaseBodyOnDestruction();
}

void Character::releaseBodyOnDestruction()
{
	physics::b2World* world = PhysicAttributes::world();
	if (body == nullptr || world == nullptr)
		return;
	// Only a body of the present world that names this character: one of a world already gone
	// is not touched, even when a new body took its address.
	for (physics::b2Body* listed = world->GetBodyList(); listed != nullptr; listed = listed->GetNext())
	{
		const auto* data = static_cast<const PhysicsBodyData*>(listed->GetUserData());
		if (listed == body && data != nullptr && data->owner == this)
		{
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			body->SetUserData(nullptr);
			world->DestroyBody(body);
			break;
		}
	}
	body = nullptr;
}

void Character::initFromData(SLevelObjectRecord& record)
{
	initFromRecord(record);
	applyRenderingLayer();
}

void Character::applyRenderingLayer()
{
	if (sceneNode == nullptr)
		return;
	std::vector<lumora::scene::ISceneNode*> meshes;
	sceneNode->getSceneNodesFromType(lumora::scene::ESNT_COLLADA_SKINNED_MESH, meshes);
	for (lumora::scene::ISceneNode* mesh : meshes)
		mesh->setRenderingLayer(kRenderingLayer);
}

void Character::bindAnimationSet(CharacterAnimation& into, lumora::scene::ISceneNode* node, bool registerShadow)
{
	if (node == nullptr)
		node = sceneNode;
	if (node == nullptr)
		return;
	lumora::scene::ISceneNode* meshFrom = node;
	SceneAnimationSet* set = cachedAnimationSetOf(node);
	if (set != nullptr)
	{
		node->updateAbsolutePosition(false);
		for (lumora::scene::ISceneNode* child : node->getChildren())
		{
			if (child->getGameData() != nullptr)
			{
				meshFrom = child;
				break;
			}
		}
	}
	else
	{
		// A rebind keeps the set the tree is already bound to.
		if (ownAnimationSet == nullptr)
		{
			ownAnimationSet = std::make_unique<SceneAnimationSet>(isObjectInSetD(this) ? 1 : 0);
			++gCharacterBuiltAnimationSets;
		}
		set = ownAnimationSet.get();
	}
	into.tree.build(node, set, true, true);
	into.meshNode = GS3DStuff::FindMeshNode(meshFrom);
	into.rootBone = node->getSceneNodeFromUID("Bip01-node");
	into.shadowNode = node->getSceneNodeFromUID("shadow-node");
	into.headNode = node->getSceneNodeFromUID("Bip01_Head-node");
	into.enabled = true;
	(void)registerShadow; // the scene manager draws the shadow with the model's own nodes
}

int Character::builtAnimationSetCount()
{
	return gCharacterBuiltAnimationSets;
}

void Character::resetBuiltAnimationSetCount()
{
	gCharacterBuiltAnimationSets = 0;
}
