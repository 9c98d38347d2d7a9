/*
 * Maps parameter indexes and emitter state codes to fixed readable texts.
 */
#include "aurix/engine/EngineCodes.h"

namespace aurix
{

// The texts must follow the enum's order, as the index is the parameter code; missing ones would
// be null.
const char* const EmitterParameterNames[EEP_COUNT] = {"relative", "max distance", "reference distance", "rolloff",
	"cone inner angle", "cone outer angle", "cone outer gain", "reserved"};

const char* const GlobalParameterNames[EGP_COUNT] = {"doppler factor", "speed of sound", "distance model"};

const char* EmitterStateName(int state)
{
	switch (state)
	{
	case EES_ERROR: return "error";
	case EES_PLAYING: return "playing";
	case EES_PAUSED: return "paused";
	case EES_STOPPED: return "stopped";
	case EES_FADING_IN: return "fading in";
	case EES_FADING_OUT: return "fading out";
	default: return "unknown";
	}
}

} // namespace aurix
