/*
 * Opens segments of the level's streamed batch mesh for reading and writing vertex positions. The
 * outermost lock picks the mesh and stores it in Locked; residency, vertex counts and mapping work
 * on that pointer and report nothing without it. One position buffer can be mapped at a time, so
 * each successful mapPositions needs its unmapPositions before the next, and before the last
 * unlock.
 */
#include "Game/World/CKnockOffBatchMesh.h"

#include <cstdint>

#include "Core/Application.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/ContactPairList.h"
#include "lumora/IDevice.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"

namespace knock_off_batch_mesh
{
lumora::scene::CStreamedBatchMesh* levelMesh()
{
	return dynamic_cast<lumora::scene::CStreamedBatchMesh*>(GS3DStuff::GetLevelBatchMesh());
}

// The segment number itself is the key, dressed as a pointer: segment 5 becomes address 5, which
// is not dereferenced here.
void* keyOf(std::int32_t segment) { return reinterpret_cast<void*>(std::uintptr_t(std::uint32_t(segment))); }

//! The position stream of the segment's batch when it holds three floats per vertex.
lumora::video::SVertexStream* positionsOf(lumora::scene::CStreamedBatchMesh& mesh, std::int32_t segment,
	boost::intrusive_ptr<lumora::scene::CMeshBuffer>& buffer, std::uint32_t& stride)
{
	if (segment < 0 || std::size_t(segment) >= mesh.getSegmentTable().size())
		return nullptr;
	const std::uint32_t batch = mesh.getSegmentTable()[std::size_t(segment)].BatchIndex;
	if (batch >= mesh.getMeshBufferCount() || batch >= mesh.getBatchStreams().size())
		return nullptr;
	// Handed back by reference so that the caller keeps the mesh buffer alive while it uses the
	// raw stream pointer.
	buffer = mesh.getMeshBuffer(batch);
	lumora::video::SVertexStream* position =
		buffer && buffer->getVertexStreams() ? buffer->getVertexStreams()->getStream(lumora::video::EVA_POSITION) : nullptr;
	stride = mesh.getBatchStreams()[batch].Stride;
	// Three floats take 12 bytes and must fit inside one vertex: with stride 32, offset 20 passes
	// and 24 is refused.
	if (position == nullptr || !position->Buffer || position->ValueType != lumora::video::EVAVT_FLOAT ||
		position->ComponentCount < 3 || stride == 0 || position->Offset + 12 > stride)
		return nullptr;
	return position;
}
} // namespace knock_off_batch_mesh

void CKnockOffBatchMesh::lock()
{
	// Nested calls only raise the depth; the mutex is taken on the step from 0 to 1.
	if (LockDepth++ > 0)
		return;
	Locked = knock_off_batch_mesh::levelMesh();
	if (Locked != nullptr)
		Locked->getRenderMutex().Lock();
}

void CKnockOffBatchMesh::unlock()
{
	// The zero test comes first, so an unlock without a lock cannot drive the depth negative.
	if (LockDepth == 0 || --LockDepth > 0)
		return;
	if (Locked != nullptr)
		Locked->getRenderMutex().Unlock();
	Locked = nullptr;
}

bool CKnockOffBatchMesh::isResident(std::int32_t segment)
{
	return Locked != nullptr && segment >= 0 && Locked->isResident(std::uint32_t(segment));
}

std::uint32_t CKnockOffBatchMesh::vertexCount(std::int32_t segment)
{
	if (!isResident(segment))
		return 0;
	const std::uint32_t start = Locked->getVertexStart(knock_off_batch_mesh::keyOf(segment));
	const std::uint32_t end = Locked->getVertexEnd(knock_off_batch_mesh::keyOf(segment));
	// An empty or reversed range gives 0 instead of wrapping the unsigned difference.
	return end > start ? end - start : 0;
}

std::uint8_t* CKnockOffBatchMesh::mapPositions(std::int32_t segment, std::uint32_t& stride)
{
	if (!isResident(segment) || Mapped)
		return nullptr;
	boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer;
	lumora::video::SVertexStream* position = knock_off_batch_mesh::positionsOf(*Locked, segment, buffer, stride);
	if (position == nullptr)
		return nullptr;
	const std::uint32_t start = Locked->getVertexStart(knock_off_batch_mesh::keyOf(segment));
	const std::uint32_t end = Locked->getVertexEnd(knock_off_batch_mesh::keyOf(segment));
	// Multiplied in 64 bits so that a large end cannot wrap and pass the size check.
	if (end <= start || std::uint64_t(end) * stride > position->Buffer->getSize())
		return nullptr;
	auto* data = static_cast<std::uint8_t*>(position->Buffer->map(lumora::video::EBMA_READ_WRITE));
	if (data == nullptr)
		return nullptr;
	Mapped = position->Buffer;
	// Points at the segment's first position: start 10, stride 32 and offset 12 give byte 332 of
	// the buffer.
	return data + std::size_t(start) * stride + position->Offset;
}

void CKnockOffBatchMesh::unmapPositions(std::int32_t)
{
	if (!Mapped)
		return;
	Mapped->unmap();
	Mapped = nullptr;
}

lumora::core::aabbox3df* CKnockOffBatchMesh::box(std::int32_t segment)
{
	// Also answers outside a lock, from the level's current mesh.
	lumora::scene::CStreamedBatchMesh* mesh = Locked != nullptr ? Locked : knock_off_batch_mesh::levelMesh();
	lumora::scene::CBatchMesh::SSegment* record = mesh != nullptr && segment >= 0 ? mesh->getSegmentById(std::uint32_t(segment)) : nullptr;
	return record != nullptr ? record->Box : nullptr;
}

void CKnockOffBatchMesh::markRestored(std::int32_t segment)
{
	GS3DStuff::ClearBatchSegmentBit(ContactPairList::segmentRecord(segment));
}

void CKnockOffBatchMesh::notifyVisibilityChanged()
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	if (auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr)
		scenes->notifyVisibilityChanged();
}
