#ifndef AURIX_DRIVER_SPATIALGAINS_H
#define AURIX_DRIVER_SPATIALGAINS_H

#include <cstdint>

namespace aurix
{

//! A 3-component vector of the mixer's 3D parameters.
struct AurixVec3
{
	float x = 0.0f, y = 0.0f, z = 0.0f;
};

//! Distance models (the OpenAL 1.1 set, in its order).
enum E_DISTANCE_MODEL
{
	EDM_NONE = 0,
	EDM_INVERSE = 1,
	EDM_INVERSE_CLAMPED = 2,
	EDM_LINEAR = 3,
	EDM_LINEAR_CLAMPED = 4,
	EDM_EXPONENT = 5,
	EDM_EXPONENT_CLAMPED = 6,
	EDM_COUNT
};

//! Names of the distance models, indexed by E_DISTANCE_MODEL.
extern const char* const DistanceModelNames[EDM_COUNT];

//! The listener as one mix sees it.
struct ListenerState
{
	float dopplerFactor = 1.0f;
	float speedOfSound = 343.3f;
	std::int32_t distanceModel = EDM_INVERSE_CLAMPED;
	AurixVec3 position;
	AurixVec3 velocity;
	AurixVec3 at{0.0f, 0.0f, -1.0f};
	AurixVec3 up{0.0f, 1.0f, 0.0f};
};

//! The 3D parameters of one mono voice.
struct SourceSpatial
{
	AurixVec3 position;
	AurixVec3 velocity;
	AurixVec3 direction;
	bool relative = false;
	float maxDistance = 3.4028235e38f;
	float referenceDistance = 1.0f;
	float rolloff = 1.0f;
	float coneInner = 360.0f;   //!< degrees
	float coneOuter = 360.0f;   //!< degrees
	float coneOuterGain = 0.0f;
};

//! Attenuation by distance in Q14, kept within [0, 1.0] so no model can overflow the mix.
std::int32_t DistanceGainQ14(const ListenerState& listener, const SourceSpatial& source);

//! Attenuation by the voice's cone in Q14; 1.0 without a cone or direction.
std::int32_t ConeGainQ14(const ListenerState& listener, const SourceSpatial& source);

//! Equal-power left and right gains in Q14 (11585 each straight ahead).
void PanGainsQ14(const ListenerState& listener, const SourceSpatial& source, std::int32_t& left, std::int32_t& right);

//! The Doppler shift in Q14, from 0.001 to 2.9 (47513); 1.0 when it cannot be computed.
//! `referenceSpeed` is the speed of sound divided by the Doppler factor.
std::int32_t DopplerPitchQ14(const ListenerState& listener, float referenceSpeed, const SourceSpatial& source);

//! Speed of sound over the Doppler factor, or the speed of sound when the factor is not positive.
float DopplerReferenceSpeed(const ListenerState& listener);

} // namespace aurix

#endif
