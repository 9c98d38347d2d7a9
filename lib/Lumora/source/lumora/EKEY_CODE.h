#ifndef LUMORA_EKEY_CODE_H
#define LUMORA_EKEY_CODE_H

#include <cstdint>

namespace lumora
{

//! The key codes of SEvent::SKeyInput::Key that the engine reads; F2 to F23 are EKC_F1 + 1 to
//! EKC_F1 + 22. Other codes pass through unnamed.
enum EKEY_CODE : std::int32_t
{
	EKC_BACK = 8,
	EKC_TAB = 9,
	EKC_RETURN = 13,
	EKC_SHIFT = 16,
	EKC_ESCAPE = 27,
	EKC_SPACE = 32,
	EKC_PAGE_UP = 33,
	EKC_PAGE_DOWN = 34,
	EKC_END = 35,
	EKC_HOME = 36,
	EKC_LEFT = 37,
	EKC_UP = 38,
	EKC_RIGHT = 39,
	EKC_DOWN = 40,
	EKC_DELETE = 46,
	EKC_KEY_A = 65,
	EKC_KEY_C = 67,
	EKC_KEY_J = 74,
	EKC_KEY_N = 78,
	EKC_KEY_V = 86,
	EKC_KEY_X = 88,
	EKC_KEY_Y = 89,
	EKC_F1 = 112,
	EKC_F24 = 135
};

//! A named key code and its name.
struct SKeyCodeName
{
	EKEY_CODE Code;
	const char* Name;
};

//! The names of the codes above, in code order.
inline constexpr SKeyCodeName KeyCodeNames[] = {
	{EKC_BACK, "back"},       {EKC_TAB, "tab"},         {EKC_RETURN, "return"},   {EKC_SHIFT, "shift"},
	{EKC_ESCAPE, "escape"},   {EKC_SPACE, "space"},     {EKC_PAGE_UP, "pageUp"},  {EKC_PAGE_DOWN, "pageDown"},
	{EKC_END, "end"},         {EKC_HOME, "home"},       {EKC_LEFT, "left"},       {EKC_UP, "up"},
	{EKC_RIGHT, "right"},     {EKC_DOWN, "down"},       {EKC_DELETE, "delete"},   {EKC_KEY_A, "A"},
	{EKC_KEY_C, "C"},         {EKC_KEY_J, "J"},         {EKC_KEY_N, "N"},         {EKC_KEY_V, "V"},
	{EKC_KEY_X, "X"},         {EKC_KEY_Y, "Y"},         {EKC_F1, "F1"},           {EKC_F24, "F24"}};

//! The name of a code of the table, or null.
inline const char* getKeyCodeName(std::int32_t code)
{
	for (const SKeyCodeName& entry : KeyCodeNames)
		if (entry.Code == code)
			return entry.Name;
	return nullptr;
}

} // namespace lumora

#endif
