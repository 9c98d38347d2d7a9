#ifndef LUMORA_SCENE_CSTREAMEDBATCHSCENENODE_H
#define LUMORA_SCENE_CSTREAMEDBATCHSCENENODE_H

#include <cstdint>

#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CStreamedBatchMesh.h"

namespace lumora
{
namespace scene
{

//! The batch node of a streamed batch mesh: only resident segments count as visible, their
//! indices are rebased to where their vertices sit in the batch's vertex block, and drawing holds
//! the mesh's render lock so the loader never moves data under a draw.
class CStreamedBatchSceneNode : public CBatchSceneNode
{
public:
	CStreamedBatchSceneNode(std::int32_t id, const boost::intrusive_ptr<CStreamedBatchMesh>& mesh);

	//! Under the render lock: the whole index cache is rebuilt when the loader re-pointed buffers.
	void render(void* renderData) override;
	//! The base node's, then room for the most indices each batch can hold once streamed in.
	void postCompile() override;
	void beginRegistration() override {}
	//! Resident and enabled.
	bool isSegmentVisible(const CBatchMesh::SSegment& segment) const override;
	//! The listed resident segments' indices from the index block, each as index - the segment's
	//! container VertexStart + its first vertex in the vertex block.
	std::uint32_t updateIndices(std::uint32_t batch, std::uint16_t* destination, std::uint32_t room,
								const video::IBuffer& source) override;

	CStreamedBatchMesh* getStreamedMesh() const { return StreamedMesh; }

private:
	CStreamedBatchMesh* StreamedMesh; // held by the base node
};

} // namespace scene
} // namespace lumora

#endif
