#ifndef GAME_CONTROLHANDLERS_TILTINPUT_H
#define GAME_CONTROLHANDLERS_TILTINPUT_H

//! The device's tilt as three axes (about 1.0 per g) and their values at the previous frame.
class TiltInput
{
public:
	virtual ~TiltInput() = default;
	//! Copies the axes to the previous axes.
	virtual void update(double frameArgument);
	//! Stores the axes and sends them as a tilt event.
	virtual void setAxes(float ax, float ay, float az);

	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
	float previousX = 0.0f;
	float previousY = 0.0f;
	float previousZ = 0.0f;

protected:
	void sendAxes();
};

#endif
