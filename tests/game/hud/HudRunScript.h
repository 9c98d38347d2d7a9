#ifndef TESTS_GAME_HUD_HUDRUNSCRIPT_H
#define TESTS_GAME_HUD_HUDRUNSCRIPT_H

#include <sstream>
#include <string>

// The touch script of a HUD run written in design units: on the default screen and at any
// screen scale the script's points are the upright screen's, where design point (X, Y) of the
// landscape HUD is script point (320 - Y, X) (design_screen::touchPoint).
namespace hud_run
{

//! Touch, key and tilt lines in tick order as written; the host sorts nothing, so the caller keeps
//! ticks rising.
class CTouchLines
{
public:
	//! Touches after the splash, which the runs' --dev-start taps away at tick 1000.
	CTouchLines() = default;

	void began(int tick, int finger, int designX, int designY) { touch(tick, "began", finger, designX, designY); }
	void moved(int tick, int finger, int designX, int designY) { touch(tick, "moved", finger, designX, designY); }
	void ended(int tick, int finger, int designX, int designY) { touch(tick, "ended", finger, designX, designY); }
	//! A finger down and up three ticks later at the same point.
	void tap(int tick, int finger, int designX, int designY);
	//! A finger down at one point, moved in even steps to another over `steps` ticks, kept there.
	void drag(int tick, int finger, int fromX, int fromY, int toX, int toY, int steps);
	//! A key pressed and let go three ticks later (a framework key name such as "5").
	void key(int tick, const char* name);
	//! The accelerometer's reading from the tick on.
	void tilt(int tick, double x, double y, double z) { lines << tick << " tilt " << x << ' ' << y << ' ' << z << '\n'; }

	std::string text() const { return lines.str(); }

private:
	void touch(int tick, const char* phase, int finger, int designX, int designY);
	std::ostringstream lines;
};

} // namespace hud_run

#endif
