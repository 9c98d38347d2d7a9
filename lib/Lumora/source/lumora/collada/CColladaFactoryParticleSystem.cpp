/*
 * Turns an emitter record into a scene node and decides what its particles are drawn as. The
 * emitter's kind and, for shape emitters, the shape number select either a mesh (referenced
 * geometry, cube, crossed quads or sphere) or a billboard. The node is created before that choice,
 * so an emitter without a usable shape still yields a node, with a warning in the log. The
 * particle system is initialised next, and only then does the node receive its billboard alignment
 * or its mesh.
 */
#include <cstring>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IMesh.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IVideoDriver.h"
#include "particlesystem/include/IParticleSystem.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr std::int32_t kShapeKind = 0;
constexpr std::int32_t kGeometryKind = 2;

// Offset and step are in bytes while count is in floats. A stream that is absent or has no buffer
// is skipped, so callers can write attributes without checking the layout first.
void writeAttribute(video::CVertexStreams& streams, std::uint8_t* data, video::E_VERTEX_ATTRIBUTE attribute,
					std::uint32_t vertex, const float* values, std::uint32_t count)
{
	const video::SVertexStream* stream = streams.getStream(attribute);
	if (stream != nullptr && stream->Buffer)
		std::memcpy(data + stream->Offset + vertex * stream->getStep(), values, count * sizeof(float));
}

//! Three perpendicular unit squares through the origin, each twice with opposite normals.
boost::intrusive_ptr<scene::CMeshBuffer> crossedQuads(video::IVideoDriver* driver)
{
	constexpr std::uint32_t mask = 0x60003;
	boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(mask);
	// 24 vertices are 3 axes times 2 sides times 4 corners, with 48 bytes reserved for each. The
	// trailing parentheses zero the memory, so bytes that no attribute write reaches stay 0.
	boost::intrusive_ptr<video::IBuffer> vertices = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 24 * 48, new unsigned char[24 * 48](), true);
	boost::intrusive_ptr<video::IBuffer> indices = driver->createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 36 * 2, new unsigned char[36 * 2](), true);
	if (!streams || !vertices || !indices)
		return nullptr;
	streams->setupStreams(vertices, mask);
	streams->setVertexCount(24);
	video::CPrimitiveStream::SMapBuffer<std::uint8_t> vertexMap(vertices, video::EBMA_CPU_WRITE);
	video::CPrimitiveStream::SMapBuffer<std::uint16_t> indexMap(indices, video::EBMA_CPU_WRITE);
	if (vertexMap.get() == nullptr || indexMap.get() == nullptr)
		return nullptr;
	const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
	const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	std::uint32_t vertex = 0;
	std::uint16_t* index = indexMap.get();
	for (std::uint32_t axis = 0; axis < 3; ++axis) // normal along z, y, x
		for (const float side : {1.0f, -1.0f})
		{
			const std::uint32_t first = vertex;
			for (std::uint32_t c = 0; c < 4; ++c, ++vertex)
			{
				float position[3] = {0, 0, 0};
				float normal[3] = {0, 0, 0};
				// The corner's two coordinates go to the axes that follow n cyclically. Axis 0
				// gives n = 2 and fills x and y; axis 1 gives n = 1 and fills z and x; axis 2
				// gives n = 0 and fills y and z.
				const std::uint32_t n = 2 - axis;
				position[(n + 1) % 3] = corners[c][0];
				position[(n + 2) % 3] = corners[c][1];
				normal[n] = side;
				writeAttribute(*streams, vertexMap.get(), video::EVA_POSITION, vertex, position, 3);
				writeAttribute(*streams, vertexMap.get(), video::EVA_NORMAL, vertex, normal, 3);
				writeAttribute(*streams, vertexMap.get(), video::EVA_TEXCOORD0, vertex, uvs[c], 2);
			}
			// Seen from the positive n side the first order runs counter-clockwise. The second
			// reverses it, so the winding agrees with the negated normal on the other side.
			const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
			const std::uint16_t back[6] = {0, 2, 1, 0, 3, 2};
			for (const std::uint16_t i : side > 0 ? quad : back)
				*index++ = static_cast<std::uint16_t>(first + i);
		}
	const video::CPrimitiveStream primitives(indices, 0, 36, 0, 24, video::EIT_16BIT, video::EPT_TRIANGLES);
	return new scene::CMeshBuffer(streams, primitives);
}

// A null mesh and a mesh without buffers both give null, which createParticleSystem treats as a
// missing shape.
boost::intrusive_ptr<scene::CMeshBuffer> firstBuffer(const boost::intrusive_ptr<scene::IMesh>& mesh)
{
	return mesh && mesh->getMeshBufferCount() != 0 ? mesh->getMeshBuffer(0) : nullptr;
}

