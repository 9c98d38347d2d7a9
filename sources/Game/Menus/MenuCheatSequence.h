#ifndef GAME_MENUS_MENUCHEATSEQUENCE_H
#define GAME_MENUS_MENUCHEATSEQUENCE_H

// The hidden tap sequence that unlocks the cheat pages: eight taps on two corner zones of the
// 480 x 320 design space while the game-settings menu is up. The build option
// KESTRANE_CHEAT_PAGES (on by default) decides whether the sequence can arm at all.

#ifndef KESTRANE_CHEAT_PAGES
#define KESTRANE_CHEAT_PAGES 1
#endif

namespace menucheat
{

//! A zone in design units, edges included.
struct SZone
{
	float left, top, right, bottom;
};

//! Zone 0: the top-left corner; zone 1: the top-right corner.
inline constexpr SZone kZones[2] = {{0.0f, 0.0f, 60.0f, 60.0f}, {420.0f, 0.0f, 480.0f, 60.0f}};
inline constexpr int kStepCount = 8;
//! The zone each step expects.
inline constexpr int kOrder[kStepCount] = {0, 0, 1, 1, 0, 1, 0, 1};

//! The step counter. Built false: it never arms.
template <bool Built>
class TCheatSequence
{
public:
	enum EResult
	{
		MISSED = 0,   //!< a touch outside the expected zone: back to step 0
		STEPPED = 1,  //!< the tap was taken
		COMPLETED = 2 //!< the eighth tap: the sequence is done
	};

	void setArmed(bool value)
	{
		armed = Built && value;
		step = 0;
	}
	bool isArmed() const { return armed; }
	int getStep() const { return step; }
	const SZone& expectedZone() const { return kZones[kOrder[step]]; }

	//! One frame with a touch down; hit: a touch lies in the expected zone.
	EResult onTouchFrame(bool hit)
	{
		if (!hit)
		{
			step = 0;
			return MISSED;
		}
		if (++step < kStepCount)
			return STEPPED;
		step = 0;
		return COMPLETED;
	}

private:
	bool armed = false;
	int step = 0;
};

using CheatSequence = TCheatSequence<KESTRANE_CHEAT_PAGES != 0>;

} // namespace menucheat

#endif
