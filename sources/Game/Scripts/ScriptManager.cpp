/*
 * Loads script banks and small integer tables from data files, then runs the story bank every
 * frame. Each bank keeps two lists: one records the scripts loaded from file, which are deleted on
 * unload, and the other gives every script, loaded or added, the index by which it is looked up.
 * The tables hold such indices, so the banks must be loaded before chapter scripts are started.
 * Starting a chapter rewinds the story scripts and sets the chosen ones running; after that update
 * advances them and draw paints the cinematic, fade and mission layers. Flags for pausing,
 * streaming and failure decide how far an update gets.
 */
#include "Game/Scripts/ScriptManager.h"

#include <new>
#include <string>

#include "Core/Application.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/BufferedGameFile.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Generated/RecordReader.h"
#include "IO/Audio/SoundManager.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/video/C2DDriver.h"
#include "memory/TrackedAllocator.h"

bool controlsTutorialShown = false;
bool weaponTutorialShown = false;

namespace
{
constexpr const char* kScriptManagerTag = "sources/Game/Scripts/ScriptManager";
constexpr const char* kStoryBankFile = "./allscripts_pyarray.bin";
constexpr const char* kAiBankFile = "./AIScripts_pyarray.bin";
constexpr const char* kUnlockedFile = "./UnlockedScripts_pyarray.bin";
constexpr const char* kChapterStartupFile = "./ScriptChapterStartup.array";
constexpr const char* kDialogSoundsFile = "./dialogSounds.array";
// Every script holds at least its command count, every entry at least its opcode.
constexpr std::int64_t kMinScriptBytes = 4;
constexpr std::int64_t kMinEntryBytes = 4;
// The one script a set variable 17 starts in place of the unlocked ones.
constexpr int kAlternateStartVariable = 17;
constexpr int kAlternateStartScript = 61;
constexpr int kMissionStartPointOpcode = 142;
constexpr int kRewindScriptOpcode = 128;
// Lies outside the alpha range 0 to 255, so it can mark "no fade" without clashing with a real
// alpha.
constexpr int kFadeOff = -999;

//! The opcode at the file's position, the position kept; -1 when the file ends first.
std::int32_t peekOpcode(FileSystemBase::File& file)
{
	// The position is restored even after a failed read. The command's own read uses the same
	// buffered file and must start at the opcode again. The bytes are joined lowest first: 8E 00
	// 00 00 gives 142.
	const std::int64_t start = file.Tell();
	std::uint8_t bytes[4];
	std::int32_t opcode = -1;
	if (readExact(file, bytes, 4))
		opcode = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
							  std::uint32_t(bytes[3]) << 24);
	file.Seek(start);
	return opcode;
}

// The caller supplies the fallback file system so that it outlives this call and the file opened
// through it. The one actually used comes back in fs, because the file has to be closed through
// the same object.
FileSystemBase::File* openData(FileSystemBase& local, FileSystemBase*& fs, const char* path)
{
	fs = FileSystemBase::GetInstance();
	if (fs == nullptr)
		fs = &local;
	FileSystemBase::File* file = fs->Open(path);
	if (file != nullptr && !file->IsOpen())
		fs->Close(file);
	return file;
}

// The block comes from MemAlloc and the object is built in place, so it has to be released through
// deleteScript; a plain delete would hand it to the wrong allocator. Null when there is no memory.
Script* newScript(int capacity, int bank)
{
	void* block = MemAlloc(sizeof(Script), kScriptManagerTag, __LINE__, EMK_OBJECT);
	return block != nullptr ? new (block) Script(capacity, bank) : nullptr;
}

// Undoes newScript in reverse: destructor first, then the block, with the same memory kind as the
// allocation. Null is accepted.
void deleteScript(Script* script)
{
	if (script == nullptr)
		return;
	script->~Script();
	MemFree(script, EMK_OBJECT);
}

MissionManager& missions()
{
	return StoryManager::getInstance()->getMissionManager();
}
} // namespace

// Built at the first call and kept until the program ends, so the pointer stays the same
// throughout.
ScriptManager* ScriptManager::getInstance()
{
	static ScriptManager instance;
	return &instance;
}

