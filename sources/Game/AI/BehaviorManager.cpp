/*
 * Builds the level's table of behaviours and joins them into parent chains and transitions. load
 * registers the single instance and then reads: all behaviours are made first, bad indices are
 * logged, links are resolved and looping chains are cut. Scripts are attached by a separate
 * resolveScripts call. The table owns the behaviours, so pointers handed out are valid only until
 * destroy.
 */
#include "Game/AI/BehaviorManager.h"

#include <cstring>
#include <vector>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorFile.h"
#include "lumora/os/Printer.h"

// Indexed by E_NAMED_BEHAVIOR and compared exactly, case included, with the names in the file; a
// string edited here stops matching its behaviour.
const char* const E_NAMED_BEHAVIOR_NAMES[ENB_COUNT] = {"Player", "Civilian", "Agressive_noPath", "Die", "Shutdown"};

namespace behaviormanager
{
BehaviorManager* gInstance = nullptr;
} // namespace behaviormanager

BehaviorManager* BehaviorManager::load(const char* fileName)
{
	using behaviormanager::gInstance;
	// A second load ignores its file name; destroy must come first to read another file.
	if (gInstance != nullptr)
		return gInstance;
	// The instance must be set before read, because resolveLinks finds the table through
	// getInstance and would otherwise leave each link null.
	gInstance = new BehaviorManager();
	gInstance->read(fileName != nullptr ? fileName : BehaviorFile::kFileName);
	return gInstance;
}

BehaviorManager* BehaviorManager::getInstance()
{
	return behaviormanager::gInstance;
}

void BehaviorManager::destroy()
{
	delete behaviormanager::gInstance;
	behaviormanager::gInstance = nullptr;
}

BehaviorManager::~BehaviorManager()
{
	// The named entries point into this same table, so they are not deleted separately.
	for (std::int32_t i = 0; i < count; ++i)
		delete behaviours[i];
	delete[] behaviours;
}

void BehaviorManager::read(const char* fileName)
{
	std::vector<SBehaviorRecord> records;
	// The result is not needed: after a fault the records read before it are still used, and with
	// none the table stays null and the count 0.
	BehaviorFile::read(fileName, records);
	if (records.empty())
		return;
	count = static_cast<std::int32_t>(records.size());
	behaviours = new Behavior*[records.size()];
	for (std::int32_t i = 0; i < count; ++i)
	{
		// The place in the table equals the place in the file, which is what parent and target ids
		// refer to. Skipping a record here would shift the ids after it.
		Behavior* behavior = new Behavior(records[static_cast<std::size_t>(i)]);
		behaviours[i] = behavior;
		for (int n = 0; n < ENB_COUNT; ++n)
			if (std::strcmp(behavior->getName(), E_NAMED_BEHAVIOR_NAMES[n]) == 0)
				named[n] = behavior;
	}
	// The order matters: checking needs the full table, and cutting loops needs the parents
	// already resolved.
	checkLinks(fileName);
	for (std::int32_t i = 0; i < count; ++i)
		behaviours[i]->resolveLinks();
	cutParentLoops(fileName);
}

// Indices outside the table would resolve to none anyway; the lines say which data is wrong.
void BehaviorManager::checkLinks(const char* fileName)
{
	for (std::int32_t i = 0; i < count; ++i)
	{
		const Behavior* behavior = behaviours[i];
		const std::int32_t parentId = behavior->getParentId();
		if (parentId != -1 && getBehavior(parentId) == nullptr)
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: behaviour %d \"%s\": parent %d outside the table; no parent",
									  fileName, i, behavior->getName(), parentId);
		for (int list = 0; list < Behavior::kListCount; ++list)
			for (int t = 0; t < behavior->getTransitionCount(list); ++t)
			{
				const std::int32_t target = behavior->getTransition(list, t)->targetId;
				// This only logs. The transition stays in its list and is still counted, but its
				// target resolves to null and findTransition passes over it.
				if (getBehavior(target) == nullptr)
					lumora::os::Printer::logf(lumora::ELL_ERROR,
											  "%s: behaviour %d \"%s\": transition target %d outside the table; dropped",
											  fileName, i, behavior->getName(), target);
			}
	}
}

// A looping chain would make every walk up the parents endless: the link that closes it goes.
void BehaviorManager::cutParentLoops(const char* fileName)
{
	// 0 unvisited, 1 on the walk in progress, 2 known to end.
	std::vector<unsigned char> state(static_cast<std::size_t>(count), 0);
	std::vector<std::int32_t> walk;
	for (std::int32_t start = 0; start < count; ++start)
	{
		walk.clear();
		std::int32_t at = start;
		// Stops at the end of a chain or at a behaviour an earlier walk has settled, so each
		// behaviour is walked only once.
		while (at >= 0 && state[static_cast<std::size_t>(at)] == 0)
		{
			state[static_cast<std::size_t>(at)] = 1;
			walk.push_back(at);
			Behavior* parent = behaviours[at]->getParent();
			// The id is used only when the parent resolved, since one outside the table would
			// index past the state vector.
			std::int32_t next = parent != nullptr ? behaviours[at]->getParentId() : -1;
			// With parents 0 to 1, 1 to 2 and 2 to 0, the walk from 0 reaches 2 and finds 0 still
			// marked 1. The link of 2 is cut, and 0, 1, 2 remains as a chain that ends. A
			// behaviour that is its own parent is caught in the same way.
			if (next >= 0 && state[static_cast<std::size_t>(next)] == 1)
			{
				lumora::os::Printer::logf(lumora::ELL_ERROR,
										  "%s: behaviour %d \"%s\": parent %d closes a loop of parents; link cut", fileName,
										  at, behaviours[at]->getName(), next);
				// Only the pointer is cleared and the parent id stays, so calling resolveLinks
				// again would bring the loop back.
				behaviours[at]->setParent(nullptr);
				next = -1;
			}
			at = next;
		}
		// Marked 2 only after the walk ends; a later chain that joins these is then no loop.
		for (std::int32_t done : walk)
			state[static_cast<std::size_t>(done)] = 2;
	}
}

void BehaviorManager::resolveScripts()
{
	for (std::int32_t i = 0; i < count; ++i)
		behaviours[i]->resolveScripts();
}

Behavior* BehaviorManager::getBehavior(int index) const
{
	if (behaviours == nullptr || index < 0 || index >= count)
		return nullptr;
	return behaviours[index];
}

Behavior* BehaviorManager::getNamedBehavior(E_NAMED_BEHAVIOR which)
{
	const BehaviorManager* manager = behaviormanager::gInstance;
	if (manager == nullptr || which < 0 || which >= ENB_COUNT)
		return nullptr;
	return manager->named[which];
}
