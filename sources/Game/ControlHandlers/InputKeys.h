#ifndef GAME_CONTROLHANDLERS_INPUTKEYS_H
#define GAME_CONTROLHANDLERS_INPUTKEYS_H

//! The framework's virtual key codes that the input modes read (those of a desktop keyboard).
namespace InputKeys
{
constexpr int kTab = 9;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDigit0 = 48;
constexpr int kLetterA = 65;
constexpr int kPad0 = 96;
constexpr int kPadMultiply = 106;
constexpr int kPadAdd = 107;
constexpr int kPadSubtract = 109;
constexpr int kPadDivide = 111;
constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kF12 = 123;

constexpr int digit(int n) { return kDigit0 + n; }
constexpr int pad(int n) { return kPad0 + n; }
constexpr int letter(char c) { return kLetterA + (c - 'A'); }
} // namespace InputKeys

#endif
