#ifndef GAME_STATES_GS3DSTUFF_H
#define GAME_STATES_GS3DSTUFF_H

#include "Game/States/GSTestFill.h"

//! Stands in for the in-game state and the level code until they are built: entering the world
//! shows the one-colour test picture, and the loading steps load nothing.
class GS3DStuff : public GSTestFill
{
public:
	void Enter(StateMachine& machine) override;

	//! Draws the queued 3D debug lines; there are none yet.
	static void DrawDebugLines();
	//! Screen orientation 3 or 1: kept in gScreenOrientation and passed to the video driver.
	static void SetOrientation(int orientation);
	//! One loading step: answers the next step (16 after the last) and adds the step's
	//! weight to the percentage. The real loader's weights add up to more than 100, and so do these.
	static int LoadStep(int step, int* progress);
};

//! The water clock in seconds; the in-game update advances it by 1/60 a frame.
extern float gWaveTime;

#endif
