// Any bytes as "./Behaviors_pyarray.bin", read by the behaviour manager from a data folder in a fresh
// temporary folder: every parent chain must end, no behaviour may point outside the table, and one
// machine update from each behaviour as the root must finish.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "StateMachine/IBehaviorOwner.h"

namespace
{
//! Answers each property with its id's low bit, so conditions go both ways.
class CFuzzOwner : public IBehaviorOwner
{
public:
	IBehaviorOwner* getLinkedObject(int) override { return nullptr; }
	std::int32_t queryProperty(int id) override { return id & 1; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Behaviors_pyarray.bin");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	BehaviorManager::destroy();
	BehaviorManager* manager = BehaviorManager::load(folder.file.c_str());
	if (manager == nullptr || manager->getCount() < 0 || manager->getCount() > static_cast<int>(size / 36))
		__builtin_trap();
	manager->resolveScripts();
	CFuzzOwner owner;
	for (int i = 0; i < manager->getCount(); ++i)
	{
		Behavior* behavior = manager->getBehavior(i);
		int steps = 0;
		for (Behavior* b = behavior; b != nullptr; b = b->getParent())
			if (++steps > manager->getCount())
				__builtin_trap();
		HierarchicalStateMachine machine(&owner);
		machine.SetRootState(behavior);
		machine.Update(16);
		machine.Update(16);
	}
	BehaviorManager::destroy();
	return 0;
}
