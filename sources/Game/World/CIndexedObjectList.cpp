/*
 * Keeps the name index in step with list membership: Add links the object before indexing it, and
 * Remove takes it from the index first, while ownerList still names this list.
 */
#include "Game/World/CIndexedObjectList.h"

#include "Game/World/CObjectNameIndex.h"
#include "Game/World/LevelObject.h"

void CIndexedObjectList::Add(LevelObject* obj)
{
	GameObjectList::Add(obj);
	if (obj != nullptr && obj->ownerList == this)
		index.add(obj);
}

LevelObject* CIndexedObjectList::Remove(LevelObject* obj)
{
	if (obj != nullptr && obj->ownerList == this)
		index.remove(obj);
	return GameObjectList::Remove(obj);
}

void CIndexedObjectList::NameChanging(LevelObject* obj)
{
	if (obj != nullptr && obj->ownerList == this)
		index.remove(obj);
}

void CIndexedObjectList::NameChanged(LevelObject* obj)
{
	if (obj != nullptr && obj->ownerList == this && holds(obj))
		index.add(obj);
}

bool CIndexedObjectList::holds(const LevelObject* obj) const
{
	// The head has no prev, hence the comparison with GetFirst.
	return obj != nullptr && obj->ownerList == this && (obj->prev != nullptr || GetFirst() == obj);
}
