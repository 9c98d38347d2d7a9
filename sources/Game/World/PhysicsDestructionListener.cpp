#include "Game/World/PhysicsDestructionListener.h"

#include "Game/Kestrane/Character.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsContactListener.h"

void PhysicsDestructionListener::SayGoodbye(physics::b2Joint*)
{
}

void PhysicsDestructionListener::SayGoodbye(physics::b2Shape* shape)
{
	if (shape == nullptr)
		return;
	releasePairs(shape);
	releaseKnockOffSlots(shape);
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

int PhysicsDestructionListener::releaseKnockOffSlots(const physics::b2Shape* shape)
{
	int released = 0;
	SKnockOffSlot* slots = PhysicAttributes::knockOffSlots();
	for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
	{
		SKnockOffSlot& slot = slots[i];
		if (slot.segment == -1 || (slot.hitterShape != shape && slot.propShape != shape))
			continue;
		slot.timeLeft = 0;
		slot.segment = -1;
		slot.offset[0] = slot.offset[1] = slot.offset[2] = 0.0f;
		slot.hitterShape = nullptr;
		slot.propShape = nullptr;
		++released;
	}
	return released;
}
