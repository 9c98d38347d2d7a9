/*
 * Holds the running numbers and the lists of collectibles for the whole process. The lists are
 * plain pointers and own nothing, so forget has to run before a listed collectible is freed.
 */
#include "Game/World/CollectibleRegistry.h"

#include <algorithm>

namespace collectibleregistry
{
namespace
{
constexpr int kFirstNumbered = 1;
constexpr int kLastNumbered = 4;
constexpr int kFirstFamily = 3;

// Indexed directly by kind; slot 0 stays unused. The first number after a reset is 0.
int gNext[kLastNumbered + 1] = {};
std::vector<Collectible*> gFamilies[2];
std::vector<Collectible*> gScripted;
std::vector<Collectible*> gNoFamily;

void erase(std::vector<Collectible*>& list, Collectible* collectible)
{
	list.erase(std::remove(list.begin(), list.end(), collectible), list.end());
}
} // namespace

int takeNextIndex(int kind)
{
	if (kind < kFirstNumbered || kind > kLastNumbered)
		return -1;
	return gNext[kind]++;
}

std::vector<Collectible*>& family(int kind)
{
	if (kind == kFirstFamily || kind == kFirstFamily + 1)
		return gFamilies[kind - kFirstFamily];
	// Emptied on each request, so nothing a caller added to it survives.
	gNoFamily.clear();
	return gNoFamily;
}

std::vector<Collectible*>& scripted()
{
	return gScripted;
}

void forget(Collectible* collectible)
{
	for (std::vector<Collectible*>& list : gFamilies)
		erase(list, collectible);
	erase(gScripted, collectible);
}

void reset()
{
	std::fill(std::begin(gNext), std::end(gNext), 0);
	for (std::vector<Collectible*>& list : gFamilies)
		list.clear();
	gScripted.clear();
}
} // namespace collectibleregistry
