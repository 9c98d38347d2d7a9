#include "Game/World/PhysicsDestructionListener.h"

#include "Game/Characters/Character.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsContactListener.h"
#include "Game/World/PhysicsUpdate.h"
#include "physics/b2Joint.h"

void PhysicsDestructionListener::SayGoodbye(physics::b2Joint* joint)
{
	// A joint's user data, when set, is the owner's field that names it: the owner must not
	// destroy the joint again once its body took it along.
	if (joint == nullptr)
		return;
	if (auto** slot = static_cast<physics::b2Joint**>(joint->GetUserData()); slot != nullptr && *slot == joint)
		*slot = nullptr;
	joint->SetUserData(nullptr);
}

void PhysicsDestructionListener::SayGoodbye(physics::b2Shape* shape)
{
	if (shape == nullptr)
		return;
	releasePairs(shape);
	// A prop in flight is put back where it stood before its slot goes.
	PhysicsUpdate::forgetShape(shape);
	PhysicsContactListener::forgetShape(shape);
}

int PhysicsDestructionListener::releasePairs(const physics::b2Shape* shape)
{
	int released = 0;
	SContactPair* sentinel = ContactPairList::head();
	for (SContactPair* pair = sentinel->next; pair != sentinel;)
	{
		SContactPair* next = pair->next;
		if (pair->staticShape == shape || pair->objectShape == shape)
		{
			LevelObject* owner = ContactPairList::ownerOf(pair->objectShape);
			if (ContactPairList::isCharacterObject(owner))
				if (auto* character = dynamic_cast<Character*>(owner))
					character->resetObstacleSteering();
			if (PhysicAttributes* attributes = owner != nullptr ? owner->getPhysicAttributes() : nullptr)
				for (int i = 0; i < attributes->recordCount; ++i)
					attributes->records[i].support[0] = attributes->records[i].support[1] =
						attributes->records[i].support[2] = 0.0f;
			ContactPairList::remove(pair);
			++released;
		}
		pair = next;
	}
	return released;
}
