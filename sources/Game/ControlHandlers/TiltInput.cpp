/*
 * Sends new axes as a tilt event at once, while the previous axes follow only at update.
 */
#include "Game/ControlHandlers/TiltInput.h"

#include "Game/Events/EventDispatcher.h"

void TiltInput::update(double)
{
	previousX = x;
	previousY = y;
	previousZ = z;
}

void TiltInput::setAxes(float ax, float ay, float az)
{
	x = ax;
	y = ay;
	z = az;
	sendAxes();
}

void TiltInput::sendAxes()
{
	EventDispatcher::getInstance()->sendEvent(TiltEvent(x, y, z));
}
