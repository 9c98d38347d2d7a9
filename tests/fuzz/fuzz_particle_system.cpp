// The 41 particle parameters, the billboard flags and the node and view placements from the bytes
// (special floats among them: not-a-number, infinities, zero, negative values), then steps at
// times from the bytes, each drawn into a buffer of the size the system asks for. No baked
// position, normal or texture coordinate may be not a number, and nothing may be written past
// the buffer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "particlesystem/include/IColorTrackEvaluator.h"
#include "particlesystem/include/PSManager.h"

using namespace lumora;
using namespace lumora::ps;

namespace
{

// A band of 64 bytes, each holding 0xA5, follows the render buffer in run(). The system is told
// only the size without the band, so a band byte that has changed by the end proves a write past
// the buffer.
constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kGuardByte = 0xA5;

// Reads the input front to back without owning it. The order of the reads is the input's format: a
// read added or moved shifts the meaning of every later byte. Past the end byte() gives 0, so
// short inputs still run; number() then returns not-a-number, as 0 picks its first case.
struct SBytes
{
	const std::uint8_t* data;
	std::size_t size;
	std::size_t position = 0;

	std::uint8_t byte() { return position < size ? data[position++] : 0; }
	std::uint32_t word()
	{
		// Lowest byte first, whatever the machine: the bytes 01 02 00 00 give 0x201, or 513.
		std::uint32_t w = 0;
		for (int i = 0; i < 4; ++i)
			w |= static_cast<std::uint32_t>(byte()) << (8 * i);
		return w;
	}
	//! Mostly the special values a container or an animation could put there.
	float number()
	{
		switch (byte() % 8)
		{
		case 0: return std::numeric_limits<float>::quiet_NaN();
		case 1: return std::numeric_limits<float>::infinity();
		case 2: return -std::numeric_limits<float>::infinity();
		case 3: return 0;
		// Sixteenths from 0 down to -15.9375; a zero byte gives negative zero.
		case 4: return -static_cast<float>(byte()) / 16;
		case 5: return static_cast<float>(byte()) / 16;
		case 6: return static_cast<float>(byte()) * 64;
		default:
		{
			// A selector with remainder 7 takes four more bytes as a raw bit pattern, which
			// reaches denormals, huge values and other not-a-number encodings.
			const std::uint32_t bits = word();
			float f;
			std::memcpy(&f, &bits, sizeof f);
			return f;
		}
		}
	}
	// Braces evaluate left to right, so x, y and z take their bytes in that order.
	core::vector3d<float> vector() { return {number(), number(), number()}; }
	core::CMatrix4<float> matrix()
	{
		core::CMatrix4<float> m;
		// One mask bit governs two elements, i and i + 8: a mask of 0x01 replaces only elements 0
		// and 8. Elements left out keep what the default constructor gave and use up no input.
		const std::uint8_t mask = byte();
		for (unsigned int i = 0; i < 16; ++i)
			if (mask & (1u << (i % 8)))
				m[i] = number();
		return m;
	}
};

// Ignores the track and animation pointers, so they may point at anything. Odd times return false,
// even ones true, which gives the caller both answers; the colour is set either way.
class CFuzzEvaluator : public IColorTrackEvaluator
{
public:
	bool evaluate(const collada::SAnimation*, const void*, std::int32_t timeMs, std::int32_t keyHint,
	              std::uint32_t& color) override
	{
		color = static_cast<std::uint32_t>(timeMs) ^ static_cast<std::uint32_t>(keyHint);
		return (timeMs & 1) == 0;
	}
};

SRenderData makeQuad()
{
	SRenderData quad;
	quad.Streams = video::CVertexStreams::allocate(0x60003);
	// The trailing parentheses zero the four 36-byte vertices, so no stream starts with
	// indeterminate floats that checkVertices() could take for a bad result.
	auto* bytes = new std::uint8_t[4 * 36]();
	boost::intrusive_ptr<video::IBuffer> vertices =
		new video::CNullDriver::CBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 4 * 36, bytes, true);
	quad.Streams->setupStreams(vertices, 0x60003);
	quad.Streams->setVertexCount(4);
	quad.Primitives = video::CPrimitiveStream(nullptr, 0, 6, 0, 4, video::EIT_16BIT, video::EPT_TRIANGLES);
	return quad;
}

