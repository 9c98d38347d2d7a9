#include "Game/Dev/FadeTrace.h"

#include <algorithm>
#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Scripts/ScriptManager.h"

namespace fadetrace
{
constexpr int kNone = -999;
} // namespace fadetrace

void FadeTrace::traceFade(WorldTrace& trace)
{
	using namespace fadetrace;
	const ScriptManager* scripts = ScriptManager::getInstance();
	if (scripts == nullptr)
		return;
	const int alpha = scripts->getFadeAlpha();
	const int timeLeft = scripts->getFadeTimeLeft();
	// A run without fades keeps its old rows; the trace forgets its rows when it is opened again.
	if (alpha == kNone && timeLeft == kNone && !trace.hasRow("fade", "alpha"))
		return;
	trace.report("fade", "alpha", std::to_string(alpha == kNone ? kNone : std::clamp(alpha, 0, 255)));
	trace.report("fade", "timeLeft", std::to_string(timeLeft));
}
