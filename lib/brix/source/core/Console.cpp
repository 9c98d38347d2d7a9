/*
 * Prints formatted text to a replaceable stream and interprets colour tags written in braces.
 * Print and Println format into a fixed buffer and pass it to PrintRaw, which splits it into plain
 * segments and tags; applyTag turns a tag into calls on the colour stack. The stack, its level and
 * the default colour form one process-wide state, guarded by its mutex. Colours are only recorded
 * here and add nothing to the written text.
 */
#include "brix/Console.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <new>

#include "brix/Mutex.h"
#include "brix/Vsnprintf.h"

namespace brix {

const char* const ColorNames[16] = {
	"lblack", "lblue", "lgreen", "lcyan", "lred", "lmagenta", "lyellow", "lwhite",
	"black", "blue", "green", "cyan", "red", "magenta", "yellow", "white",
};

namespace {

const unsigned kSegmentLimit = 256;
const unsigned kTagLimit = 32;

struct SColorState
{
	Mutex Lock;
	Console::Color Stack[Console::COLOR_STACK_SIZE] = {};
	int Level = 0;
	Console::Color Default = Console::NO_COLOR;
};

// Never destroyed, so output from static destructors still finds it.
SColorState& colorState()
{
	alignas(SColorState) static unsigned char storage[sizeof(SColorState)];
	static SColorState* state = new (storage) SColorState();
	return *state;
}

// Null stands for stdout, which is looked up at each write.
std::atomic<FILE*> gOutput{nullptr};

void writeSegment(const char* text, unsigned length)
{
	if (length == 0)
		return;
	FILE* out = gOutput.load();
	std::fwrite(text, 1, length, out ? out : stdout);
}

enum ETag { TAG_PUSH, TAG_SET, TAG_POP, TAG_CLEAR, TAG_BGPUSH, TAG_BGSET, TAG_BGPOP, TAG_BGCLEAR, TAG_COUNT };

const char* const TagNames[TAG_COUNT] = {
	"push:", "set:", "pop", "clear", "bgpush:", "bgset:", "bgpop", "bgclear",
};

// Picks the entry of TagNames that the tag starts with and reads the rest as a colour: "push:red"
// leaves "red", which is colour 12. An unknown tag does nothing.
void applyTag(const char* tag)
{
	for (int i = 0; i < TAG_COUNT; ++i)
	{
		const size_t nameLength = std::strlen(TagNames[i]);
		if (std::strncmp(tag, TagNames[i], nameLength) != 0)
			continue;
		const char* rest = tag + nameLength;
		const Console::Color color = Console::Color(GetColor(rest, std::strlen(rest)));
		if (i == TAG_PUSH)
			Console::PushColor(color);
		else if (i == TAG_SET)
			Console::SetColor(color);
		else if (i == TAG_POP)
			Console::PopColor();
		// Clearing and background colours have no effect on this platform.
		return;
	}
}

} // namespace

// Compares only the shorter of the two lengths, so abbreviations work and the first match in table
// order wins: "bl" gives 8 (black), not 9 (blue).
int GetColor(const char* name, unsigned long length)
{
	if (!name)
		return Console::NO_COLOR;
	for (int i = 0; i < 16; ++i)
	{
		const unsigned long nameLength = std::strlen(ColorNames[i]);
		const unsigned long compared = length < nameLength ? length : nameLength;
		if (std::strncmp(name, ColorNames[i], compared) == 0)
			return i;
	}
	return Console::NO_COLOR;
}

void Console::Print(const char* format, ...)
{
	char text[1024];
	va_list arguments;
	va_start(arguments, format);
	Vsnprintf(text, sizeof(text), format, arguments);
	va_end(arguments);
	PrintRaw(text);
}

void Console::Println(const char* format, ...)
{
	char text[1024];
	va_list arguments;
	va_start(arguments, format);
	// The reduced size leaves room for the newline: at most 1022 characters are stored, so the
	// newline lands at index 1022 at the latest and the terminator at 1023.
	Vsnprintf(text, sizeof(text) - 1, format, arguments);
	va_end(arguments);
	const size_t length = std::strlen(text);
	text[length] = '\n';
	text[length + 1] = '\0';
	PrintRaw(text);
}

// Each run between tags keeps its first 256 characters and each tag its first 32; a tag still open
// when the text ends is discarded.
void Console::PrintRaw(const char* text)
{
	if (!text)
		return;
	char segment[kSegmentLimit];
	unsigned segmentLength = 0;
	char tag[kTagLimit + 1];
	unsigned tagLength = 0;
	bool inTag = false;
	for (; *text; ++text)
	{
		const char c = *text;
		if (!inTag)
		{
			if (c == '{')
			{
				inTag = true;
				tagLength = 0;
			}
			else if (segmentLength < kSegmentLimit)
			{
				segment[segmentLength++] = c;
			}
			continue;
		}
		if (c != '}')
		{
			if (tagLength < kTagLimit)
				tag[tagLength++] = c;
			continue;
		}
		// Text before the tag goes out first, so a colour change concerns only what follows it.
		writeSegment(segment, segmentLength);
		segmentLength = 0;
		tag[tagLength] = '\0';
		applyTag(tag);
		inTag = false;
	}
	writeSegment(segment, segmentLength);
}

void Console::PushColor(Color color)
{
	SColorState& state = colorState();
	ScopedLock hold(state.Lock);
	// A push onto a full stack is ignored.
	if (state.Level < COLOR_STACK_SIZE)
		state.Stack[state.Level++] = color;
}

void Console::PopColor()
{
	SColorState& state = colorState();
	ScopedLock hold(state.Lock);
	if (state.Level > 0)
		--state.Level;
}

void Console::SetColor(Color color)
{
	SColorState& state = colorState();
	ScopedLock hold(state.Lock);
	// With nothing pushed, the default changes instead; it becomes current again once every pushed
	// colour is popped.
	if (state.Level > 0)
		state.Stack[state.Level - 1] = color;
	else
		state.Default = color;
}

int Console::GetColorLevel()
{
	SColorState& state = colorState();
	ScopedLock hold(state.Lock);
	return state.Level;
}

Console::Color Console::GetCurrentColor()
{
	SColorState& state = colorState();
	ScopedLock hold(state.Lock);
	return state.Level > 0 ? state.Stack[state.Level - 1] : state.Default;
}

void Console::ResetColors()
{
	SColorState& state = colorState();
	ScopedLock hold(state.Lock);
	state.Level = 0;
	state.Default = NO_COLOR;
}

// Answers the stream that was in use, so the caller can put it back later; null returns output to
// stdout. No stream is closed here.
FILE* Console::SetOutput(FILE* stream)
{
	FILE* previous = gOutput.exchange(stream);
	return previous ? previous : stdout;
}

} // namespace brix
