#ifndef PLATFORM_HOST_HOSTKEYCODES_H
#define PLATFORM_HOST_HOSTKEYCODES_H

namespace host
{

//! The framework's virtual key code of an SDL key: space 32, digits 48-57, letters 65-90,
//! arrows 37-40 (left, up, right, down), keypad 96-111 (0-9, *, +, enter, -, ., /), F1-F12
//! 112-123; -1 for a key the framework has no code for.
int VirtualKeyCode(int sdlKey);

//! The SDL key of a framework virtual key code (the inverse of VirtualKeyCode); -1 for a code
//! no SDL key gives.
int SdlKeyOfCode(int code);

//! The framework code of a key named in a script: a letter "A"-"Z", a digit "0"-"9", "F1"-"F12",
//! "LEFT", "UP", "RIGHT", "DOWN", "KP0"-"KP9", "KPMUL", "KPADD", "KPSUB", "KPDIV", or a code of two
//! or more digits that an SDL key gives; -1 for anything else.
int KeyCodeOfName(const char* name);

//! The framework mouse button of an SDL button: 0 left, 1 right, 2 middle; -1 for the others.
//! The wheel's steps are buttons 3 (up) and 4 (down).
int MouseButtonIndex(int sdlButton);

constexpr int kMouseWheelUpButton = 3;
constexpr int kMouseWheelDownButton = 4;

} // namespace host

#endif