// Returns the manager to its starting state but loads nothing: banks and tables are empty
// afterwards and must be loaded again. The prop table object is cleared rather than deleted, so
// references from getPropTable stay valid.
void ScriptManager::reset()
{
	for (int bank = 0; bank < kBankCount; ++bank)
		unloadBank(bank);
	clearScripts();
	if (props != nullptr)
		props->clear();
	unlocked.clear();
	chapterStartScripts.clear();
	chapterCount = 8;
	dialogTexts.clear();
	dialogSounds.clear();
	paused = skipButtonShown = holdForStreaming = screenTapped = objectiveOverride = false;
	tapReady = true;
	cinematicMode = markedCount = 0;
	savedObjectiveText = -1;
	lastRestartChapter = -2;
	missionScript = nullptr;
	actionPromptObject = nullptr;
	skipRequested = false;
	watchedVehicle = nullptr;
	inCinematic = false;
	storyScript = nullptr;
	fadeValues[0] = fadeValues[1] = kFadeOff;
	spawnObjectEnabled = true;
	// failure and restart
	restartFlags = 0;
	playerArrested = vehiclePromptShown = false;
	scriptedVehicle = nullptr;
	wantedRequirement = SWantedRequirement();
	// cinematic
	releaseHud();
}

// Deletes the scripts that came from the bank's file; those registered through addScript stay.
// Survivors move down to fill the gaps, so an index obtained earlier may no longer fit.
void ScriptManager::unloadBank(int bank)
{
	std::vector<Script*>& kept = bankScripts[bank];
	for (Script* script : loadedScripts[bank])
	{
		// All entries for this script are cleared, along with the two shared pointers, before it
		// is deleted, so none of them is left pointing at freed memory.
		for (std::size_t i = 0; i < kept.size(); ++i)
			if (kept[i] == script)
				kept[i] = nullptr;
		if (autosaveScript == script)
			autosaveScript = nullptr;
		if (missionScript == script)
			missionScript = nullptr;
		deleteScript(script);
	}
	loadedScripts[bank].clear();
	// Closes the gaps in place and keeps the order: A, null, B becomes A, B with used at 2, and
	// the resize drops the rest.
	std::size_t used = 0;
	for (Script* script : kept)
		if (script != nullptr)
			kept[used++] = script;
	kept.resize(used);
	declaredCount[bank] = 0;
}

// Replaces the bank's loaded scripts with those in the file. Loading stops at the first fault but
// keeps what was read so far, so a false result can still leave usable scripts in the bank.
bool ScriptManager::loadBank(const char* path, int bank)
{
	if (bank < 0 || bank >= kBankCount || path == nullptr)
		return false;
	unloadBank(bank);
	FileSystemBase local;
	FileSystemBase* fs = nullptr;
	FileSystemBase::File* file = openData(local, fs, path);
	if (file == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "scripts: %s cannot be opened; bank %d stays empty", path, bank);
		return false;
	}
	// Commands are read a few bytes at a time: through a window, not a request to the file each.
	BufferedGameFile buffered(*file);
	CRecordReader in(buffered, path);
	std::int32_t declared = 0;
	// Dividing the bytes left avoids an overflow that multiplying the count could cause. With 2000
	// bytes left at most 500 scripts can follow, so a count of 1000 is refused before any memory
	// is reserved for it.
	if (!in.readInt32(declared) || declared < 0 || declared > in.bytesLeft() / kMinScriptBytes)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: script count %d past the file; bank %d stays empty", path, declared,
								  bank);
		fs->Close(file);
		return false;
	}
	// This is the number the file claims; it stays as it is when fewer scripts are loaded.
	declaredCount[bank] = declared;
	// Scripts added from outside survive the unload and keep the front places, so the room for the
	// new ones comes on top of the present size.
	bankScripts[bank].reserve(bankScripts[bank].size() + std::size_t(declared));
	loadedScripts[bank].reserve(std::size_t(declared));
	int stored = 0;
	bool error = false;
	for (std::int32_t index = 0; index < declared && !error; ++index)
	{
		std::int32_t commandCount = 0;
		if (!in.readInt32(commandCount))
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: script %d has no command count; the bank ends here", path, index);
			break;
		}
		if (commandCount < 0 || commandCount > in.bytesLeft() / kMinEntryBytes)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: script %d: command count %d past the file; the bank ends here", path,
									  index, commandCount);
			// An empty script is still created and stored, so the index keeps its place; the error
			// flag then ends the outer loop.
			commandCount = 0;
			error = true;
		}
		Script* script = newScript(commandCount, bank);
		if (script == nullptr)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: no memory for script %d; the bank ends here", path, index);
			break;
		}
		for (std::int32_t i = 0; i < commandCount && !error; ++i)
		{
			const std::int32_t opcode = peekOpcode(buffered);
			const ScriptCommandFactory factory = getScriptCommandFactory(opcode);
			// The length of a record is known only to the command that reads it. Without a command
			// the start of the next record cannot be found, so the rest of the bank is given up.
			if (factory == nullptr)
			{
				lumora::os::Printer::logf(lumora::ELL_WARNING, "scripts: %s: script %d, command %d: opcode %d has no command; the bank ends here",
										  path, index, i, opcode);
				error = true;
				break;
			}
			ScriptCommand* command = factory(script);
			if (command == nullptr || !command->read(in))
			{
				lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: script %d, command %d: opcode %d record refused; the bank ends here",
										  path, index, i, opcode);
				// The script has not taken the command over yet, so it must be destroyed here.
				destroyScriptCommand(command);
				error = true;
				break;
			}
			script->addCommand(command);
		}
		// Even a script cut short is kept: the commands before the fault run.
		bankScripts[bank].push_back(script);
		// This list decides what unloadBank deletes; the push above only makes the script
		// reachable by index.
		loadedScripts[bank].push_back(script);
		++stored;
	}
	fs->Close(file);
	return stored == declared;
}

