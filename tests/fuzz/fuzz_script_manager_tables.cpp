// Any bytes as one of the script manager's files, chosen by the first byte: the story bank, the
// unlocked table, the chapter start-up table or the dialogue sounds. Loading ends cleanly, never
// keeps more than the bytes could hold, and the chapter start finds only scripts of the bank.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"
#include "Game/Scripts/ScriptManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static const char* const kFiles[] = {"allscripts_pyarray.bin", "UnlockedScripts_pyarray.bin", "ScriptChapterStartup.array",
										 "dialogSounds.array"};
	static FuzzDataFolder folder("allscripts_pyarray.bin");
	if (size < 1 || size > (1u << 16))
		return 0;
	const int which = data[0] % 4;
	if (!folder.writeOther(kFiles[which], data + 1, size - 1))
		return 0;
	ScriptManager* manager = ScriptManager::getInstance();
	manager->reset();
	switch (which)
	{
	case 0:
		manager->loadBank("./allscripts_pyarray.bin", 0);
		if (manager->getScript(int((size - 1) / 4) + 1, 0) != nullptr)
			__builtin_trap();
		break;
	case 1:
		manager->loadScripts();
		if (std::size_t(manager->getUnlockedCount()) * 4 > size)
			__builtin_trap();
		manager->startChapterScripts(false, 0);
		break;
	case 2:
		manager->loadChapterStartup();
		if (manager->getChapterStartScript(0) != -1 || manager->getChapterStartScript(manager->getChapterCount() + 1) != -1)
			__builtin_trap();
		break;
	default:
		manager->loadDialogSounds();
		if (std::size_t(manager->getDialogTextCount()) * 4 > size)
			__builtin_trap();
		manager->getDialogSound(0);
		break;
	}
	// The other files of a case are left from earlier inputs; the next input rewrites what it needs.
	manager->reset();
	return 0;
}
