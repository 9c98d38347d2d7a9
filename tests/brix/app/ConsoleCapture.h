/*
 * Swaps the console's output for a temporary file and answers questions by rereading that whole
 * file. Captures must end in reverse order of creation, since each puts back the output it found.
 */
#ifndef KESTRANE_TESTS_BRIX_APP_CONSOLECAPTURE_H
#define KESTRANE_TESTS_BRIX_APP_CONSOLECAPTURE_H

#include <cstdio>
#include <string>

#include "brix/Console.h"

// Sends the framework console into a temporary file for the life of a test, so lines can be checked.
class ConsoleCapture
{
public:
	ConsoleCapture() : mFile(std::tmpfile()) { mPrevious = brix::Console::SetOutput(mFile); }
	~ConsoleCapture()
	{
		// Restored before closing, so the console is not left with a closed file.
		brix::Console::SetOutput(mPrevious);
		if (mFile)
			std::fclose(mFile);
	}
	ConsoleCapture(const ConsoleCapture&) = delete;
	ConsoleCapture& operator=(const ConsoleCapture&) = delete;

	std::string Text() const
	{
		if (!mFile)
			return std::string();
		std::fflush(mFile);
		// The write position serves as the size, so each read must end with the seek back to the
		// end.
		long size = std::ftell(mFile);
		std::string out(size_t(size > 0 ? size : 0), '\0');
		std::rewind(mFile);
		size_t got = std::fread(out.data(), 1, out.size(), mFile);
		out.resize(got);
		std::fseek(mFile, 0, SEEK_END);
		return out;
	}
	bool Contains(const std::string& fragment) const { return Text().find(fragment) != std::string::npos; }
	size_t Count(const std::string& fragment) const
	{
		std::string t = Text();
		size_t n = 0;
		for (size_t p = t.find(fragment); p != std::string::npos; p = t.find(fragment, p + 1))
			++n;
		return n;
	}

private:
	std::FILE* mFile;
	std::FILE* mPrevious = nullptr;
};

#endif
