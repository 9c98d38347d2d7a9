#include "lumora/core/InitSteps.h"

#include <vector>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/core/SAllocator.h"
#include "lumora/core/SSharedString.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace
{

using StepList = std::vector<InitStep, core::SAllocator<InitStep>>;

StepList& steps()
{
	static StepList list;
	return list;
}

std::int32_t InitCounter = 0;

// The engine's own steps are registered from here rather than by static initialisers in their
// files, so they are present and in their fixed order even when the linker drops an unused file.
bool EngineStepsRegistered = false;

void registerEngineSteps()
{
	if (EngineStepsRegistered)
		return;
	EngineStepsRegistered = true;
	core::detail::registerSharedStringHeapInit();
	core::detail::registerProcessBufferHeapInit();
}

} // namespace

std::int32_t registerInitStep(InitStep step)
{
	registerEngineSteps();
	if (step)
		steps().push_back(step);
	return static_cast<std::int32_t>(steps().size());
}

bool init()
{
	registerEngineSteps();
	const bool first = InitCounter == 0;
	if (first)
	{
		for (InitStep step : steps())
			step(true);
	}
	++InitCounter;
	return first;
}

bool exit()
{
	if (InitCounter <= 0)
	{
		os::Printer::log("Engine exit without a matching init ignored", ELL_WARNING);
		return false;
	}
	--InitCounter;
	if (InitCounter != 0)
		return false;
	const StepList& list = steps();
	for (auto it = list.rbegin(); it != list.rend(); ++it)
		(*it)(false);
	return true;
}

std::int32_t getInitCount()
{
	return InitCounter;
}

} // namespace lumora
