#ifndef GAME_WORLD_COLLECTIBLEREGISTRY_H
#define GAME_WORLD_COLLECTIBLEREGISTRY_H

#include <vector>

class Collectible;

//! The process-wide bookkeeping of collectibles: the running numbers of kinds 1-4, the registries of
//! the two hidden families (kinds 3 and 4) in load order and the collectibles made by the script
//! command. A collectible leaves every registry when it is destroyed, and a level load starts all of
//! them again, so they only ever hold live objects of the current level.
namespace collectibleregistry
{
//! The kind's next running number (kinds 1-4); -1 for other kinds.
int takeNextIndex(int kind);
//! The family registry of kind 3 or 4; an always empty one for other kinds.
std::vector<Collectible*>& family(int kind);
std::vector<Collectible*>& scripted();
//! Takes the collectible out of every registry.
void forget(Collectible* collectible);
//! Counters to 0, registries emptied.
void reset();
} // namespace collectibleregistry

#endif
