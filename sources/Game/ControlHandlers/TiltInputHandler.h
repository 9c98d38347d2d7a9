#ifndef GAME_CONTROLHANDLERS_TILTINPUTHANDLER_H
#define GAME_CONTROLHANDLERS_TILTINPUTHANDLER_H

#include "Core/IUpdatable.h"

namespace brix
{
class InputManager;
}

//! Stands in for the tilt input handler until the controls are built: it sends no tilt event.
class TiltInputHandler : public IUpdatable
{
public:
	explicit TiltInputHandler(brix::InputManager& input) {}
	void Update(double dtMs) override;
};

#endif
