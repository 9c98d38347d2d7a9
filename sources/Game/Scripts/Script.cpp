/*
 * Runs a list of owned commands by a program counter that is -1 before the start and equals the
 * count at the end. In one update the run loop polls the current command and, as long as commands
 * complete, leaves each one and enters the next. Reaching the end stops the script and wakes a
 * caller that still waits for it. The unwinding methods walk the counter backwards and abort
 * commands on the way. A command can move the counter or change the state from inside its
 * callbacks, so the loop looks at both again before going on.
 */
#include "Game/Scripts/Script.h"

#include <cstring>

#include "Game/Events/EventDispatcher.h"
#include "Game/Player/Player.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptCommandsVariables.h"
#include "Game/Scripts/ScriptManager.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

// The order has to match E_SCRIPT_STATE, because log lines index this array with the state.
const char* const ScriptStateNames[ESS_COUNT] = {"stopped", "waiting", "running", "calling", "paused"};

namespace
{
constexpr const char* kScriptTag = "sources/Game/Scripts/Script";
constexpr int kNoOpcode = -1;
constexpr int kMissionStartOpcode = 99;
constexpr int kMissionIdMarkerOpcode = 103;
constexpr int kWaitVariableOpcode = 167;

void flushListeners()
{
	EventDispatcher::getInstance()->flushPending();
}
} // namespace

Script::Script() : Script(0, kStoryBank) {}

Script::Script(int capacity, int bank) : m_bank(bank)
{
	if (capacity <= 0)
		return;
	// A count that a 32-bit block size cannot hold gets no block: it would wrap to a small one.
	const std::uint64_t wanted = static_cast<std::uint64_t>(capacity) * sizeof(ScriptCommand*);
	if (wanted > 0xFFFFFFFFu)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "script: %d commands do not fit one block", capacity);
		return;
	}
	const auto bytes = static_cast<std::uint32_t>(wanted);
	m_commands = static_cast<ScriptCommand**>(MemAlloc(bytes, kScriptTag, __LINE__, EMK_ARRAY));
	if (m_commands == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "script: no room for %d commands", capacity);
		return;
	}
	std::memset(m_commands, 0, bytes);
	m_capacity = capacity;
}

Script::~Script()
{
	for (int i = 0; i < m_count; ++i)
		destroyScriptCommand(m_commands[i]);
	MemFree(m_commands, EMK_ARRAY);
}

bool Script::addCommand(ScriptCommand* command)
{
	if (command == nullptr)
		return false;
	if (m_count >= m_capacity)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: command of opcode %d past the %d slots; dropped",
								  command->getOpcode(), m_capacity);
		// Ownership passes to the script even on refusal, so the caller must not use the command
		// after a false answer here.
		destroyScriptCommand(command);
		return false;
	}
	m_commands[m_count++] = command;
	return true;
}

ScriptCommand* Script::getCommand(int relative) const
{
	// At pc -1 a relative 0 gives index -1, which is raised to 0, so the first command is returned
	// before the script has started.
	int index = m_pc + relative;
	if (index < 0)
		index = 0;
	return getCommandAt(index);
}

ScriptCommand* Script::getCommandAt(int index) const
{
	return index >= 0 && index < m_count ? m_commands[index] : nullptr;
}

bool Script::setPc(int pc)
{
	// The count itself is accepted: the next run then goes straight to finish.
	if (pc < -1 || pc > m_count)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: pc %d outside -1..%d; kept %d", pc, m_count, m_pc);
		return false;
	}
	m_pc = pc;
	return true;
}

int Script::currentOutfit()
{
	return Player::currentPlayer != nullptr ? Player::currentPlayer->getOutfit() : -1;
}

void Script::start()
{
	m_state = ESS_RUNNING;
	m_ownerOutfit = currentOutfit();
}

void Script::setState(int state, int owner)
{
	if (state < 0 || state >= ESS_COUNT)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: state %d is none of 0-4; kept %s", state,
								  ScriptStateNames[m_state]);
		return;
	}
	m_state = state;
	if (state != ESS_RUNNING)
		return;
	const int current = currentOutfit();
	const int wanted = owner == -1 ? current : owner;
	// With current outfit 2 and owner 3 the script is stored as waiting, with 3 kept as the outfit
	// it belongs to.
	if (wanted != current)
		m_state = ESS_WAITING;
	m_ownerOutfit = wanted;
}

void Script::reset(int state)
{
	m_pc = -1;
	if (state < 0 || state >= ESS_COUNT)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: reset to state %d, none of 0-4; stopped", state);
		state = ESS_STOPPED;
	}
	m_state = state;
}

void Script::pause()
{
	// At pc -1 or at the end there is no command to suspend, and just the state changes.
	if (ScriptCommand* command = getCommandAt(m_pc))
		command->suspend();
	m_state = ESS_PAUSED;
}

void Script::resume()
{
	if (m_state != ESS_PAUSED)
		return;
	if (ScriptCommand* command = getCommandAt(m_pc))
		command->resume();
	m_state = ESS_RUNNING;
	m_ownerOutfit = currentOutfit();
}

bool Script::advance()
{
	// Never past the end: the run loop stops only on pc == count.
	if (m_pc >= m_count)
		return false;
	// This can step onto the count itself; the answer is then false and the next run finishes the
	// script.
	++m_pc;
	ScriptCommand* next = getCommandAt(m_pc);
	if (next == nullptr)
		return false;
	next->enter();
	flushListeners();
	return true;
}

