/*
 * Appends script lines to one stream in call order, touches passing through
 * design_screen::touchLine.
 */
#include "game/hud/HudRunScript.h"

#include "game/support/DesignScreen.h"

namespace hud_run
{

void CTouchLines::touch(int tick, const char* phase, int finger, int designX, int designY)
{
	lines << design_screen::touchLine(tick, phase, finger, designX, designY);
}

void CTouchLines::tap(int tick, int finger, int designX, int designY)
{
	began(tick, finger, designX, designY);
	ended(tick + 3, finger, designX, designY);
}

void CTouchLines::drag(int tick, int finger, int fromX, int fromY, int toX, int toY, int steps)
{
	began(tick, finger, fromX, fromY);
	// Multiplying before dividing lands the last step exactly on the target: 0 to 10 in 4 steps
	// gives 2, 5, 7, 10, where dividing first would stop at 8.
	for (int i = 1; i <= steps; ++i)
		moved(tick + i, finger, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
}

void CTouchLines::key(int tick, const char* name)
{
	lines << tick << " keydown " << name << '\n' << tick + 3 << " keyup " << name << '\n';
}

} // namespace hud_run
