#ifndef GAME_WORLD_CINDEXEDOBJECTLIST_H
#define GAME_WORLD_CINDEXEDOBJECTLIST_H

#include "Game/World/GameObjectList.h"
#include "Game/World/LevelObject.h" // the list's operations need the whole object

class CObjectNameIndex;

//! A list of the game-object manager that keeps a name index (shared by its three lists) in step:
//! an object is in the index while it is in one of the lists and has a name.
class CIndexedObjectList : public GameObjectList
{
public:
	explicit CIndexedObjectList(CObjectNameIndex& inIndex) : index(inIndex) {}

	void Add(LevelObject* obj) override;
	LevelObject* Remove(LevelObject* obj) override;
	void NameChanging(LevelObject* obj) override;
	void NameChanged(LevelObject* obj) override;

	//! Whether the object is linked in this list (an object being destroyed by DestroyAll still
	//! names the list as its owner but is no longer in it).
	bool holds(const LevelObject* obj) const;

private:
	CObjectNameIndex& index;
};

#endif
