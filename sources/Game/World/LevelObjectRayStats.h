#ifndef GAME_WORLD_LEVELOBJECTRAYSTATS_H
#define GAME_WORLD_LEVELOBJECTRAYSTATS_H

//! Counters of the ray test's world queries, for tools and tests (main thread only).
struct SRayStats
{
	int queries = 0;              //!< world queries made so far (one per piece)
	float lastPieceLength = 0.0f; //!< world units of the last piece queried
};

//! The process's counters; reset them by assigning a fresh record.
SRayStats& rayStats();

#endif
