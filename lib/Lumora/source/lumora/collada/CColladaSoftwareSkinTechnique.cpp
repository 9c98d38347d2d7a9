/*
 * Skins vertices on the processor: source positions and normals are blended by weighted joint
 * matrices and written into the proxy's streams, whose memory comes from a driver process buffer.
 * init settles the colour mode first, detaches the streams to be computed and may ask for a
 * persistent buffer; onPrepareBufferForRendering asks again at registration or drawing and calls
 * skin when the buffer is ready. skin prepares the joint matrices and, for a static source with
 * unchanged joints, repeats the stored result. With a colour mode and a light it also encodes the
 * light direction as a vertex colour.
 */
#include "lumora/collada/CColladaSoftwareSkinTechnique.h"

#include <cmath>
#include <cstring>

#include "lumora/collada/MaterialPasses.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/VertexStreamAccess.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/SFixedGLShaderStates.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace detail
{
namespace
{
// Marks an id that indexes the driver's global parameters by its low 15 bits: 0x8003 is global
// parameter 3.
constexpr std::uint16_t kGlobalBit = 0x8000;

bool isLightParameter(const video::CMaterialRenderer& renderer, video::IVideoDriver* driver, std::uint16_t id)
{
	if (id == video::SRenderPass::UnboundId)
		return false;
	if (id & kGlobalBit)
	{
		video::CGlobalMaterialParameterManager* globals = driver != nullptr ? driver->getGlobalMaterialParameterManager() : nullptr;
		const std::uint16_t global = id & 0x7FFF;
		if (globals == nullptr || global >= globals->getParameterCount())
			return false;
		const video::SShaderParameterDef& def = globals->getParameterDef(global);
		return def.Type == video::ESPT_LIGHT && def.Name.c_str()[0] != 0;
	}
	return id < renderer.getParameterCount() && renderer.getParameterDef(id).Type == video::ESPT_LIGHT;
}

core::vector3d<float> normalized(core::vector3d<float> v)
{
	const float length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
	if (length != 0.0f)
		v = core::vector3d<float>(v.X / length, v.Y / length, v.Z / length);
	return v;
}

//! The light's matrix, or null when the parameter holds no light.
const core::CMatrix4<float>* lightMatrix(const video::CMaterial& material, std::uint16_t id)
{
	boost::intrusive_ptr<video::CLight> light;
	if (id & kGlobalBit)
	{
		video::IVideoDriver* driver = material.getMaterialRenderer()->getDriver();
		video::CGlobalMaterialParameterManager* globals = driver != nullptr ? driver->getGlobalMaterialParameterManager() : nullptr;
		if (globals == nullptr || !globals->getParameter(static_cast<std::uint16_t>(id & 0x7FFF), 0, light))
			return nullptr;
	}
	else if (!material.getParameter(id, 0, light))
		return nullptr;
	// The light object lives in the material or the global table for the whole loop.
	return light ? light->transformationSource.matrix : nullptr;
}
} // namespace

void CColladaSoftwareSkinTechnique::initColorGeneration(const video::CMaterial& material, video::IVideoDriver* driver)
{
	const std::uint32_t hash = currentHashCode(material);
	if (ColorGenData.count(hash) != 0)
		return;
	const video::SRenderPass* pass = firstPassOf(&material);
	const video::CFixedGLShader* fixed = pass != nullptr && pass->shader ? pass->shader->asFixedGLShader() : nullptr;
	const std::uint32_t mode = fixed != nullptr && fixed->getVertexState() != nullptr ? fixed->getVertexState()->getColorGen() : 0;
	if (mode != ECM_DIRECTIONAL && mode != ECM_POINT)
	{
		ColorMode = ECM_NONE;
		return;
	}
	ColorMode = static_cast<std::uint8_t>(mode);
	// The first light parameter of the pass wins. When there is none the mode stays set without an
	// entry, and skin then finds no light and writes no colour.
	for (std::uint16_t k = 0; k < pass->parameterCount; ++k)
		if (isLightParameter(*material.getMaterialRenderer(), driver, pass->parameterIds[k]))
		{
			ColorGenData[hash] = SSoftwareColorGenData{pass->parameterIds[k]};
			return;
		}
}

std::uint32_t CColladaSoftwareSkinTechnique::processMask(const SSkinBuffer& buffer) const
{
	return firstPassAttributeMask(buffer.Material.get()) & (ColorMode != ECM_NONE ? kPositionNormalColorMask : kPositionNormalMask);
}

bool CColladaSoftwareSkinTechnique::init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver,
										 bool flag)
{
	// Comes first because ColorMode decides below whether the colour stream is detached and which
	// streams processMask asks for.
	if (driver != nullptr && (driver->getDriverType() & 0x7) != 0 && buffer.Material)
		initColorGeneration(*buffer.Material, driver);
	if (!initProxyBuffer(source, buffer, Skin, driver))
		return false;
	reserveSkinScratch(buffer, source);
	video::CVertexStreams& proxy = *buffer.Proxy->getVertexStreams();
	detachStream(*proxy.getStream(video::EVA_POSITION), 3);
	if (video::SVertexStream* normal = findStream(proxy, video::EVA_NORMAL))
		detachStream(*normal, 3);
	if (ColorMode != ECM_NONE)
		detachStream(*proxy.getStream(video::EVA_COLOR0), 4);
	proxy.updateStates(false);
	if (driver == nullptr)
		return false;
	if (flag)
	{
		// The first registration would make this empty binding; made now, a skin coming into
		// view asks the heap for nothing. Empty, it reads as no binding until registration.
		video::CDriverBinding** slot = buffer.Proxy->getDriverBindingSlot();
		if (*slot == nullptr)
			*slot = driver->createBinding();
		return false;
	}
	const video::CPrimitiveStream& primitives = buffer.Proxy->getPrimitiveStream();
	driver->getProcessBuffer(video::EPBT_PERSISTENT, primitives.VertexStart, primitives.VertexEnd, processMask(buffer),
							 buffer.Proxy->getVertexStreams(), buffer.Proxy->getDriverBindingSlot(), true);
	return true;
}