// Reads a count followed by that many integers, all or nothing: after any failure out is empty.
// The opened flag lets a caller tell a file that could not be opened from one with bad contents.
bool ScriptManager::loadIntTable(const char* path, std::vector<std::int32_t>& out, bool& opened)
{
	out.clear();
	FileSystemBase local;
	FileSystemBase* fs = nullptr;
	FileSystemBase::File* file = openData(local, fs, path);
	opened = file != nullptr;
	if (file == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "scripts: %s cannot be opened; none", path);
		return false;
	}
	CRecordReader in(*file, path);
	std::int32_t count = 0;
	bool ok = in.readInt32(count);
	if (ok && (count < 0 || count > in.bytesLeft() / 4))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: count %d past the file; refused", path, count);
		ok = false;
	}
	if (ok)
	{
		out.reserve(std::size_t(count));
		for (std::int32_t i = 0; i < count && ok; ++i)
		{
			std::int32_t value = 0;
			ok = in.readInt32(value);
			// A failed read still pushes its zero; the clear after the loop removes it with the
			// rest.
			out.push_back(value);
		}
	}
	if (!ok)
		out.clear();
	fs->Close(file);
	return ok;
}

// Releases memory as well as contents: clear keeps a vector's capacity, while swapping with a
// temporary frees it. The lookup list is swapped with a copy of itself, which trims it but keeps
// scripts added through addScript.
void ScriptManager::unloadScripts()
{
	for (int bank = 0; bank < kBankCount; ++bank)
	{
		unloadBank(bank);
		std::vector<Script*>().swap(loadedScripts[bank]);
		std::vector<Script*>(bankScripts[bank]).swap(bankScripts[bank]);
	}
	for (std::vector<std::int32_t>* table : {&unlocked, &dialogTexts, &dialogSounds})
		std::vector<std::int32_t>().swap(*table);
}

void ScriptManager::loadScripts()
{
	loadBank(kStoryBankFile, Script::kStoryBank);
	loadBank(kAiBankFile, Script::kAiBank);
	bool opened = false;
	loadIntTable(kUnlockedFile, unlocked, opened);
}

// When the table cannot be read, chapterCount keeps its earlier value, which is 8 after a reset.
void ScriptManager::loadChapterStartup()
{
	bool opened = false;
	if (loadIntTable(kChapterStartupFile, chapterStartScripts, opened))
		chapterCount = static_cast<int>(chapterStartScripts.size());
}