SRenderData makeMesh()
{
	static const float positions[4][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, -1, -1}};
	SRenderData mesh;
	mesh.Streams = video::CVertexStreams::allocate(1);
	auto* bytes = new std::uint8_t[sizeof positions];
	std::memcpy(bytes, positions, sizeof positions);
	boost::intrusive_ptr<video::IBuffer> vertices =
		new video::CNullDriver::CBuffer(video::EBT_VERTEX, video::EBU_CLIENT, sizeof positions, bytes, true);
	mesh.Streams->setupStreams(vertices, 1);
	mesh.Streams->setVertexCount(4);
	mesh.Primitives = video::CPrimitiveStream(nullptr, 0, 6, 0, 4, video::EIT_16BIT, video::EPT_TRIANGLES);
	return mesh;
}

boost::intrusive_ptr<video::IBuffer> makeIndices(std::uint32_t count)
{
	// Two bytes per index, zeroed; the extra byte keeps the allocation non-empty for a count of 0
	// and is not part of the size given to the buffer.
	auto* bytes = new std::uint8_t[count * 2 + 1]();
	return new video::CNullDriver::CBuffer(video::EBT_INDEX, video::EBU_CLIENT, count * 2, bytes, true);
}

// Built once and shared by both runs of every input. Driver must stay declared before Material,
// whose initialiser calls it.
struct SWorld
{
	video::CNullDriver Driver{static_cast<IDevice*>(nullptr)};
	boost::intrusive_ptr<video::CMaterial> Material = video::CMaterial::allocate(
		Driver.getMaterialRendererManager()->createPinkWireFrameMaterialRenderer("fuzz particles"));
	SRenderData Quad = makeQuad();
	SRenderData Mesh = makeMesh();
	CFuzzEvaluator Evaluator;
	int AnimationData = 0;
};

// The order decides which input bytes feed which parameter, so reordering names changes what a
// stored input does.
const char* const kFloats[] = {"BirthRate",      "TargetSize",         "SizeVariation",
                               "SizeGrowthTime", "SizeFadeTime",       "AnimOffset",
                               "AnimOffsetVariation", "AnimLength",    "AnimLengthVariation",
                               "AnimScaleMultiplier", "AnimScaleMultiplierVariation", "RadiusLength",
                               "Width",          "Height",             "DirectionVariation",
                               "Speed",          "SpeedVariation",     "SpinTime",
                               "SpinVariation",  "SpinPhase",          "SpinPhaseVariation",
                               "SpinAxisVariation", "Life",            "LifeVariation"};
const char* const kIntegers[] = {"AnimKeyMappingType", "EmitterType", "SpinAxisType"};

void setParameters(IParticleSystem& system, SBytes& in, SWorld& world, bool billboard)
{
	for (const char* name : kFloats)
		system.setParameter(name, in.number());
	// The signed cast comes before the remainder, so values run from -3 to 3: byte 0xFE is -2 and
	// stays -2, while byte 7 gives 3.
	for (const char* name : kIntegers)
		system.setParameter(name, static_cast<std::int32_t>(static_cast<std::int8_t>(in.byte())) % 4);
	// Small maxima keep the steps quick; 0 (no cap) and negative ones are among them.
	system.setParameter("MaxParticles", static_cast<std::int32_t>(in.byte() % 80) - 8);
	system.setParameter("Direction", in.vector());
	system.setParameter("SpinAxis", in.vector());
	system.setParameter("AnimationDatabase", static_cast<const void*>(in.byte() & 1 ? &world.AnimationData : nullptr));
	// Two distinct addresses with no animation behind them; CFuzzEvaluator never looks at the
	// track it is handed.
	static const int tracks[2] = {};
	const auto* colorTrack = reinterpret_cast<const collada::SAnimation*>(&tracks[0]);
	const auto* textureTrack = reinterpret_cast<const collada::SAnimation*>(&tracks[1]);
	system.setParameter("DiffuseColorTrack", in.byte() & 1 ? colorTrack : nullptr);
	system.setParameter("TextureTransformTrack", in.byte() & 1 ? textureTrack : nullptr);
	system.setColorTrackEvaluator(&world.Evaluator);
	system.setParameter("AllocateBuffer", (in.byte() & 1) != 0);
	system.setParameter("RenderMesh", static_cast<const SRenderData*>(billboard ? &world.Quad : &world.Mesh));
	system.setParameter("RenderMaterial", world.Material);
	// From 0 to 1530 indices in sixes, chosen independently of the particle maximum.
	system.setParameter("OutIndexBuffer", makeIndices(in.byte() * 6u));
	system.setParameter("ViewMatrix", in.matrix());
	// The corners are not sorted, so the box may be inside out or hold not-a-number.
	system.setParameter("BBox", core::aabbox3d<float>(in.vector(), in.vector()));
	system.setParameter("RenderBuffer", static_cast<const void*>(&world)); // refused: computed
	system.setParameter("RBufferSizeNeeded", std::int32_t(1 << 30));      // refused: computed
	system.fixedRight = in.byte() & 1;
	system.fixedUp = in.byte() & 1;
	system.alignToVelocity = in.byte() & 1;
	system.FixedRightVector = in.vector();
	system.FixedUpVector = in.vector();
}

