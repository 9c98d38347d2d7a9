#ifndef LUMORA_SCENE_CMESHBUFFER_H
#define LUMORA_SCENE_CMESHBUFFER_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace scene
{

//! Stands in for the scene graph's mesh buffer until it is built: the video layer only passes it
//! through draw calls, so nothing of it is needed but its counted base.
class CMeshBuffer : public IObject
{
public:
	CMeshBuffer() { ReferenceCounter = 0; }
};

} // namespace scene
} // namespace lumora

#endif
