#ifndef LUMORA_PS_PSRANDOM_H
#define LUMORA_PS_PSRANDOM_H

#include <cstdint>

#include "lumora/core/vector3d.h"

namespace lumora
{
namespace ps
{

//! The particle library's seeded generator: the minimal standard generator with multiplier 48271
//! and modulus 2^31 - 1, evaluated without overflow. Every draw takes exactly one step, so the
//! number of draws a model takes shifts every later value of its system.
class PSRandom
{
public:
	static constexpr std::int32_t DefaultSeed = 123456789;

	explicit PSRandom(std::int32_t state = DefaultSeed) : State(state) {}

	void setState(std::int32_t state) { State = state; }
	std::int32_t getState() const { return State; }

	//! One step: state = 48271 x (state mod 44488) - 3399 x (state div 44488), plus 2^31 - 1 when
	//! negative; answers the new state.
	std::int32_t next();
	//! U: the new state / 2147483647.0 in double precision, rounded to float; in [0, 1].
	float getUniform();
	//! A spread of w: -w/2 + U x w, one draw.
	float getSpread(float w);
	//! (U1 - 0.5, U2 - 0.5, U3 - 0.5): three draws, a point of the unit cube around the origin.
	core::vector3d<float> getCubePoint();
	//! The vector turned about z, then x, then y by three angles -90v + U x 180v degrees (three
	//! draws), sines and cosines in double precision; the vector unchanged and no draw unless
	//! 180 x variation > 0.
	core::vector3d<float> scatter(const core::vector3d<float>& vector, float variation);

private:
	std::int32_t State;
};

} // namespace ps
} // namespace lumora

#endif