//! Mesh buffer 0 of the geometry the emitter's mesh record names ("#id" in its instance record).
boost::intrusive_ptr<scene::CMeshBuffer> containerGeometry(const CColladaDatabase& database,
														   video::IVideoDriver* driver, const SEmitter& emitter)
{
	const SMeshEmitter* mesh = res::File::record(res::Ptr32<SMeshEmitter>{emitter.Data.Value});
	// The string record lies 4 past the target value, so a zero target would become a nonzero
	// pointer here. That is why the next line tests Target.Value itself before reading the string.
	const res::String* url = mesh != nullptr ? res::File::record(res::Ptr32<res::String>{mesh->Target.Value + 4}) : nullptr;
	const char* id = mesh != nullptr && mesh->Target.Value != 0 && url != nullptr ? res::File::string(*url) : nullptr;
	if (id == nullptr || id[0] != '#')
		return nullptr;
	CColladaDatabase handle(database);
	return firstBuffer(handle.constructGeometry(driver, id + 1));
}

void orientBillboards(ps::IParticleSystem& system, const SEmitterShape& shape)
{
	// Zero flags leave the system's alignment settings as they were, whatever the orientation
	// says.
	if (shape.Flags == 0)
		return;
	const core::vector3d<float> a(shape.First[0], shape.First[1], shape.First[2]);
	const core::vector3d<float> b(shape.Second[0], shape.Second[1], shape.Second[2]);
	if (shape.Orientation == 3)
	{
		system.alignToVelocity = true;
		system.fixedRight = false;
		system.fixedUp = true;
	}
	else if (shape.Orientation == 2)
	{
		system.fixedUp = true;
		system.FixedUpVector = b;
	}
	else if (shape.Orientation == 1)
	{
		// Here the two flag bits act independently: flags 2 fix only the right vector, 4 only the
		// up vector, and 6 both. Orientation 2 above fixes the up vector without looking at these
		// bits.
		if ((shape.Flags & 2) != 0)
		{
			system.fixedRight = true;
			system.FixedRightVector = a;
		}
		if ((shape.Flags & 4) != 0)
		{
			system.fixedUp = true;
			system.FixedUpVector = b;
		}
	}
}
} // namespace

scene::ISceneNode* CColladaFactory::createParticleSystem(const CColladaDatabase& database, video::IVideoDriver* driver,
														 SEmitter* emitter, const res::vector<const res::String>* boundNames,
														 CRootSceneNode* root)
{
	if (emitter == nullptr)
		return nullptr;
	auto* node = new CParticleSystemSceneNode(database, emitter, boundNames, root);
	// The data pointer is read as a shape only for the shape kind, because geometry emitters keep
	// a different record behind it. The geometry kind therefore has to be tested before the null
	// shape below.
	const SEmitterShape* shape =
		emitter->Kind == kShapeKind ? res::File::record(res::Ptr32<const SEmitterShape>{emitter->Data.Value}) : nullptr;
	boost::intrusive_ptr<scene::CMeshBuffer> mesh;
	bool billboard = false;
	bool known = true;
	if (emitter->Kind == kGeometryKind)
		mesh = containerGeometry(database, driver, *emitter);
	else if (shape == nullptr)
		known = false;
	else if (shape->Shape == 1)
		mesh = firstBuffer(scene::createCubeMesh(0x60003, driver, 1.0f));
	else if (shape->Shape == 2)
		mesh = driver != nullptr ? crossedQuads(driver) : nullptr;
	else if (shape->Shape == 3 || shape->Shape == 4)
		billboard = true;
	else if (shape->Shape == 7)
		mesh = firstBuffer(scene::createSphereMesh(0x60003, driver, 1.0f, 15, 15));
	else
		known = false;
	// Covers an unknown kind or shape number as well as a mesh that could not be built. The node
	// is still returned, without initParticleSystem having run on it.
	if (!known || (!billboard && !mesh))
	{
		os::Printer::logf(ELL_WARNING, "Emitter \"%s\": no particle shape for geometry kind %d; it makes no particles",
						  node->getUID(), emitter->Kind);
		return node;
	}
	if (!node->initParticleSystem(driver, billboard))
		return node;
	// The billboard flag is set only in branches where shape is not null, so dereferencing shape
	// is valid here.
	if (billboard)
		orientBillboards(*node->getParticleSystem(), *shape);
	else
		node->setParticleMesh(mesh);
	return node;
}

} // namespace collada
} // namespace lumora
