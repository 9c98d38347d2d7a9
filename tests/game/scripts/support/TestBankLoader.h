#ifndef KESTRANE_TESTS_GAME_SCRIPTS_SUPPORT_TESTBANKLOADER_H
#define KESTRANE_TESTS_GAME_SCRIPTS_SUPPORT_TESTBANKLOADER_H

#include <cstdint>
#include <vector>

#include "IO/FileSystem/FileSystemBase.h"

class Script;
class ScriptCommand;

//! A script bank as the loader's steps read it, without the Script class: each script a list of
//! commands it owns (destroyed through destroyScriptCommand).
struct STestBank
{
	std::vector<std::vector<ScriptCommand*>> scripts;
	//! The script count the file declares.
	std::int32_t declaredCount = 0;
	//! Every declared script read in full.
	bool complete = false;

	STestBank() = default;
	~STestBank();
	STestBank(const STestBank&) = delete;
	STestBank& operator=(const STestBank&) = delete;
	//! Destroys every command and forgets the scripts.
	void clear();
};

//! Reads a bank: the script count, then per script its command count and entries. Each entry is
//! peeked (tell, the int32 opcode, seek back), built by its opcode's factory with `owner` and read.
//! An opcode without a command, a record the reader refuses or a count the bytes left cannot hold
//! ends the bank with one log line naming the file, the script and the opcode; the scripts and
//! commands before it stay. True when the bank was complete.
bool loadTestBank(FileSystemBase::File& file, const char* fileName, STestBank& bank, Script* owner = nullptr);

#endif
