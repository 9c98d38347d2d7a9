#ifndef GAME_WORLD_COBJECTNAMEINDEX_H
#define GAME_WORLD_COBJECTNAMEINDEX_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LevelObject;

//! The named objects of the game-object manager's lists by name, so that a look-up by name does
//! not walk the lists. The lists keep it in step as objects come, go and change names. A name
//! carried by several objects is only counted here: their order is the lists', which the
//! manager walks for it. Looking up never allocates.
class CObjectNameIndex
{
public:
	//! Remembers a named object (an unnamed one is ignored; one remembered twice counts once).
	void add(LevelObject* object);
	//! Forgets the object under its current name.
	void remove(LevelObject* object);
	//! How many remembered objects carry the name; `only` is the one when there is exactly one,
	//! else null.
	int find(const char* name, LevelObject*& only) const;
	//! The number of names remembered.
	std::size_t size() const { return byName.size(); }

private:
	struct SHash
	{
		using is_transparent = void;
		std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
	};
	std::unordered_map<std::string, std::vector<LevelObject*>, SHash, std::equal_to<>> byName;
};

#endif
