#ifndef KESTRANE_TESTS_LUMORA_PARTICLES_PARTICLEFIXTURES_H
#define KESTRANE_TESTS_LUMORA_PARTICLES_PARTICLEFIXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/RecordingDriver.h"
#include "lumora/video/CMaterial.h"
#include "particlesystem/include/IColorTrackEvaluator.h"
#include "particlesystem/include/PSManager.h"

using vector3df = lumora::core::vector3d<float>;
using matrix4 = lumora::core::CMatrix4<float>;

//! Deletes a system through its interface.
struct SystemDeleter
{
	void operator()(lumora::ps::IParticleSystem* system) const { delete system; }
};
using SystemPtr = std::unique_ptr<lumora::ps::IParticleSystem, SystemDeleter>;

//! A CPU vertex or index buffer holding a copy of the bytes.
boost::intrusive_ptr<lumora::video::IBuffer> makeBuffer(lumora::video::E_BUFFER_TYPE type, const void* bytes,
                                                        std::uint32_t size);

//! The four-vertex quad of billboard particles: Position, TexCoord0, Normal, Color0 interleaved,
//! texture coordinates (0, 0), (0, 1), (1, 1), (1, 0), indices 0 1 2 0 2 3.
lumora::ps::SRenderData makeQuad();

//! A mesh template of the given positions (Position only), one triangle per three vertices.
lumora::ps::SRenderData makeMesh(const std::vector<vector3df>& positions);

//! The template's indices repeated for count particles, each copy offset by its vertex count.
boost::intrusive_ptr<lumora::video::IBuffer> makeIndexBuffer(const lumora::ps::SRenderData& mesh,
                                                             std::uint32_t count);

//! A material to satisfy the render data (it is only held).
boost::intrusive_ptr<lumora::video::CMaterial> makeMaterial();

//! A system fed as the particle node feeds it: template, material, index buffer for the maximum,
//! the node transformation, then reset. The template lives as long as the fixture.
struct ParticleSystemFixture : ::testing::Test
{
	SystemPtr makeSystem(bool billboard, std::int32_t maximum, const lumora::ps::SRenderData* mesh = nullptr);
	//! Every parameter the tests set before the reset.
	void prepare(lumora::ps::IParticleSystem& system, std::int32_t maximum, const lumora::ps::SRenderData& mesh);

	//! The baked vertex v as floats at byte offset within the vertex.
	static vector3df vertexVector(const lumora::ps::SRenderData& data, std::uint32_t v, std::uint32_t offset);

	lumora::ps::SRenderData Quad = makeQuad();
	matrix4 NodeTransform;
};

//! A particle record at a position, alive for a long time.
lumora::ps::SParticle particleAt(const vector3df& position, float size = 1);

//! Records each evaluation and answers a colour that encodes the time.
class RecordingEvaluator : public lumora::ps::IColorTrackEvaluator
{
public:
	struct SCall
	{
		const lumora::collada::SAnimation* track;
		const void* data;
		std::int32_t timeMs;
		std::int32_t keyHint;
	};

	bool evaluate(const lumora::collada::SAnimation* track, const void* animationData, std::int32_t timeMs,
	              std::int32_t keyHint, std::uint32_t& color) override
	{
		Calls.push_back({track, animationData, timeMs, keyHint});
		color = 0xFF000000u | static_cast<std::uint32_t>(timeMs);
		return true;
	}

	std::vector<SCall> Calls;
};

//! An opaque track pointer for the colour model (the evaluator only compares it).
const lumora::collada::SAnimation* fakeTrack(int which);

#endif