void CColladaSoftwareSkinTechnique::reserveSkinScratch(SSkinBuffer& buffer, const scene::CMeshBuffer* source)
{
	// What the first skin on screen would size, sized now: a character coming into view asks the
	// heap for nothing. Only capacity: the sizes, and so every result, stay as they were.
	const std::size_t joints = Skin.JointCount > 0 && Skin.JointCount <= 256 ? static_cast<std::size_t>(Skin.JointCount) : 0;
	// Influence records name a joint in one byte, so at most 256 can be addressed; a count outside
	// 1 to 256 reserves nothing here.
	Cache.JointMatrices.reserve(joints);
	buffer.ReplayJoints.reserve(joints * 16);
	if (source != nullptr)
	{
		const video::CPrimitiveStream& primitives = source->getPrimitiveStream();
		// Six floats a vertex cover position and normal: 1000 vertices reserve 6000, of which 3000
		// are used without normals. The test keeps a reversed range from becoming a huge size.
		if (primitives.VertexEnd > primitives.VertexStart)
			buffer.ReplayVertices.reserve(static_cast<std::size_t>(primitives.VertexEnd - primitives.VertexStart) * 6);
	}
}

std::uint32_t CColladaSoftwareSkinTechnique::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step,
																		 video::IVideoDriver* driver, SSkinBuffer& buffer,
																		 scene::CMeshBuffer* source)
{
	if (!buffer.Proxy || driver == nullptr)
		return video::EPBS_NO_STORAGE;
	const video::CPrimitiveStream& primitives = buffer.Proxy->getPrimitiveStream();
	const std::uint32_t answer = driver->getProcessBuffer(
		step == EPBS_REGISTRATION ? video::EPBT_PERSISTENT : video::EPBT_TEMPORARY, primitives.VertexStart,
		primitives.VertexEnd, processMask(buffer), buffer.Proxy->getVertexStreams(), buffer.Proxy->getDriverBindingSlot(),
		false);
	// Skins only on a ready answer; any other goes back to the caller with nothing written.
	if (answer & video::EPBS_READY)
		skin(buffer, source);
	return answer;
}

