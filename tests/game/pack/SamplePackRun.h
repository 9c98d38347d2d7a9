#ifndef KESTRANE_TESTS_GAME_PACK_SAMPLEPACKRUN_H
#define KESTRANE_TESTS_GAME_PACK_SAMPLEPACKRUN_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pack_test
{

//! How a program run ended: its exit status and what it printed.
struct SRun
{
	int Exit = -1;
	std::string Out;
	std::string Err;
};

//! Runs a shell command line, capturing both streams through files in a temporary folder.
SRun runCommand(const std::string& commandLine);

//! Runs the build's samplepack with the arguments (each quoted). With asUser, a run as root drops
//! to the unprivileged user "nobody" first, so that folder permissions hold as for any user.
SRun runSamplePack(const std::vector<std::string>& arguments, bool asUser = false);

//! One file under a folder: its bytes and modification time.
struct SFileState
{
	std::string Bytes;
	std::int64_t ModifiedNs = 0;
	bool operator==(const SFileState&) const = default;
};
//! Every entry under root by relative path ("a/b"), folders with empty state, files with their
//! state; symbolic links are listed as links, never followed.
std::map<std::string, SFileState> snapshot(const std::string& root);

//! Relative path -> bytes of every regular file under root.
std::map<std::string, std::string> filesUnder(const std::string& root);

//! The lines of a text, without their newlines.
std::vector<std::string> lines(const std::string& text);

//! The bytes of a file, or empty.
std::string readFileBytes(const std::string& path);

//! Quotes a word for the shell.
std::string quoted(const std::string& word);

} // namespace pack_test

#endif
