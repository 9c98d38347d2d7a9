#ifndef AURIX_ENGINE_ENGINECODES_H
#define AURIX_ENGINE_ENGINECODES_H

namespace aurix
{

//! Emitter state codes answered to the game.
enum E_EMITTER_STATE
{
	EES_ERROR = 0,        //!< an error, or no such emitter
	EES_PLAYING = 1,
	EES_PAUSED = 2,
	EES_STOPPED = 4,      //!< never started, ended or stopped
	EES_FADING_IN = 17,   //!< playing while fading in
	EES_FADING_OUT = 33   //!< playing while fading out toward a pause or stop
};

//! The name of an emitter state code ("error", "playing" ...); "unknown" for another value.
const char* EmitterStateName(int state);

//! Emitter parameter indexes (0 is an integer, the others floats; 7 is stored only).
enum E_EMITTER_PARAMETER
{
	EEP_RELATIVE = 0,
	EEP_MAX_DISTANCE = 1,
	EEP_REFERENCE_DISTANCE = 2,
	EEP_ROLLOFF = 3,
	EEP_CONE_INNER = 4,
	EEP_CONE_OUTER = 5,
	EEP_CONE_OUTER_GAIN = 6,
	EEP_RESERVED = 7,
	EEP_COUNT = 8
};

//! Names of the emitter parameters, indexed by E_EMITTER_PARAMETER.
extern const char* const EmitterParameterNames[EEP_COUNT];

//! Engine (global) parameter indexes: two floats, then the distance model (an E_DISTANCE_MODEL).
enum E_GLOBAL_PARAMETER
{
	EGP_DOPPLER_FACTOR = 0,
	EGP_SPEED_OF_SOUND = 1,
	EGP_DISTANCE_MODEL = 2,
	EGP_COUNT
};

//! Names of the engine parameters, indexed by E_GLOBAL_PARAMETER.
extern const char* const GlobalParameterNames[EGP_COUNT];

} // namespace aurix

#endif
