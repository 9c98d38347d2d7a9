/*
 * Maps each name to the objects holding it; since remove looks under the current name, a rename
 * must remove before the change and add after it.
 */
#include "Game/World/CObjectNameIndex.h"

#include <algorithm>

#include "Game/World/LevelObject.h"

void CObjectNameIndex::add(LevelObject* object)
{
	if (object == nullptr || object->getName() == nullptr)
		return;
	std::vector<LevelObject*>& holders = byName[object->getName()];
	if (std::find(holders.begin(), holders.end(), object) == holders.end())
		holders.push_back(object);
}

void CObjectNameIndex::remove(LevelObject* object)
{
	if (object == nullptr || object->getName() == nullptr)
		return;
	auto at = byName.find(std::string_view(object->getName()));
	if (at == byName.end())
		return;
	std::vector<LevelObject*>& holders = at->second;
	holders.erase(std::remove(holders.begin(), holders.end(), object), holders.end());
	// Names without holders are dropped, so size counts only names in use.
	if (holders.empty())
		byName.erase(at);
}

int CObjectNameIndex::find(const char* name, LevelObject*& only) const
{
	only = nullptr;
	if (name == nullptr)
		return 0;
	auto at = byName.find(std::string_view(name));
	if (at == byName.end())
		return 0;
	const int count = static_cast<int>(at->second.size());
	// With two or more holders only the count is returned and the pointer stays null.
	if (count == 1)
		only = at->second.front();
	return count;
}
