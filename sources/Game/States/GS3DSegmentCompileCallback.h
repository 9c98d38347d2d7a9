#ifndef GAME_STATES_GS3DSEGMENTCOMPILECALLBACK_H
#define GAME_STATES_GS3DSEGMENTCOMPILECALLBACK_H

#include "lumora/scene/ISegmentCompileCallback.h"

namespace lumora::scene
{
class CSceneManager;
}

//! The segment callback of the city's compile: gives each new segment its game record by the
//! name of the node it came from (GS3DStuff::OnSegmentCompiled).
class GS3DSegmentCompileCallback : public lumora::scene::ISegmentCompileCallback
{
public:
	void onSegment(lumora::scene::CBatchMesh& mesh, std::uint32_t segment,
				   const lumora::scene::SSegmentRecord& record) override;

	lumora::scene::CSceneManager* SceneManager = nullptr;
};

#endif
