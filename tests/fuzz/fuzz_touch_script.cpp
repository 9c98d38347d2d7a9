// Any bytes as a touch script: touch, tilt, key and mouse lines, comments, blank and bad lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/HostTouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	const std::string text(reinterpret_cast<const char*>(data), size);
	host::HostTouchScript script;
	script.Parse(text, "fuzz");

	// What was kept is whole: no negative tick, no value that is not finite, one tilt per tick.
	for (int tick : {0, 1, 2, 1000, 0x7FFFFFFF})
	{
		for (const host::HostTouchScript::SEntry& e : script.EntriesForTick(tick))
			if (e.tick != tick || !std::isfinite(e.touch.x) || !std::isfinite(e.touch.y) ||
				e.phase >= host::HostTouchScript::EP_COUNT)
				__builtin_trap();
		for (const host::HostTouchScript::SInput& in : script.InputsForTick(tick))
			if (in.tick != tick || in.kind >= host::HostTouchScript::EI_COUNT || !std::isfinite(in.x) || !std::isfinite(in.y) ||
				(in.kind == host::HostTouchScript::EI_WHEEL && in.value != 1 && in.value != -1))
				__builtin_trap();
		host::HostTouchScript::STilt tilt{};
		if (script.TiltForTick(tick, tilt) &&
			(tilt.tick > tick || tilt.tick < 0 || !std::isfinite(tilt.x) || !std::isfinite(tilt.y) || !std::isfinite(tilt.z)))
			__builtin_trap();
	}

	// Written back and read again, the script is the same.
	host::HostTouchScript again;
	if (!again.Parse(script.ToText(), "again") || again.Size() != script.Size() || again.TiltCount() != script.TiltCount() ||
		again.InputCount() != script.InputCount() ||
		again.ToText() != script.ToText())
		__builtin_trap();
	return 0;
}