// The file holds two tables in a row, text ids and then sound ids, paired by position. A fault in
// either drops both, since half a pair is of no use to getDialogSound.
void ScriptManager::loadDialogSounds()
{
	dialogTexts.clear();
	dialogSounds.clear();
	FileSystemBase local;
	FileSystemBase* fs = nullptr;
	FileSystemBase::File* file = openData(local, fs, kDialogSoundsFile);
	if (file == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "scripts: %s cannot be opened; every line plays silent", kDialogSoundsFile);
		return;
	}
	CRecordReader in(*file, kDialogSoundsFile);
	bool ok = true;
	for (std::vector<std::int32_t>* table : {&dialogTexts, &dialogSounds})
	{
		std::int32_t count = 0;
		// Once the first table has failed, nothing more is read, as the start of the second is
		// then unknown.
		ok = ok && in.readInt32(count);
		if (ok && (count < 0 || count > in.bytesLeft() / 4))
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "scripts: %s: count %d past the file; refused", kDialogSoundsFile, count);
			ok = false;
		}
		if (ok)
			table->reserve(std::size_t(count));
		for (std::int32_t i = 0; ok && i < count; ++i)
		{
			std::int32_t value = 0;
			ok = in.readInt32(value);
			table->push_back(value);
		}
	}
	if (!ok)
	{
		dialogTexts.clear();
		dialogSounds.clear();
	}
	fs->Close(file);
}

void ScriptManager::loadProps()
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	getPropTable().load(device != nullptr ? device->getVideoDriver() : nullptr);
}

void ScriptManager::cleanUp()
{
}

// Runs one frame in a fixed order: requirements, cinematic steps, failure check, missions, story
// scripts, late cinematic steps. Missions and scripts are left out when updateFailure returns
// false, but the late steps still run.
void ScriptManager::update(int dtMs)
{
	if (paused)
		return;
	if (holdForStreaming)
	{
		// The frame that finds streaming idle only lifts the hold and hides the loading text;
		// scripts move again from the next update.
		if (!GS3DStuff::IsStreamingIdle())
			return;
		holdForStreaming = false;
		hideCinemaLoadingText();
		return;
	}
	updateRequirements(dtMs);
	updateCinematicSteps(dtMs);
	if (updateFailure(dtMs))
	{
		missions().update(dtMs);
		// By index: a script started by a lower one runs in this update, by a higher one next.
		std::vector<Script*>& story = bankScripts[Script::kStoryBank];
		for (std::size_t i = 0; i < story.size(); ++i)
			if (story[i] != nullptr && story[i]->getState() == ESS_RUNNING)
				story[i]->run(dtMs);
	}
	updateCinematicLateSteps(dtMs);
	tapReady = true;
}

// The alpha is stored as given; draw brings it into range.
void ScriptManager::setFade(int timeLeftMs, int alpha)
{
	fadeValues[0] = timeLeftMs;
	fadeValues[1] = alpha;
}

void ScriptManager::draw()
{
	if (paused)
		return;
	drawCinematicHud(); // cinematics: bars, banner, skip button
	int& alpha = fadeValues[1];
	// The marker must be tested before clamping, which would turn -999 into 0. The alpha is a
	// reference, so the clamped value is stored back: 300 becomes 255 and -5 becomes 0.
	if (alpha != kFadeOff)
	{
		alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
		const Application* app = Application::GetInstance();
		lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
		if (device != nullptr && device->get2DDriver() != nullptr)
		{
			int w = 0;
			int h = 0;
			app->GetScreenSize(w, h);
			// Shifting the alpha into the top byte leaves the colour black: 128 gives 0x80000000,
			// a half-transparent black over the whole screen. It covers the cinematic layer but
			// lies under the mission layer.
			device->get2DDriver()->draw2DRectangle(lumora::video::colorFromARGB(static_cast<std::uint32_t>(alpha) << 24),
												   lumora::core::rect<std::int32_t>(0, 0, w, h));
		}
	}
	// The mission layer is drawn here only, once per frame.
	missions().draw();
}

// Puts every story script back to its beginning before any is started, so nothing from an earlier
// run carries over. The script at runIndex is set running even with noStart; an index outside the
// bank, such as -1, selects none.
void ScriptManager::startChapterScripts(bool noStart, int runIndex)
{
	std::vector<Script*>& story = bankScripts[Script::kStoryBank];
	for (Script* script : story)
		if (script != nullptr)
		{
			script->unwindTo(-1);
			script->rewind();
		}
	if (Script* run = getBankScript(Script::kStoryBank, runIndex))
		run->setState(ESS_RUNNING, -1);
	if (noStart)
		return;
	if (getVariable(kAlternateStartVariable) == 0)
	{
		for (std::int32_t index : unlocked)
		{
			if (Script* script = getBankScript(Script::kStoryBank, index))
				script->start();
			else
				lumora::os::Printer::logf(lumora::ELL_WARNING, "scripts: unlocked script %d is outside the story bank; skipped", index);
		}
	}
	else if (Script* script = getBankScript(Script::kStoryBank, kAlternateStartScript))
		script->start();
}

