/*
 * Runs shell commands and reads folder trees back as maps, so that tests can compare what a
 * program printed and wrote. runSamplePack builds a quoted command line and hands it to
 * runCommand, which sends both streams to files and reads them back before their temporary folder
 * goes. The two tree walks stop without a message at the first iteration error, so a missing root
 * gives an empty map.
 */
#include "game/pack/SamplePackRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixtures/TempDir.h"

namespace fs = std::filesystem;

namespace pack_test
{

std::string readFileBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

std::string quoted(const std::string& word)
{
	std::string out = "'";
	// Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
	// quote and reopens it: it's becomes 'it'\''s'.
	for (char c : word)
		out += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return out + "'";
}

SRun runCommand(const std::string& commandLine)
{
	TempDir streams;
	const std::string out = streams.file("out");
	const std::string err = streams.file("err");
	// The redirections bind to the last command of a list: with "cd / && x" only the output of x
	// is captured.
	const int status = std::system((commandLine + " >" + quoted(out) + " 2>" + quoted(err)).c_str());
	SRun run;
	run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	run.Out = readFileBytes(out);
	run.Err = readFileBytes(err);
	return run;
}

SRun runSamplePack(const std::vector<std::string>& arguments, bool asUser)
{
	std::string line;
	if (asUser && geteuid() == 0)
		line = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
	line += quoted(SAMPLEPACK_PATH);
	for (const std::string& a : arguments)
		line += " " + quoted(a);
	return runCommand(line);
}

std::map<std::string, SFileState> snapshot(const std::string& root)
{
	std::map<std::string, SFileState> out;
	std::error_code error;
	for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
		 it.increment(error))
	{
		const std::string name = fs::relative(it->path(), root).generic_string();
		SFileState state;
		struct stat info;
		if (lstat(it->path().c_str(), &info) == 0)
			state.ModifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
		// Asked before is_regular_file, which follows links and would record the target's bytes
		// instead of its path.
		if (it->is_symlink())
			state.Bytes = "-> " + fs::read_symlink(it->path(), error).string();
		else if (it->is_regular_file())
			state.Bytes = readFileBytes(it->path().string());
		out[name] = state;
	}
	return out;
}

std::map<std::string, std::string> filesUnder(const std::string& root)
{
	std::map<std::string, std::string> out;
	std::error_code error;
	for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
		 it.increment(error))
		if (it->is_regular_file())
			out[fs::relative(it->path(), root).generic_string()] = readFileBytes(it->path().string());
	return out;
}

std::vector<std::string> lines(const std::string& text)
{
	std::vector<std::string> out;
	std::istringstream in(text);
	// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two.
	for (std::string line; std::getline(in, line);)
		out.push_back(line);
	return out;
}

} // namespace pack_test
