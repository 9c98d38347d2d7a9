#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Game/World/GameObjectList.h"

namespace
{
struct ListedObject;
using List = GameObjectListOf<ListedObject>;

//! An object with the list's fields that records its destruction; it may unlink itself or
//! destroy another object while it is destroyed.
struct ListedObject
{
	ListedObject(std::vector<std::string>& log, const char* inName) : destroyed(log), name(inName) {}
	virtual ~ListedObject()
	{
		destroyed.push_back(name != nullptr ? name : "-");
		if (unlinkSelf && ownerList != nullptr)
			ownerList->Remove(this);
		if (alsoDestroy != nullptr)
			ownerList->RemoveAndDestroy(alsoDestroy);
	}

	std::vector<std::string>& destroyed;
	bool unlinkSelf = false;
	ListedObject* alsoDestroy = nullptr;

	ListedObject* prev = nullptr;
	ListedObject* next = nullptr;
	const char* name;
	List* ownerList = nullptr;
};

//! The names from the head along `next`, checked against the walk back from the tail.
std::vector<std::string> names(const List& list)
{
	std::vector<std::string> forward, backward;
	for (const ListedObject* o = list.GetFirst(); o != nullptr; o = o->next)
	{
		forward.push_back(o->name);
		EXPECT_EQ(o->ownerList, &list);
	}
	for (const ListedObject* o = list.GetLast(); o != nullptr; o = o->prev)
		backward.insert(backward.begin(), o->name);
	EXPECT_EQ(forward, backward) << "the links disagree";
	return forward;
}

struct GameObjectListTest : ::testing::Test
{
	//! Objects named by the letters, appended to the list.
	std::vector<ListedObject*> fill(List& list, const std::string& letters)
	{
		std::vector<ListedObject*> made;
		for (char c : letters)
		{
			labels.push_back(std::string(1, c));
			made.push_back(new ListedObject(destroyed, labels.back().c_str()));
			list.Add(made.back());
		}
		return made;
	}

	std::vector<std::string> destroyed;
	std::deque<std::string> labels; // the names' storage; a deque never moves them
};

TEST_F(GameObjectListTest, RemoveAnswersTheFollowerAndClosesTheGap)
{
	struct SCase
	{
		const char* Letters;
		int Removed;
		const char* Follower; // "" for none
		std::vector<std::string> Left;
	};
	const std::vector<SCase> cases = {
		{"a", 0, "", {}},
		{"abc", 0, "b", {"b", "c"}},
		{"abc", 1, "c", {"a", "c"}},
		{"abc", 2, "", {"a", "b"}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(std::string(c.Letters) + " " + std::to_string(c.Removed));
		List list;
		std::vector<ListedObject*> made = fill(list, c.Letters);
		ListedObject* removed = made[c.Removed];
		const ListedObject* follower = list.Remove(removed);
		EXPECT_EQ(follower != nullptr ? std::string(follower->name) : std::string(), c.Follower);
		EXPECT_EQ(names(list), c.Left);
		EXPECT_EQ(list.GetFirst() == nullptr, c.Left.empty());
		EXPECT_EQ(list.GetLast() == nullptr, c.Left.empty());
		if (list.GetFirst() != nullptr)
		{
			EXPECT_EQ(list.GetFirst()->prev, nullptr);
		}
		EXPECT_EQ(removed->prev, nullptr);
		EXPECT_EQ(removed->next, nullptr);
		EXPECT_EQ(removed->ownerList, nullptr);
		delete removed;
	}
}

TEST_F(GameObjectListTest, AWalkThatDestroysAsItGoesKeepsAValidFollower)
{
	List list;
	fill(list, "abcde");
	for (ListedObject* o = list.GetFirst(); o != nullptr;)
		o = (o->name[0] - 'a') % 2 == 0 ? list.RemoveAndDestroy(o) : o->next;
	EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "c", "e"}));
	EXPECT_EQ(names(list), (std::vector<std::string>{"b", "d"}));
	EXPECT_EQ(list.RemoveAndDestroy(nullptr), nullptr);
}

TEST_F(GameObjectListTest, DestroyAllSurvivesObjectsThatUnlinkThemselvesOrOthers)
{
	{
		List list;
		std::vector<ListedObject*> made = fill(list, "abcde");
		made[1]->unlinkSelf = true;
		made[3]->unlinkSelf = true;
		made[2]->alsoDestroy = made[4]; // the one after its follower
		list.DestroyAll();
		EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b", "c", "e", "d"}));
		EXPECT_EQ(list.GetFirst(), nullptr);
		EXPECT_EQ(list.GetLast(), nullptr);
		fill(list, "fg");
		made = fill(list, "h");
		made[0]->unlinkSelf = true;
	}
	// The list's own end destroys what is left.
	EXPECT_EQ(destroyed.size(), 8u);
	EXPECT_EQ(destroyed.back(), "h");
}

TEST_F(GameObjectListTest, AddingAnObjectStillInAListTakesItOutOfThatListFirst)
{
	List first, second;
	std::vector<ListedObject*> made = fill(first, "abc");
	fill(second, "x");
	second.Add(made[1]);
	EXPECT_EQ(names(first), (std::vector<std::string>{"a", "c"}));
	EXPECT_EQ(names(second), (std::vector<std::string>{"x", "b"}));
	// Adding it again to the same list moves it to the tail instead of linking it twice.
	second.Add(second.GetFirst());
	EXPECT_EQ(names(second), (std::vector<std::string>{"b", "x"}));
	// An object already naming its list before it is linked (as a loader sets it) links once.
	ListedObject* early = new ListedObject(destroyed, "y");
	early->ownerList = &second;
	second.Add(early);
	EXPECT_EQ(names(second), (std::vector<std::string>{"b", "x", "y"}));
	// Removing through the wrong list unlinks the object from its own.
	const ListedObject* follower = second.Remove(made[0]);
	EXPECT_EQ(follower, made[2]);
	EXPECT_EQ(names(first), (std::vector<std::string>{"c"}));
	EXPECT_EQ(names(second), (std::vector<std::string>{"b", "x", "y"}));
	delete made[0];
}

TEST_F(GameObjectListTest, TheNamePredicateMatchesWholeNamesWithCase)
{
	std::vector<std::string> log;
	ListedObject named(log, "Velko_00"), unnamed(log, nullptr);
	struct SCase
	{
		const ListedObject* Object;
		const char* Name;
		bool Match;
	};
	for (const SCase& c : std::vector<SCase>{{&named, "Velko_00", true},
											 {&named, "velko_00", false},
											 {&named, "Velko", false},
											 {&unnamed, "Velko_00", false},
											 {&named, nullptr, false},
											 {nullptr, "Velko_00", false}})
		EXPECT_EQ(GameObjectNameIsOf<ListedObject>(c.Name)(c.Object), c.Match) << (c.Name ? c.Name : "(null)");
}

} // namespace
