// Any bytes as the story bank "./allscripts_pyarray.bin", loaded whole by the script manager: the
// load ends cleanly wherever the bytes stop making sense, keeps no more scripts than the bytes could
// hold, and the kept scripts rewind and start without running past their commands.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("allscripts_pyarray.bin");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;
	ScriptManager* manager = ScriptManager::getInstance();
	manager->reset();
	for (int bank = 0; bank < ScriptManager::kBankCount; ++bank)
	{
		manager->loadBank("./allscripts_pyarray.bin", bank);
		// Every script holds at least its command count.
		if (manager->getBankScript(bank, int(size / 4)) != nullptr)
			__builtin_trap();
	}
	for (int index = 0; manager->getBankScript(0, index) != nullptr; ++index)
	{
		Script* script = manager->getBankScript(0, index);
		if (script->getCommandCount() < 0 || std::size_t(script->getCommandCount()) * 4 > size)
			__builtin_trap();
		script->findMissionId();
	}
	manager->startChapterScripts(true, 0);
	manager->reset();
	return 0;
}
