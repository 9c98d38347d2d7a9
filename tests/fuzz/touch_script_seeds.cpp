// Writes the seeds of fuzz_touch_script: scripts made with the touch script's own writer (a tap, a
// drag held and lifted, two fingers with a cancel, tilt lines alone and between touches, the
// desktop's keys, mouse and wheel) and one with comments and blank lines around them, one with
// keys named.
//   touch_script_seeds DIRECTORY
#include <string>

#include "SeedFiles.h"
#include "host/HostTouchScript.h"

namespace
{
using Script = host::HostTouchScript;

std::string tap()
{
	Script s;
	s.AddTouch(5, Script::EP_BEGAN, {7, 48.0f, 432.0f, 1});
	s.AddTouch(10, Script::EP_ENDED, {7, 48.0f, 432.0f, 1});
	return s.ToText();
}

std::string drag()
{
	Script s;
	s.AddTouch(1, Script::EP_BEGAN, {1, 64.0f, 64.0f, 1});
	for (int i = 1; i <= 10; ++i)
		s.AddTouch(1 + i, Script::EP_MOVED, {1, 64.0f + 3.0f * float(i), 64.0f, 1});
	s.AddTouch(31, Script::EP_ENDED, {1, 94.0f, 64.0f, 1});
	return s.ToText();
}

std::string twoFingers()
{
	Script s;
	s.AddTouch(2, Script::EP_BEGAN, {1, 180.0f, 240.0f, 1});
	s.AddTouch(2, Script::EP_BEGAN, {2, 10.5f, 20.25f, 1});
	s.AddTouch(3, Script::EP_MOVED, {1, 180.0f, 280.0f, 1});
	s.AddTouch(4, Script::EP_CANCELLED, {2, 10.5f, 20.25f, 1});
	s.AddTouch(5, Script::EP_ENDED, {1, 180.0f, 280.0f, 1});
	return s.ToText();
}

std::string tilts()
{
	Script s;
	s.AddTilt(3, 0.1, -0.5, -0.8);
	s.AddTilt(9, 0.0, 0.0, 1.0);
	s.AddTilt(9, -1e-7, 2.5, 1e6);
	return s.ToText();
}

std::string tiltAndTouch()
{
	Script s;
	s.AddTilt(1, 0.1, -0.5, -0.8);
	s.AddTouch(2, Script::EP_BEGAN, {3, 0.0f, 0.0f, 1});
	s.AddTouch(2, Script::EP_ENDED, {3, 0.0f, 0.0f, 1});
	return s.ToText();
}
std::string desktop()
{
	Script s;
	s.AddInput({1, Script::EI_KEYDOWN, 87, 0.0f, 0.0f});
	s.AddInput({1, Script::EI_MOUSEDOWN, 0, 48.0f, 360.0f});
	s.AddInput({2, Script::EI_MOUSEMOVE, 0, 52.5f, 361.0f});
	s.AddInput({3, Script::EI_MOUSEUP, 0, 52.5f, 361.0f});
	s.AddInput({4, Script::EI_WHEEL, -1, 0.0f, 0.0f});
	s.AddInput({5, Script::EI_KEYUP, 87, 0.0f, 0.0f});
	s.AddTilt(5, 0.5, 0.0, 0.5);
	return s.ToText();
}
} // namespace

int main(int argc, char** argv)
{
	const std::string commented = "# hud run\n\n" + tap() + "   \n# tilt from here\n" + tilts() + "\t\n";
	return writeSeedFiles(argc, argv, "touch_script_seeds",
						  {{"tap.txt", tap()},
						   {"drag.txt", drag()},
						   {"two_fingers.txt", twoFingers()},
						   {"tilts.txt", tilts()},
						   {"tilt_and_touch.txt", tiltAndTouch()},
						   {"commented.txt", commented},
						   {"desktop.txt", desktop()},
						   {"named_keys.txt", "1 keydown F4\n1 keyup KPMUL\n2 keydown LEFT\n2 keyup Z\n3 keydown 5\n3 wheel 1\n"}});
}