void checkVertices(const SRenderData& data)
{
	if (!data.Streams)
		return;
	const std::uint32_t count = data.Streams->getVertexCount();
	for (const video::SVertexStream& stream : *data.Streams)
	{
		if (!stream.Buffer || stream.ValueType != video::EVAVT_FLOAT)
			continue;
		const auto* bytes = static_cast<const std::uint8_t*>(stream.Buffer->getData());
		// The range is checked before the loop below, which would otherwise read outside the
		// buffer itself.
		if (!stream.rangeFits(0, count, stream.getVertexBytes(), stream.Buffer->getSize()))
			__builtin_trap();
		for (std::uint32_t v = 0; v < count; ++v)
			for (std::uint32_t k = 0; k < stream.ComponentCount; ++k)
			{
				float f;
				// Component k of vertex v: with offset 12 and stride 36, v = 2 and k = 1 read at
				// byte 12 + 72 + 4 = 88. Copying avoids any alignment demand. Infinities pass;
				// only not-a-number traps.
				std::memcpy(&f, bytes + stream.Offset + v * stream.Stride + 4 * k, sizeof f);
				if (std::isnan(f))
					__builtin_trap();
			}
	}
}

void run(SBytes& in, SWorld& world, bool billboard)
{
	IParticleSystem* system =
		billboard ? PSManager::createBillboardParticleSystem() : PSManager::createMeshParticleSystem();
	// Declared here so that it outlives the system, which is given its address.
	core::CMatrix4<float> node = in.matrix();
	system->setTransform(in.byte() & 1 ? &node : nullptr);
	setParameters(*system, in, world, billboard);
	system->reset();

	// Asked for after the parameters and the reset, so the size reflects the settings the steps
	// will use.
	const auto size = static_cast<std::size_t>(system->getRenderBufferSizeNeeded());
	std::vector<std::uint8_t> memory(size + kGuard, kGuardByte);
	// Without a given buffer the steps still run, and the band check then passes trivially.
	const bool given = in.byte() & 1;
	if (given)
		system->setRenderBuffer(memory.data(), static_cast<std::int32_t>(size));

	const int steps = 1 + in.byte() % 8;
	for (int i = 0; i < steps; ++i)
	{
		system->update(in.number());
		// The argument alternates, false on the first step and true on the second, so two or more
		// steps cover both.
		checkVertices(system->getRenderData(i & 1));
	}
	for (std::size_t i = size; i < memory.size(); ++i)
		if (memory[i] != kGuardByte)
			__builtin_trap();
	// Deleted while the matrix and the memory it was given still exist.
	delete system;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > 4096)
		return 0;
	static SWorld world;
	SBytes in{data, size};
	// Both runs share one cursor, so the mesh run starts where the billboard run stopped. If the
	// input is used up by then, it gets a null transform, not-a-number for every float parameter,
	// and a single step.
	run(in, world, true);
	run(in, world, false);
	return 0;
}
