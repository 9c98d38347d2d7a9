#ifndef GAME_WORLD_GAMEOBJECTMANAGER_H
#define GAME_WORLD_GAMEOBJECTMANAGER_H

#include <array>
#include <cstddef>
#include <vector>

class LevelObject;

//! Stands in for the game-object manager until the objects are built: three lists of objects it
//! does not own, a settable metatype-to-type table, and object loaders that open nothing.
class GameObjectManager
{
public:
	static constexpr int kActive = 0;
	static constexpr int kProximity = 1;
	static constexpr int kInactive = 2;
	static constexpr int kListCount = 3;
	static constexpr int kMetatypeCount = 256;

	//! Makes the manager (reads nothing); a second call keeps the first.
	static GameObjectManager* createInstance();
	//! Null before createInstance.
	static GameObjectManager* getInstance();
	//! Empties the lists (deleting no object) and deletes the manager.
	static void destroyInstance();

	//! List 0 active, 1 proximity, 2 inactive; any other index answers the active list.
	std::vector<LevelObject*>& getList(int list);
	//! The object after this one in its list, null at the end or for an object in no list.
	LevelObject* getNext(const LevelObject* object);

	//! The object type of a metatype (0 until set; -1 past the table).
	int getObjectType(int metatype) const;
	void setObjectType(int metatype, int type);

	//! The loaders of a layer's object file: recorded, nothing opened.
	bool loadFirstKindObjects(const char* file);
	bool loadObjects(const char* file);

	//! Takes the object out of play (disabled, out of its list) and answers its follower.
	LevelObject* removeObject(LevelObject* object);
	//! Unlinks the object from its list; it stays as it is otherwise.
	void takeOutOfLists(LevelObject* object);
	//! Appends the object to a list (taking it out of any other first).
	void addObject(LevelObject* object, int list);

private:
	GameObjectManager();
	//! False for an object in no list.
	bool unlink(LevelObject& object);

	std::array<std::vector<LevelObject*>, kListCount> lists;
	std::array<int, kMetatypeCount> objectTypes{};
};

#endif
