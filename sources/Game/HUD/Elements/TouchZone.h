#ifndef GAME_HUD_ELEMENTS_TOUCHZONE_H
#define GAME_HUD_ELEMENTS_TOUCHZONE_H

#include <cstdint>

#include "Game/HUD/Elements/HudElement.h"
#include "lumora/core/aabbox3d.h"

class CHudManager;
class LevelObject;

//! The invisible rest of the screen: the touch no widget claimed. It keeps the touch's start time
//! and its accumulated movement and, when the touch ends, tells a drag (500 ms or more, or more
//! than 9 pixels either way) from a tap and a tap from a double tap (a second tap within 500 ms).
//! Its per-frame movement turns the camera of modes 0 and 1; a tap locks the player onto the
//! object under it (or lets go), a double tap puts the camera back behind the player or vehicle.
class TouchZone : public HudElement
{
public:
	enum E_GESTURE
	{
		EG_NONE,
		EG_DRAG,
		EG_TAP,
		EG_DOUBLE_TAP
	};

	struct SBox
	{
		int left = 0;
		int top = 0;
		int right = 0;
		int bottom = 0;
	};

	//! Installs itself as the HUD's fall-through listener and computes its boxes.
	explicit TouchZone(CHudManager& hud);

	void press(int touch) override;
	void release() override;
	bool isPressed() const override { return pressed != 0; }

	void setEnabled(bool on) { enabled = on ? 1 : 0; }
	bool isEnabled() const { return enabled != 0; }
	bool isDragging() const { return dragging != 0; }
	//! Forgets the touch in progress (a camera change).
	void resetTouchState();

	//! The boxes from the render target's size, and from a given size.
	void computeBoxes();
	void computeBoxes(int width, int height);
	const SBox& getInnerBox() const { return innerBox; }
	const SBox& getOuterBox() const { return outerBox; }
	//! The 20-pixel square around the object's screen point, projected with the active camera,
	//! overlaps the box; false without a scene or camera.
	bool isInInnerBox(const LevelObject* object) const;
	bool isInOuterBox(const LevelObject* object) const;
	//! The 20-pixel square around a screen point overlaps the box (strictly).
	static bool overlaps(const SBox& box, float px, float py);

	//! The object a tap at that render-target point designates: the first hit of a pass over the
	//! characters of the active list, else of a pass over all its objects; null for a dead hit,
	//! or without a scene, camera or object manager. The list order, not the distance, decides.
	LevelObject* pick(int x, int y) const;
	//! The box an object is picked by: pushed out from its centre at both corners by the squared
	//! distance from the ray's start over 40000, doubled when asked.
	static lumora::core::aabbox3df enlargedBox(const lumora::core::aabbox3df& box, float distanceSquared, bool doubled);

	E_GESTURE getLastGesture() const { return lastGesture; }
	int getAccumulatedX() const { return movedX; }
	int getAccumulatedY() const { return movedY; }
	std::uint32_t getTouchStartTime() const { return startTime; }

	//! The real-time clock in ms (the device's by default).
	void setClock(std::uint32_t (*clock)()) { clockFn = clock; }

private:
	std::uint32_t now() const;
	void doubleTap();
	void singleTap();

	unsigned char enabled = 0;
	unsigned char pressed = 0;
	unsigned char dragging = 0;
	std::uint32_t startTime = 0;
	std::uint32_t lastTapTime = 0;
	int lastX = 0;
	int lastY = 0;
	int movedX = 0;
	int movedY = 0;
	SBox innerBox;
	SBox outerBox;
	E_GESTURE lastGesture = EG_NONE;
	std::uint32_t (*clockFn)() = nullptr;
};

#endif
