#ifndef STANDINS_LEVELSTANDIN_H
#define STANDINS_LEVELSTANDIN_H

// Stands in for the level code's services the frame step calls until they are built.
class GS3DStuff
{
public:
	//! Draws the queued 3D debug lines; there are none yet.
	static void DrawDebugLines() { ++debugLineDraws; }
	static int debugLineDraws;
};

//! Reloads the performance profiles from the given file; nothing to reload yet.
void ReloadPerformanceProfiles(const char* fileName);

#endif
