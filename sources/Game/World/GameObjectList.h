#ifndef GAME_WORLD_GAMEOBJECTLIST_H
#define GAME_WORLD_GAMEOBJECTLIST_H

#include <cstring>

#include "lumora/os/Printer.h"

class LevelObject;

//! The intrusive, doubly linked list in which the game-object manager keeps its objects: the links
//! live in the objects, so adding and removing never allocate. An object type TObject has the
//! fields `prev`, `next` (TObject*), `name` (const char*, may be null) and `ownerList` (the list
//! it belongs to, null in none), and a virtual destructor that destroys it. The game's list is
//! `GameObjectList` over `LevelObject`.
//!
//! An object is in at most one list: `Add` takes it out of the list it is still in, and `Remove`
//! called on another list than the object's unlinks it from its own, so no list is ever left
//! pointing at an object that has moved on.
template <class TObject>
class GameObjectListOf
{
public:
	GameObjectListOf() = default;
	GameObjectListOf(const GameObjectListOf&) = delete;
	GameObjectListOf& operator=(const GameObjectListOf&) = delete;
	//! Destroys every object still in the list.
	virtual ~GameObjectListOf() { DestroyAll(); }

	//! Appends the object at the tail and makes this list its owner.
	virtual void Add(TObject* obj)
	{
		if (obj == nullptr)
		{
			lumora::os::Printer::log("GameObjectList: refused to add no object", lumora::ELL_ERROR);
			return;
		}
		if (obj->ownerList != nullptr)
			obj->ownerList->Remove(obj);
		obj->ownerList = this;
		obj->prev = tail;
		obj->next = nullptr;
		if (tail != nullptr)
			tail->next = obj;
		else
			head = obj;
		tail = obj;
	}

	//! Unlinks the object and clears its links and owner; answers the object that followed it.
	virtual TObject* Remove(TObject* obj)
	{
		if (obj == nullptr)
			return nullptr;
		if (obj->ownerList != nullptr && obj->ownerList != this)
			return obj->ownerList->Remove(obj);
		TObject* const follower = obj->next;
		if (obj->prev != nullptr)
			obj->prev->next = obj->next;
		if (head == obj)
			head = obj->next;
		if (obj->next != nullptr)
			obj->next->prev = obj->prev;
		if (tail == obj)
			tail = obj->prev;
		obj->ownerList = nullptr;
		obj->prev = nullptr;
		obj->next = nullptr;
		return follower;
	}

	//! Remove, then destroys the object; the answer (the follower) stays valid for a walk that
	//! removes as it goes.
	virtual TObject* RemoveAndDestroy(TObject* obj)
	{
		TObject* const follower = Remove(obj);
		delete obj;
		return follower;
	}

	//! Told before and after the name of an object of this list changes, so that a list which
	//! keeps its objects by name stays in step; nothing by default.
	virtual void NameChanging(TObject*) {}
	virtual void NameChanged(TObject*) {}

	TObject* GetFirst() const { return head; }
	TObject* GetLast() const { return tail; }

	//! Destroys every object from the head on. Each is taken off the list before it is destroyed
	//! (it keeps this list as its owner meanwhile), so an object may unlink itself, or another
	//! object of the list, while it is destroyed.
	void DestroyAll()
	{
		while (head != nullptr)
		{
			TObject* const obj = head;
			head = obj->next;
			if (head != nullptr)
				head->prev = nullptr;
			else
				tail = nullptr;
			obj->prev = nullptr;
			obj->next = nullptr;
			delete obj;
		}
		tail = nullptr;
	}

private:
	TObject* head = nullptr;
	TObject* tail = nullptr;
};

//! The name predicate of the manager's look-up by name: true for an object whose name is set and
//! equal, case-sensitive, to the predicate's.
template <class TObject>
class GameObjectNameIsOf
{
public:
	explicit GameObjectNameIsOf(const char* inName) : name(inName) {}
	virtual ~GameObjectNameIsOf() = default;
	virtual bool operator()(const TObject* obj) const
	{
		return obj != nullptr && obj->name != nullptr && name != nullptr && std::strcmp(obj->name, name) == 0;
	}

	const char* name;
};

using GameObjectList = GameObjectListOf<LevelObject>;
using GameObjectNameIs = GameObjectNameIsOf<LevelObject>;

#endif
