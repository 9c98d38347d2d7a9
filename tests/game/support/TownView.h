#ifndef TESTS_GAME_SUPPORT_TOWNVIEW_H
#define TESTS_GAME_SUPPORT_TOWNVIEW_H

#include <array>
#include <string>
#include <vector>

// A saved frame of the game read as the player sees it, and the three points that show the town's
// start view: Tram Street's asphalt, the shops' plaster and the sky.
namespace town_view
{

struct SPicture
{
	unsigned width = 0;
	unsigned height = 0;
	std::vector<unsigned char> rgba;
};

//! Reads a PNG as RGBA as it is; false when it cannot.
bool readUpright(const std::string& file, SPicture& out);

//! Reads a saved frame as the framebuffer the game drew it in: the host saves frames upright, as
//! the window shows them, and this turns them back once, so probes at framebuffer pixels (and the
//! turns below) keep their place. False when it cannot be read.
bool read(const std::string& file, SPicture& out);

//! Red, green and blue at (x, y) of the 480 x 320 view. The saved frame is the 320 x 480
//! framebuffer, which the screen shows turned by EO_270: a framebuffer point (fx, fy) is seen at
//! (fy, 320 - fx).
std::array<int, 3> viewPixel(const SPicture& picture, int x, int y);

//! Empty when the three points show the town's start view by day, else one line per point that
//! does not, with what it shows.
std::string checkStartView(const SPicture& picture);

} // namespace town_view

#endif