void CColladaSoftwareSkinTechnique::skin(SSkinBuffer& buffer, scene::CMeshBuffer* source)
{
	if (!buffer.Proxy || source == nullptr || !source->getVertexStreams())
		return;
	// Must precede the reads of Cache.JointMatrices below, which take both the matrices and their
	// count from it.
	prepareCache();
	video::CVertexStreams& in = *source->getVertexStreams();
	video::CVertexStreams& out = *buffer.Proxy->getVertexStreams();
	const std::uint32_t first = source->getPrimitiveStream().VertexStart;
	const std::uint32_t end = source->getPrimitiveStream().VertexEnd;

	// Readers, writers and influence records are addressed by absolute vertex index, from first up
	// to end; only the replay copy starts at 0. Positions are required, while normals and colour
	// are left out when a stream is missing.
	const CFloatStreamReader positions(*in.getStream(video::EVA_POSITION), first, end, 3);
	const CFloatStreamWriter positionsOut(*out.getStream(video::EVA_POSITION), first, end, 3);
	if (!positions || !positionsOut)
		return;
	const video::SVertexStream* normalIn = findStream(in, video::EVA_NORMAL);
	const video::SVertexStream* normalOut = findStream(out, video::EVA_NORMAL);
	const bool withNormals = normalIn != nullptr && normalOut != nullptr && normalIn->Buffer;
	const CFloatStreamReader normals = withNormals ? CFloatStreamReader(*normalIn, first, end, 3) : CFloatStreamReader();
	const CFloatStreamWriter normalsOut = withNormals ? CFloatStreamWriter(*normalOut, first, end, 3) : CFloatStreamWriter();
	const bool writeNormals = normals && normalsOut;

	// The light direction colour, when the material has a light and the proxy a colour buffer.
	const core::CMatrix4<float>* light = nullptr;
	if (ColorMode != ECM_NONE && buffer.Material)
	{
		const auto found = ColorGenData.find(currentHashCode(*buffer.Material));
		if (found != ColorGenData.end() && out.getStream(video::EVA_COLOR0) != out.end())
			light = lightMatrix(*buffer.Material, found->second.LightId);
	}
	const CFloatStreamWriter colors = light != nullptr ? CFloatStreamWriter(*out.getStream(video::EVA_COLOR0), first, end, 4)
													  : CFloatStreamWriter();
	// From here a null light stands for no colour, which skips the light work in the loop and
	// allows the replay.
	if (!colors)
		light = nullptr;

	// A record holds four bytes of joint indices and then one float weight per influence: a stride
	// of 20 gives 4 influences, 8 gives 1.
	const std::uint32_t stride = influenceStride(Skin);
	const std::uint32_t influences = (stride - 4) / 4;
	// The records are fetched from vertex 0, since the loop indexes them by absolute vertex: an
	// end of 250 at stride 20 needs 5000 bytes. Null sends the loop to the plain copy.
	const std::uint8_t* records =
		buffer.InfluencesValid && !Cache.JointMatrices.empty()
			? res::File::record(Skin.Influences, static_cast<std::uint32_t>(end * stride))
			: nullptr;
	const auto jointCount = static_cast<std::uint32_t>(Cache.JointMatrices.size());

	// The same joints over the same static vertices give the same result: write the last one
	// again. Only without the light colour, which follows a light that moves on its own.
	const bool replayable = buffer.StaticSource && records != nullptr && light == nullptr;
	const std::uint32_t replayStride = writeNormals ? 6 : 3;
	if (replayable)
	{
		const std::size_t jointFloats = static_cast<std::size_t>(jointCount) * 16;
		// The stored result holds only for the same range, normal layout and joint count, with
		// each matrix equal byte for byte (16 floats, 64 bytes).
		bool same = buffer.ReplayValid && buffer.ReplayFirst == first && buffer.ReplayEnd == end &&
					buffer.ReplayNormals == writeNormals && buffer.ReplayJoints.size() == jointFloats;
		for (std::uint32_t j = 0; same && j < jointCount; ++j)
			same = std::memcmp(&buffer.ReplayJoints[16 * std::size_t(j)], Cache.JointMatrices[j].pointer(), 64) == 0;
		if (same)
		{
			const float* stored = buffer.ReplayVertices.data();
			for (std::uint32_t v = first; v < end; ++v, stored += replayStride)
			{
				std::memcpy(positionsOut.at(v), stored, 12);
				if (writeNormals)
					std::memcpy(normalsOut.at(v), stored + 3, 12);
			}
			return;
		}
		buffer.ReplayJoints.resize(jointFloats);
		for (std::uint32_t j = 0; j < jointCount; ++j)
			std::memcpy(&buffer.ReplayJoints[16 * std::size_t(j)], Cache.JointMatrices[j].pointer(), 64);
		buffer.ReplayVertices.resize(static_cast<std::size_t>(end - first) * replayStride);
		buffer.ReplayFirst = first;
		buffer.ReplayEnd = end;
		buffer.ReplayNormals = writeNormals;
	}
	// Valid again once every vertex below is written.
	buffer.ReplayValid = false;
	float* replayOut = replayable ? buffer.ReplayVertices.data() : nullptr;
	for (std::uint32_t v = first; v < end; ++v)
	{
		const float* p = positions.at(v);
		const float* n = writeNormals ? normals.at(v) : nullptr;
		float sp[3] = {0, 0, 0}, sn[3] = {0, 0, 0}, sl[3] = {0, 0, 0};
		core::vector3d<float> l(0, 0, 0);
		if (light != nullptr)
		{
			const float* m = light->pointer();
			// A directional light gives elements 8 to 10 of its matrix, a point light the vector
			// between the vertex and its position in 12 to 14. That vector runs from light to
			// vertex with normals and the other way without: light x 1 and vertex x 3 give 2 or -2
			// before normalising.
			if (ColorMode == ECM_DIRECTIONAL)
				l = core::vector3d<float>(m[8], m[9], m[10]);
			else if (withNormals)
				l = core::vector3d<float>(p[0] - m[12], p[1] - m[13], p[2] - m[14]);
			else
				l = core::vector3d<float>(m[12] - p[0], m[13] - p[1], m[14] - p[2]);
			l = normalized(l);
		}
		if (records == nullptr)
		{
			// Undeformable influences: the source as it is.
			std::memcpy(sp, p, 12);
			if (n != nullptr)
				std::memcpy(sn, n, 12);
			sl[0] = l.X, sl[1] = l.Y, sl[2] = l.Z;
		}
		else
		{
			const std::uint8_t* record = records + static_cast<std::size_t>(v) * stride;
			// Weights must be packed to the front, because the first zero ends the record: 0.7,
			// 0.3, 0, 0 uses two joints. An index beyond the matrices is skipped to stay inside
			// the cache, and its weight is not shared out among the rest.
			for (std::uint32_t k = 0; k < influences; ++k)
			{
				float w;
				std::memcpy(&w, record + 4 + 4 * k, 4);
				if (w == 0.0f)
					break;
				if (record[k] >= jointCount)
					continue;
				const float* m = Cache.JointMatrices[record[k]].pointer();
				// Elements 12 to 14 are the translation. With weights 0.5 and 0.5, an identity
				// joint and one that moves x by 4, a vertex at x 1 becomes 0.5 * 1 + 0.5 * 5 = 3.
				for (int r = 0; r < 3; ++r)
					sp[r] += w * (p[0] * m[r] + p[1] * m[4 + r] + p[2] * m[8 + r] + m[12 + r]);
				// Directions take no translation, and the blended normal is stored without being
				// normalised.
				if (n != nullptr)
					for (int r = 0; r < 3; ++r)
						sn[r] += w * (n[0] * m[r] + n[1] * m[4 + r] + n[2] * m[8 + r]);
				// Uses the transposed rotation, which for a pure rotation is the inverse, to bring
				// the light back into the skin's unposed space: a joint that turns x into y maps
				// light (0, 1, 0) to (1, 0, 0).
				if (light != nullptr)
					for (int r = 0; r < 3; ++r)
						sl[r] += w * (l.X * m[4 * r] + l.Y * m[4 * r + 1] + l.Z * m[4 * r + 2]);
			}
		}
		std::memcpy(positionsOut.at(v), sp, 12);
		if (n != nullptr)
			std::memcpy(normalsOut.at(v), sn, 12);
		if (replayOut != nullptr)
		{
			std::memcpy(replayOut, sp, 12);
			if (n != nullptr)
				std::memcpy(replayOut + 3, sn, 12);
			replayOut += replayStride;
		}
		if (light != nullptr)
		{
			// Blending unit vectors can shorten them, hence the second normalisation. Each
			// component then goes from -1..1 to 0..1: (0, 0, -1) is stored as (0.5, 0.5, 0), and a
			// zero vector as 0.5 in all three.
			const core::vector3d<float> d = normalized(core::vector3d<float>(sl[0], sl[1], sl[2]));
			float* c = colors.at(v);
			c[0] = 0.5f * d.X + 0.5f;
			c[1] = 0.5f * d.Y + 0.5f;
			c[2] = 0.5f * d.Z + 0.5f;
			c[3] = 1.0f;
		}
	}
	buffer.ReplayValid = replayable;
}

} // namespace detail
} // namespace collada
} // namespace lumora