void Script::callScript(int index)
{
	Script* called = ScriptManager::getInstance()->getBankScript(m_bank, index);
	if (called == nullptr || called == this)
	{
		// Waiting for a script that is missing, or for itself, would never end.
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script: call of script %d of bank %d refused: %s", index,
								  m_bank, called == nullptr ? "no such script" : "it is the caller");
		return;
	}
	// The called script's counter is left alone, so it continues from where it stands; at -1 it
	// begins with its first command. The link back to the caller is what finish follows.
	called->m_chainedScript = this;
	called->m_state = ESS_RUNNING;
	called->m_ownerOutfit = currentOutfit();
	m_state = ESS_CALLING;
}

bool Script::unwindBack(int opcode)
{
	// At the count there is no current command, and the walk below would read past the stored
	// ones.
	if (m_pc >= m_count)
		return false;
	for (int i = m_pc; i >= 0; --i)
	{
		// The counter moves before the abort, so a command being aborted finds the script already
		// standing in front of it. From pc 5 with the match at 3, commands 5, 4 and 3 are aborted
		// and pc ends at 2.
		m_pc = i - 1;
		m_commands[i]->abort();
		if (m_commands[i]->getOpcode() == opcode)
			return true;
	}
	return false;
}

void Script::unwindTo(int opcode)
{
	if (unwindBack(opcode))
		return;
	m_pc = -1;
	m_state = ESS_STOPPED;
}

void Script::rewind()
{
	// An opcode of -1 is meant to match no command, so the walk goes back to index 0 and the
	// script ends up stopped.
	unwindTo(kNoOpcode);
}

void Script::suspendTo(int opcode)
{
	if (!unwindBack(opcode))
		m_pc = -1;
	m_state = ESS_WAITING;
}

void Script::skipBackTo(int opcode)
{
	if (m_pc >= m_count)
		return;
	// Without a match the walk ends at pc -1 with the state untouched, whereas unwindTo also stops
	// the script.
	while (m_pc >= 0)
	{
		if (m_commands[m_pc]->getOpcode() == opcode)
			return;
		m_commands[m_pc]->abort();
		--m_pc;
	}
}

int Script::findMissionId() const
{
	// Two passes let an opcode-99 command late in the list win over an earlier opcode-103 one. The
	// casts rely on the opcode alone to tell the class.
	for (int i = 0; i < m_count; ++i)
		if (m_commands[i]->getOpcode() == kMissionStartOpcode)
			return static_cast<const MissionStartCommand*>(m_commands[i])->getMissionId();
	for (int i = 0; i < m_count; ++i)
		if (m_commands[i]->getOpcode() == kMissionIdMarkerOpcode)
			return static_cast<const MissionIdMarkerCommand*>(m_commands[i])->getMissionId();
	return -1;
}

void Script::applyVariableCommands()
{
	ScriptManager* manager = ScriptManager::getInstance();
	// Covers the whole list, executed or not, without moving the counter.
	for (int i = 0; i < m_count; ++i)
		if (m_commands[i]->getOpcode() == kWaitVariableOpcode)
			static_cast<const WaitScriptVariableCommand*>(m_commands[i])->apply(manager->variables,
																				ScriptManager::kVariableCount);
}

void Script::run(int elapsedMs)
{
	if (m_state == ESS_RUNNING)
	{
		// A counter that setPc placed at 0 or above passes this by, so that command is polled
		// without an enter from here.
		if (m_pc == -1)
		{
			m_pc = 0;
			if (m_count > 0)
			{
				m_commands[0]->enter();
				flushListeners();
			}
		}
		ScriptManager* manager = ScriptManager::getInstance();
		while (m_state == ESS_RUNNING && m_pc >= 0 && m_pc < m_count)
		{
			ScriptCommand* command = m_commands[m_pc];
			// Asked again for each command, so a skip that begins or ends during the loop takes
			// effect at the next one.
			if (manager->isSkipRequested())
			{
				// A script outside a skippable cinematic waits for the skip to end.
				if (m_skippable == 0)
					break;
				command->skip();
			}
			else if (!command->poll(elapsedMs))
				break;
			// The command may have moved the script itself (an unwind, a restart): it is not left.
			if (m_pc < 0 || m_pc >= m_count || m_commands[m_pc] != command)
				break;
			// The counter moves between leave and enter, so the next command is entered when it is
			// already the current one.
			command->leave();
			++m_pc;
			if (m_pc < m_count)
				m_commands[m_pc]->enter();
			flushListeners();
		}
	}
	// Outside the test for running, so a script brought to its end by advance or setPc finishes
	// too.
	if (m_pc == m_count)
		finish();
}

void Script::finish()
{
	m_pc = -1;
	m_state = ESS_STOPPED;
	// Only a caller that still waits is woken: a link kept from an earlier call restarts nothing.
	if (m_chainedScript != nullptr && m_chainedScript->m_state == ESS_CALLING)
	{
		m_chainedScript->m_state = ESS_RUNNING;
		m_chainedScript->m_ownerOutfit = currentOutfit();
	}
	ScriptManager* manager = ScriptManager::getInstance();
	if (manager->getAutosaveScript() == this)
	{
		// Cleared before saving, so this script ending a second time does not save again unless it
		// is set anew.
		manager->setAutosaveScript(nullptr);
		Persistence persistence;
		persistence.save();
	}
}
