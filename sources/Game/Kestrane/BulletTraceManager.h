#ifndef GAME_KESTRANE_BULLETTRACEMANAGER_H
#define GAME_KESTRANE_BULLETTRACEMANAGER_H

#include "lumora/scene/CEmptySceneNode.h"

//! Stands in for the bullet traces until weapons are built: a scene node that draws none.
class BulletTraceManager : public lumora::scene::CEmptySceneNode
{
public:
	BulletTraceManager();
	~BulletTraceManager() override;
};

#endif
