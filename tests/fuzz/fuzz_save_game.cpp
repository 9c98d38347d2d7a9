// The save file's reader: any bytes as "Kestrane2.sav", loaded before the world exists (statistics,
// masks and collectibles) and with the world loaded (every field, up to the first fault, after the
// story reset; a false answer keeps the file aside). Seeds: save_seeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzDataFolder.h"
#include "Game/Player/Player.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Story/StoryManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Kestrane2.sav");
	static bool homeSet = (folder.roots.SetHomeDir((folder.dir + "/").c_str()), true);
	static Player* player = new Player();
	(void)homeSet;
	if (!folder.write(data, size))
		return 0;
	StoryManager::getInstance();
	for (const bool inGame : {false, true})
	{
		setInGame(inGame);
		Player::currentPlayer = inGame ? player : nullptr;
		Persistence persistence;
		persistence.load(Persistence::getSaveFileName());
		// A file answered false is kept aside whole; a file answered true is not.
		std::remove((folder.dir + "/" + Persistence::getDamagedFileName()).c_str());
	}
	setInGame(false);
	Player::currentPlayer = nullptr;
	Persistence::clearRecordedVariables();
	return 0;
}
