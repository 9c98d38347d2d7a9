#include "lumora/standin/CNullDriverStandin.h"

#include <algorithm>
#include <vector>

namespace lumora
{
namespace video
{

namespace
{
// Every live stand-in, so the 2D driver can tell them from other drivers without a cast on trust.
std::vector<CNullDriverStandin*>& liveStandins()
{
	static std::vector<CNullDriverStandin*> list;
	return list;
}
} // namespace

CNullDriverStandin::CNullDriverStandin(const core::dimension2d<std::int32_t>& screenSize) : ScreenSize(screenSize)
{
	liveStandins().push_back(this);
}

CNullDriverStandin::~CNullDriverStandin()
{
	auto& list = liveStandins();
	list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

CNullDriverStandin* CNullDriverStandin::fromDriver(IVideoDriver* driver)
{
	for (CNullDriverStandin* standin : liveStandins())
	{
		if (static_cast<IVideoDriver*>(standin) == driver)
			return standin;
	}
	return nullptr;
}

void CNullDriverStandin::beginScene()
{
	Draw2DCalls = 0;
}

void CNullDriverStandin::swapBuffers(std::int32_t flags)
{
	++Frames;
}

void CNullDriverStandin::setOption(std::uint32_t option, bool on)
{
	if (on)
		Options |= option;
	else
		Options &= ~option;
}

} // namespace video
} // namespace lumora
