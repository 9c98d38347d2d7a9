#ifndef GAME_CHARACTERS_CHARACTERMELEERULES_H
#define GAME_CHARACTERS_CHARACTERMELEERULES_H

#include <cstdint>

class Character;

//! The numbers and small steps the melee strikes and their end callbacks share.
namespace charactermelee
{
//! The scripted slot every strike and fall plays through.
constexpr int kSlot = 103;
constexpr int kStance = 1;
constexpr int kFistStrike = 110;
constexpr int kWeaponStrike = 13;
constexpr int kFinisher = 113;
constexpr int kKnockdownA = 38;
constexpr int kKnockdownB = 39;
constexpr int kFall = 74;
constexpr int kGetUp = 73;
constexpr int kFallVoice = 13;
constexpr int kLastStep = 2;
constexpr int kBlendMs = 125;
constexpr std::int32_t kComboWindowMs = 250;

std::int32_t nowMs();
//! The striker's lunge stops with its strike.
void endLunge(Character& striker);
} // namespace charactermelee

#endif