void ScriptManager::startChapterScripts(int chapter)
{
	startChapterScripts(false, getChapterStartScript(chapter));
}

// Chapters count from 1: chapter 1 reads entry 0. Anything outside the table gives -1, which
// getBankScript answers with null, so no extra script is run.
int ScriptManager::getChapterStartScript(int chapter) const
{
	if (chapter < 1 || chapter > static_cast<int>(chapterStartScripts.size()))
		return -1;
	return chapterStartScripts[std::size_t(chapter - 1)];
}

bool ScriptManager::isScriptInChapterStartup(const Script* script) const
{
	const std::vector<Script*>& story = bankScripts[Script::kStoryBank];
	int index = static_cast<int>(story.size());
	for (std::size_t i = 0; i < story.size(); ++i)
		if (story[i] == script)
		{
			index = static_cast<int>(i);
			break;
		}
	for (std::int32_t start : chapterStartScripts)
		if (start == index)
			return true;
	return false;
}

// While the hold is set, update does no script work; it clears the flag itself once streaming is
// idle.
void ScriptManager::holdUntilStreamed(bool hold)
{
	holdForStreaming = hold;
	GS3DStuff::StartBlackout();
}

void ScriptManager::stopAllRunningScripts(int)
{
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script->getState() == ESS_RUNNING)
			script->finish();
}

void ScriptManager::advanceAllRunningScripts()
{
	// The running scripts are collected first, so one that is started by another's advance is not
	// advanced in the same call.
	std::vector<Script*> running;
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script->getState() == ESS_RUNNING)
			running.push_back(script);
	for (Script* script : running)
		script->advance();
}

namespace
{
// The first running script in bank order whose command 0 has either opcode wins. Callers looking
// for a single opcode pass it twice.
LevelObject* subjectWaitingIn(const std::vector<Script*>& story, int opcodeA, int opcodeB)
{
	for (Script* script : story)
	{
		if (script == nullptr || script->getState() != ESS_RUNNING)
			continue;
		const ScriptCommand* command = script->getCommand(0);
		if (command != nullptr && (command->getOpcode() == opcodeA || command->getOpcode() == opcodeB))
			return script->getSubject();
	}
	return nullptr;
}
} // namespace

LevelObject* ScriptManager::findRunningScriptWithOpcode146()
{
	return subjectWaitingIn(bankScripts[Script::kStoryBank], 146, 146);
}

LevelObject* ScriptManager::findRunningScriptWithOpcode142or143()
{
	return subjectWaitingIn(bankScripts[Script::kStoryBank], 142, 143);
}

// Appends to out without clearing it, so the returned size includes entries the caller already had
// there. Scripts without a mission id are left out.
int ScriptManager::collectWaitingMissionScripts(std::vector<Script*>& out, bool includeCurrent)
{
	const int current = missions().getRunningMissionId();
	for (Script* script : bankScripts[Script::kStoryBank])
	{
		if (script == nullptr || script->getState() != ESS_RUNNING)
			continue;
		const int id = script->findMissionId();
		if (id == -1)
			continue;
		const ScriptCommand* command = script->getCommand(0);
		const int opcode = command != nullptr ? command->getOpcode() : -1;
		// The running mission is excluded here even when its script stands at such a command;
		// includeCurrent is what lets it in.
		const bool waitingAtStart = (opcode == kMissionStartPointOpcode || opcode == kRewindScriptOpcode) && id != current;
		if (waitingAtStart || (includeCurrent && id == current))
			out.push_back(script);
	}
	return static_cast<int>(out.size());
}

PropTable& ScriptManager::getPropTable()
{
	if (props == nullptr)
		props = new PropTable();
	return *props;
}

// Unlike getPropTable this does not create the table, so a lookup before loading gives null.
SPropEntry* ScriptManager::getProp(int index)
{
	return props != nullptr ? props->getProp(index) : nullptr;
}

