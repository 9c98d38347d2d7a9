#include "Game/World/ContactPairList.h"

#include "Game/World/PhysicAttributes.h"

SContactPair* ContactPairList::head()
{
	return PhysicAttributes::contactPairs();
}

int ContactPairList::count()
{
	return 0;
}

SContactPair* ContactPairList::find(const physics::b2Shape*, const physics::b2Shape*)
{
	return nullptr;
}

SContactPair* ContactPairList::append(physics::b2Shape*, physics::b2Shape*)
{
	return nullptr;
}

void ContactPairList::remove(SContactPair*)
{
}

void ContactPairList::clear()
{
}

PhysicsBodyData* ContactPairList::bodyDataOf(const physics::b2Shape*)
{
	return nullptr;
}

LevelObject* ContactPairList::ownerOf(const physics::b2Shape*)
{
	return nullptr;
}

int ContactPairList::segmentKindOf(const physics::b2Shape*)
{
	return -1;
}

int ContactPairList::segmentKind(const SContactPair&)
{
	return -1;
}

BatchSegmentInfo* ContactPairList::segmentRecord(std::int32_t)
{
	return nullptr;
}

void ContactPairList::shapeBox(const physics::b2Shape*, float box[6])
{
	for (int i = 0; i < 6; ++i)
		box[i] = 0.0f;
}

void ContactPairList::heightRange(const physics::b2Shape*, float& bottom, float& top)
{
	bottom = top = 0.0f;
}

float ContactPairList::stepHeight(const LevelObject*)
{
	return 40.0f;
}

bool ContactPairList::pairCollides(const SContactPair&)
{
	return true;
}

float ContactPairList::distanceToShapeTop(const SContactPair&, const float[3])
{
	return 0.0f;
}

void ContactPairList::shapeTopNormal(const SContactPair&, float normal[3])
{
	normal[0] = normal[1] = 0.0f;
	normal[2] = 1.0f;
}

void ContactPairList::updateFloorAndCeiling(const SContactPair&, bool)
{
}
