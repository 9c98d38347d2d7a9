#ifndef BRIX_CONSOLE_H
#define BRIX_CONSOLE_H

#include <cstdio>

namespace brix {

//! The program's console: printf-style output through brix::Vsnprintf, with colour tags in the
//! text ("{push:red}", "{pop}", "{set:blue}", ...) that are removed from the output and change
//! the process-wide colour state. This platform writes no colour codes.
class Console
{
public:
	enum Color
	{
		LBLACK, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, LYELLOW, LWHITE,
		BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, YELLOW, WHITE,
		NO_COLOR = 16
	};

	static const int COLOR_STACK_SIZE = 8;

	//! Formats (at most 1023 characters are kept) and prints.
	static void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));

	//! Formats (at most 1022 characters are kept), adds a line break and prints.
	static void Println(const char* format, ...) __attribute__((format(printf, 1, 2)));

	//! Prints text with its tags removed, one output call per segment between tags; segments
	//! keep at most 256 characters and tags at most 32.
	static void PrintRaw(const char* text);

	//! Stacks a colour; a full stack (8) ignores the push.
	static void PushColor(Color color);
	//! Unstacks a colour; an empty stack does nothing.
	static void PopColor();
	//! Replaces the top colour, or the default colour when the stack is empty.
	static void SetColor(Color color);

	//! Colours stacked (0 to 8).
	static int GetColorLevel();
	//! The top colour, or the default colour (initially NO_COLOR) when the stack is empty.
	static Color GetCurrentColor();
	//! Empties the stack and resets the default colour to NO_COLOR.
	static void ResetColors();

	//! Where segments are written (standard output by default; null restores it). Answers the
	//! stream used before.
	static FILE* SetOutput(FILE* stream);
};

//! The colour names in Console::Color order.
extern const char* const ColorNames[16];

//! Colour index whose name matches the first min(length, name length) characters of name;
//! 16 when none does.
int GetColor(const char* name, unsigned long length);

} // namespace brix

#endif
