/*
 * Builds the inputs the particle tests share: CPU buffers, a quad and a triangle mesh as
 * templates, repeated index buffers, a material and systems ready to step. makeBuffer underlies
 * the mesh and index helpers, and makeSystem combines their results through prepare, which ends
 * with the reset. Vertex data is read and written as raw bytes using the stride and offset of the
 * stream, so the helpers depend on the interleaved layout.
 */
#include "lumora_particles/ParticleFixtures.h"

#include <cstring>

#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"

using namespace lumora;

// Copies the bytes into new memory, or fills it with zeros when bytes is null, so the caller's
// array may go away afterwards.
boost::intrusive_ptr<video::IBuffer> makeBuffer(video::E_BUFFER_TYPE type, const void* bytes, std::uint32_t size)
{
	// A size of 0 still allocates one byte, while the buffer itself is told its size is 0.
	auto* data = new std::uint8_t[size ? size : 1];
	if (bytes)
		std::memcpy(data, bytes, size);
	else
		std::memset(data, 0, size);
	return new video::CNullDriver::CBuffer(type, video::EBU_CLIENT, size, data, true);
}

ps::SRenderData makeQuad()
{
	constexpr std::uint32_t mask = 0x60003;
	ps::SRenderData quad;
	quad.Streams = video::CVertexStreams::allocate(mask);
	// 36 bytes per vertex: 12 for the position, 8 for the texture coordinates, 12 for the normal
	// and 4 for the colour. What is not written below stays zero.
	auto vertices = makeBuffer(video::EBT_VERTEX, nullptr, 4 * 36);
	const std::uint32_t stride = quad.Streams->setupStreams(vertices, mask);
	quad.Streams->setVertexCount(4);
	const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
	const std::uint32_t uvOffset = quad.Streams->getStream(video::EVA_TEXCOORD0)->Offset;
	auto* bytes = static_cast<std::uint8_t*>(vertices->getData());
	// Vertex v has its coordinates at v * stride + uvOffset; with a stride of 36 and an offset of
	// 12, vertex 2 writes at byte 84.
	for (int v = 0; v < 4; ++v)
		std::memcpy(bytes + v * stride + uvOffset, uv[v], sizeof uv[v]);
	const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
	quad.Primitives = video::CPrimitiveStream(makeBuffer(video::EBT_INDEX, indices, sizeof indices), 0, 6, 0, 4,
	                                          video::EIT_16BIT, video::EPT_TRIANGLES);
	return quad;
}

ps::SRenderData makeMesh(const std::vector<vector3df>& positions)
{
	ps::SRenderData mesh;
	mesh.Streams = video::CVertexStreams::allocate(1);
	const auto count = static_cast<std::uint32_t>(positions.size());
	auto vertices = makeBuffer(video::EBT_VERTEX, positions.data(), count * 12);
	mesh.Streams->setupStreams(vertices, 1);
	mesh.Streams->setVertexCount(count);
	// Vertices are not shared between triangles: the indices simply count up. They are 16 bits
	// wide, so a mesh may have at most 65536 positions.
	std::vector<std::uint16_t> indices(count);
	for (std::uint32_t i = 0; i < count; ++i)
		indices[i] = static_cast<std::uint16_t>(i);
	mesh.Primitives = video::CPrimitiveStream(makeBuffer(video::EBT_INDEX, indices.data(), count * 2), 0, count, 0,
	                                          count, video::EIT_16BIT, video::EPT_TRIANGLES);
	return mesh;
}

boost::intrusive_ptr<video::IBuffer> makeIndexBuffer(const ps::SRenderData& mesh, std::uint32_t count)
{
	const std::uint32_t perParticle = mesh.Primitives.IndexCount;
	const std::uint32_t vertices = mesh.Streams->getVertexCount();
	const auto* source = static_cast<const std::uint16_t*>(mesh.Primitives.IndexBuffer->getData());
	std::vector<std::uint16_t> indices;
	// Copy k refers to its own block of vertices: for the quad, copy 2 becomes 8 9 10 8 10 11.
	// With four vertices per copy, the 16-bit indices reach as far as 16384 copies.
	for (std::uint32_t k = 0; k < count; ++k)
		for (std::uint32_t i = 0; i < perParticle; ++i)
			indices.push_back(static_cast<std::uint16_t>(source[i] + k * vertices));
	return makeBuffer(video::EBT_INDEX, indices.data(), static_cast<std::uint32_t>(indices.size() * 2));
}

boost::intrusive_ptr<video::CMaterial> makeMaterial()
{
	// Static, so one driver serves each call and it outlives the function along with its renderer
	// manager.
	static RecordingDriver driver;
	return video::CMaterial::allocate(
		driver.getMaterialRendererManager()->createPinkWireFrameMaterialRenderer("particles"));
}

SystemPtr ParticleSystemFixture::makeSystem(bool billboard, std::int32_t maximum, const ps::SRenderData* mesh)
{
	SystemPtr system(billboard ? ps::PSManager::createBillboardParticleSystem()
	                           : ps::PSManager::createMeshParticleSystem());
	prepare(*system, maximum, mesh ? *mesh : Quad);
	return system;
}

void ParticleSystemFixture::prepare(ps::IParticleSystem& system, std::int32_t maximum, const ps::SRenderData& mesh)
{
	system.setParameter("MaxParticles", maximum);
	// The mesh and the node transformation are handed over by address, so keep both alive for as
	// long as the system is used.
	system.setParameter("RenderMesh", &mesh);
	system.setParameter("RenderMaterial", makeMaterial());
	// A maximum of zero or below still gets indices for one particle, which avoids an empty buffer
	// and a negative count.
	system.setParameter("OutIndexBuffer", makeIndexBuffer(mesh, maximum > 0 ? maximum : 1));
	system.setTransform(&NodeTransform);
	system.reset();
}

vector3df ParticleSystemFixture::vertexVector(const ps::SRenderData& data, std::uint32_t v, std::uint32_t offset)
{
	const video::SVertexStream& first = *data.Streams->begin();
	// Starts at the first stream's own offset, so the offset argument counts from the beginning of
	// a vertex.
	const auto* bytes = static_cast<const std::uint8_t*>(first.Buffer->getData()) + first.Offset;
	float xyz[3];
	std::memcpy(xyz, bytes + v * first.Stride + offset, sizeof xyz);
	return vector3df(xyz[0], xyz[1], xyz[2]);
}

ps::SParticle particleAt(const vector3df& position, float size)
{
	ps::SParticle p;
	p.position = position;
	p.size = size;
	p.targetSize = size;
	p.life = 1000;
	return p;
}

const collada::SAnimation* fakeTrack(int which)
{
	// Only the addresses matter: they are distinct and stay the same for the whole run. Valid
	// values of which are 0 to 3, and the result must not be read as an animation.
	static const int tracks[4] = {};
	return reinterpret_cast<const collada::SAnimation*>(&tracks[which]);
}
