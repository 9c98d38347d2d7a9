#ifndef GAME_WORLD_CKNOCKOFFBATCHMESH_H
#define GAME_WORLD_CKNOCKOFFBATCHMESH_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/World/IKnockOffMesh.h"

namespace lumora
{
namespace scene
{
class CStreamedBatchMesh;
} // namespace scene
namespace video
{
class IBuffer;
} // namespace video
} // namespace lumora

//! The level's streamed batch mesh as the knocked-loose props see it. Its lock is the mesh's
//! render lock, which the loader holds while it moves blocks or re-points buffers.
class CKnockOffBatchMesh : public IKnockOffMesh
{
public:
	void lock() override;
	void unlock() override;
	bool isResident(std::int32_t segment) override;
	std::uint32_t vertexCount(std::int32_t segment) override;
	std::uint8_t* mapPositions(std::int32_t segment, std::uint32_t& stride) override;
	void unmapPositions(std::int32_t segment) override;
	lumora::core::aabbox3df* box(std::int32_t segment) override;
	void markRestored(std::int32_t segment) override;
	void notifyVisibilityChanged() override;

private:
	//! The mesh locked by the last lock (the level may change between frames, not within one).
	lumora::scene::CStreamedBatchMesh* Locked = nullptr;
	boost::intrusive_ptr<lumora::video::IBuffer> Mapped; //!< held until unmapped, whatever the loader does
	int LockDepth = 0;
};

#endif