int ScriptManager::getDialogSound(int textId) const
{
	// Searching only the shorter length keeps both lookups in range: with 5 texts and 3 sounds the
	// last 2 texts count as silent. The first match wins for a repeated id.
	const std::size_t count = dialogTexts.size() < dialogSounds.size() ? dialogTexts.size() : dialogSounds.size();
	for (std::size_t i = 0; i < count; ++i)
		if (dialogTexts[i] == textId)
			return dialogSounds[i];
	return -1;
}

void ScriptManager::showMissionMessage(int textId)
{
	missions().showMessage(textId);
}

// The message is shown whether or not a sound exists; a text without one yields -1 and stays
// silent.
void ScriptManager::playMissionSound(LevelObject*, int id)
{
	showMissionMessage(id);
	const int sound = getDialogSound(id);
	if (sound >= 0)
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->play(sound);
}

// During a cinematic the request is dropped and the earlier prompt object stays.
void ScriptManager::showActionPrompt(LevelObject* object)
{
	if (isInCinematic())
		return;
	actionPromptObject = object;
}

void ScriptManager::decrementMarkedCount()
{
	if (markedCount > 0)
		--markedCount;
}

// While storyScript is set it overrides both arguments. Note that the order here is id, bank, the
// reverse of getBankScript.
Script* ScriptManager::getScript(int id, int bank)
{
	return storyScript != nullptr ? storyScript : getBankScript(bank, id);
}

Script* ScriptManager::getBankScript(int bank, int id)
{
	if (bank < 0 || bank >= kBankCount || id < 0 || id >= static_cast<int>(bankScripts[bank].size()))
		return nullptr;
	return bankScripts[bank][static_cast<std::size_t>(id)];
}

// An owner of -1 stands for the current player's outfit. With no current player it stays -1 and
// matches scripts whose owner outfit is -1.
void ScriptManager::stopScriptsOfOwner(Script* except, int owner, int opcode)
{
	if (owner == -1 && Player::currentPlayer != nullptr)
		owner = Player::currentPlayer->getOutfit();
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script != except && script->getState() == ESS_RUNNING && script->getOwnerOutfit() == owner)
			script->suspendTo(opcode);
}

// Sets waiting scripts of the current player's outfit running again; those of other outfits go on
// waiting.
void ScriptManager::resumeWaitingScripts()
{
	const int outfit = Player::currentPlayer != nullptr ? Player::currentPlayer->getOutfit() : -1;
	for (Script* script : bankScripts[Script::kStoryBank])
		if (script != nullptr && script->getState() == ESS_WAITING && script->getOwnerOutfit() == outfit)
			script->setState(ESS_RUNNING, -1);
}

// The script is not entered in the loaded list, so unloading does not delete it and the caller
// keeps ownership. The returned index holds until the bank is unloaded: a script added after 70
// loaded ones gets 70, then moves to 0.
int ScriptManager::addScript(int bank, Script* script)
{
	if (bank < 0 || bank >= kBankCount || script == nullptr)
		return -1;
	bankScripts[bank].push_back(script);
	return static_cast<int>(bankScripts[bank].size()) - 1;
}

void ScriptManager::clearScripts()
{
	for (int bank = 0; bank < kBankCount; ++bank)
	{
		unloadBank(bank);
		bankScripts[bank].clear();
	}
	// unloadBank clears these pointers only for scripts it deletes; they may also point to an
	// added script, which has just been dropped from the list.
	autosaveScript = nullptr;
	missionScript = nullptr;
	for (std::int32_t& variable : variables)
		variable = 0;
}

// An index out of range reads as 0, the same as a variable that was not set.
std::int32_t ScriptManager::getVariable(int index) const
{
	return index >= 0 && index < kVariableCount ? variables[index] : 0;
}

bool ScriptManager::setVariable(int index, std::int32_t value)
{
	if (index < 0 || index >= kVariableCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "scripts: variable %d is none of 0-17; ignored", index);
		return false;
	}
	variables[index] = value;
	return true;
}

// Stops update and draw alike, so the fade and mission layers also disappear while paused.
void ScriptManager::pauseScripts()
{
	paused = true;
}

void ScriptManager::resumeScripts()
{
	paused = false;
}

void ScriptManager::clearFullScreenFade()
{
	fadeValues[0] = fadeValues[1] = kFadeOff;
}

void ScriptManager::decrementCounter64()
{
	decrementMarkedCount();
}
