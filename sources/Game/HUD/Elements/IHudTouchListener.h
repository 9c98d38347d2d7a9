#ifndef GAME_HUD_ELEMENTS_IHUDTOUCHLISTENER_H
#define GAME_HUD_ELEMENTS_IHUDTOUCHLISTENER_H

//! What the HUD hands a touch to: pressed with the touch's slot index every frame while the touch
//! lasts, released once when it is gone.
class IHudTouchListener
{
public:
	virtual ~IHudTouchListener() = default;
	virtual void press(int touch) = 0;
	virtual void release() = 0;
	virtual bool isPressed() const = 0;
};

#endif
