#ifndef STANDINS_LEVELSTANDIN_H
#define STANDINS_LEVELSTANDIN_H

#include "Game/States/GSTestFill.h"

// Stands in for the level code and the in-game state until they are built: entering the world
// shows the one-colour test picture, and the loading steps only count.
class GS3DStuff : public GSTestFill
{
public:
	GS3DStuff() { ++made; }
	void Enter(StateMachine& machine) override { ++entered; }

	//! Draws the queued 3D debug lines; there are none yet.
	static void DrawDebugLines() { ++debugLineDraws; }
	//! Screen orientation 3 or 1: kept in gScreenOrientation, passed to the video driver.
	static void SetOrientation(int orientation);
	//! One loading step: answers the next step (16 after the last) and adds the step's weight to
	//! the percentage. The real loader's weights add up to more than 100, and so do these.
	static int LoadStep(int step, int* progress);

	static int debugLineDraws;
	static int made;
	static int entered;
	static int loadSteps;
	static int stepWeight;
	static int lastOrientation;
	static void ResetCounters();
};

#endif
