// The body's colour: one of the texture-coordinate sets of the body mesh copied into the set the
// renderer draws, each set a colour square of the shared body texture; and the body's skinning.
#include "Game/Vehicles/Vehicle.h"

#include <cstdlib>

#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/os/Printer.h"
#include "Game/World/MeshVertexRange.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclepaint
{
//! The body mesh's names, the first found wins.
constexpr const char* kBodyMeshNodes[3] = {"car_body-mesh-morpher-skin", "car_body-mesh-morpher", "car_body-mesh"};
//! A texture coordinate is two values.
constexpr std::uint32_t kValuesPerCoordinate = 2;

//! The stream of texture-coordinate set n (1 the drawn one); none when the set has no buffer.
lumora::video::SVertexStream* texCoordSet(lumora::video::CVertexStreams& streams, int n)
{
	const auto attribute = static_cast<lumora::video::E_VERTEX_ATTRIBUTE>(lumora::video::EVA_TEXCOORD0 + n - 1);
	lumora::video::SVertexStream* stream = streams.getStream(attribute);
	return stream != streams.end() && stream->Buffer ? stream : nullptr;
}

//! Sets 1, 2, ... that carry a buffer, counted until the first without.
int texCoordSetCount(lumora::video::CVertexStreams& streams)
{
	int count = 0;
	while (count < 16 && texCoordSet(streams, count + 1) != nullptr)
		++count;
	return count;
}

bool fits(const lumora::video::SVertexStream& stream, std::uint32_t vertices, std::uint32_t bytes)
{
	if (vertices == 0)
		return true;
	const std::uint64_t last = stream.Offset + static_cast<std::uint64_t>(vertices - 1) * stream.getStep() + bytes;
	return last <= stream.Buffer->getSize();
}

//! Copies the first two values of every vertex of the source set into the target set; false with
//! a log line, nothing copied, when the sets differ in layout or leave their buffers.
bool copySet(const lumora::video::SVertexStream& source, lumora::video::SVertexStream& target, std::uint32_t vertices)
{
	const std::uint32_t valueBytes = lumora::video::getVertexValueTypeSize(target.ValueType);
	const std::uint32_t bytes = kValuesPerCoordinate * valueBytes;
	if (source.ValueType != target.ValueType || source.ComponentCount < kValuesPerCoordinate ||
		target.ComponentCount < kValuesPerCoordinate || valueBytes == 0 || !fits(source, vertices, bytes) ||
		!fits(target, vertices, bytes))
	{
		lumora::os::Printer::log("vehicle paint: a body colour set does not match the drawn set; colour kept",
								 lumora::ELL_WARNING);
		return false;
	}
	auto* to = static_cast<std::uint8_t*>(target.Buffer->map(lumora::video::EBMA_CPU_WRITE));
	if (to == nullptr)
		return false;
	const bool shared = source.Buffer == target.Buffer;
	const auto* from = shared ? to : static_cast<const std::uint8_t*>(source.Buffer->map(lumora::video::EBRMA_CPU));
	if (from != nullptr)
		for (std::uint32_t v = 0; v < vertices; ++v)
			std::memmove(to + target.Offset + static_cast<std::uint64_t>(v) * target.getStep(),
						 from + source.Offset + static_cast<std::uint64_t>(v) * source.getStep(), bytes);
	if (!shared && from != nullptr)
		source.Buffer->unmap();
	target.Buffer->unmap();
	return from != nullptr;
}
} // namespace vehiclepaint

void Vehicle::randomizeBodyPaint(bool random)
{
	using namespace vehiclepaint;
	lumora::scene::ISceneNode* body = nullptr;
	for (const char* name : kBodyMeshNodes)
		if ((body = findNamedNode(sceneNode, name)) != nullptr)
			break;
	lumora::scene::IMeshSceneNode* meshNode = Vehicle::meshNodeOf(body);
	if (meshNode == nullptr || !meshNode->getMesh())
		return;
	const lumora::scene::IMesh& mesh = *meshNode->getMesh();
	for (std::uint32_t i = mesh.getMeshBufferCount(); i-- > 0;)
	{
		const boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer = mesh.getMeshBuffer(i);
		lumora::video::CVertexStreams* streams = buffer ? buffer->getVertexStreams().get() : nullptr;
		if (streams == nullptr)
			continue;
		const int sets = texCoordSetCount(*streams);
		if (sets < 2)
			continue;
		const int chosen = random ? 2 + std::rand() % (sets - 1) : 2;
		const std::uint32_t vertices = drawnVertexEnd(*buffer);
		copySet(*texCoordSet(*streams, chosen), *texCoordSet(*streams, 1), vertices);
	}
}

void Vehicle::setSkinningEnabled()
{
	if (auto* skinned = dynamic_cast<lumora::collada::CSkinnedMeshSceneNode*>(skinnedBodyNode))
		skinned->setIsSkinningEnabled(true);
}
