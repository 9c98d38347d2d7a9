/*
 * Wraps the static functions of os::Timer in virtual methods, so that code can hold the clock as
 * an object. It has no fields of its own: a change made through one CTimer shows in the others and
 * in direct os::Timer calls.
 */
#ifndef LUMORA_OS_CTIMER_H
#define LUMORA_OS_CTIMER_H

#include "lumora/core/IObject.h"
#include "lumora/os/Timer.h"

namespace lumora
{

//! The device's timer object: every CTimer shows the one static engine clock.
class CTimer : public IObject
{
public:
	virtual std::uint32_t getRealTime() const { return os::Timer::getRealTime(); }
	virtual std::uint32_t getTime() const { return os::Timer::getTime(); }
	virtual void setTime(std::uint32_t time) { os::Timer::setTime(time); }
	// Stops are counted across objects, so two holders that each stop need two starts.
	virtual void stopTimer() { os::Timer::stopTimer(); }
	virtual void startTimer() { os::Timer::startTimer(); }
	virtual void setSpeed(float speed) { os::Timer::setSpeed(speed); }
	virtual float getSpeed() const { return os::Timer::getSpeed(); }
	virtual bool isStopped() const { return os::Timer::isStopped(); }
	virtual void tick() { os::Timer::tick(); }
};

} // namespace lumora

#endif
