#include "lumora/video/SoftwareGeneration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lumora/os/Printer.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace detail
{
namespace
{
using Vector = core::vector3d<float>;

//! One float stream of the draw, positioned at the draw's first vertex.
struct SReadable
{
	const std::uint8_t* First = nullptr; // vertex `first`
	std::uint32_t Step = 0;

	Vector at(std::uint32_t k) const
	{
		float v[3];
		std::memcpy(v, First + static_cast<std::size_t>(k) * Step, sizeof(v));
		return Vector(v[0], v[1], v[2]);
	}
};

//! The messages of one stream check: missing stream, value type not float, no client copy.
struct SMessages
{
	const char* Missing;
	const char* NotFloat;
	const char* NoClientCopy;
};

const SMessages kPosition = {"sphere map tex gen with no position stream!",
							 "software texgen from non float position not supported",
							 "software texgen from buffers with no client copy not supported"};
const SMessages kNormal = {"sphere map tex gen with no normal stream!",
						   "software texgen from non float normals not supported",
						   "software texgen from buffers with no client copy not supported"};
const SMessages kTangent = {"Tangent space colorgen need the tangent stream!",
							"software color from non float tangents not supported",
							"software color from buffers with no client copy not supported"};
const SMessages kBinormal = {"Tangent space colorgen need the binormal stream!",
							 "software color from non float binormals not supported",
							 "software color from buffers with no client copy not supported"};

//! Finds the attribute's stream and checks it holds three floats per vertex for the whole range
//! in a client copy; logs under the generator's name and answers false when it does not.
bool findStream(const char* generator, const SMessages& messages, E_VERTEX_ATTRIBUTE attribute,
				const CVertexStreams* streams, const std::uint8_t* map, const CPrimitiveStream& primitives,
				SReadable& out)
{
	const std::uint8_t slot = map != nullptr ? map[attribute] : 0xFF;
	if (streams == nullptr || slot >= streams->getStreamCount())
	{
		os::Printer::log(generator, messages.Missing, ELL_ERROR);
		return false;
	}
	const SVertexStream& stream = streams->begin()[slot];
	if (stream.ValueType != EVAVT_FLOAT)
	{
		os::Printer::log(generator, messages.NotFloat, ELL_ERROR);
		return false;
	}
	const IBuffer* buffer = stream.Buffer.get();
	if (buffer == nullptr || buffer->getData() == nullptr)
	{
		os::Printer::log(generator, messages.NoClientCopy, ELL_ERROR);
		return false;
	}
	// Three floats of every vertex of the range must lie inside the copy. The offset is signed:
	// process buffers move their streams' offsets below zero.
	const std::uint32_t step = stream.getStep();
	const std::int64_t begin = static_cast<std::int32_t>(stream.Offset) + static_cast<std::int64_t>(primitives.VertexStart) * step;
	const std::int64_t last = primitives.VertexEnd > primitives.VertexStart
								  ? begin + static_cast<std::int64_t>(primitives.VertexEnd - primitives.VertexStart - 1) * step + 12
								  : begin;
	if (stream.ComponentCount < 3 || begin < 0 || last > static_cast<std::int64_t>(buffer->getSize()))
	{
		os::Printer::logf(ELL_ERROR, "%s: the stream of attribute %u does not hold three floats for vertices %u to %u",
						  generator, static_cast<unsigned>(attribute), primitives.VertexStart, primitives.VertexEnd);
		return false;
	}
	out.First = static_cast<const std::uint8_t*>(buffer->getData()) + begin;
	out.Step = step;
	return true;
}

//! The draw's vertex count, or none for an inverted range.
std::uint32_t vertexCountOf(const CPrimitiveStream& primitives)
{
	return primitives.VertexEnd > primitives.VertexStart ? primitives.VertexEnd - primitives.VertexStart : 0;
}

Vector normalised(const Vector& v)
{
	const float length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
	return length != 0.0f ? Vector(v.X / length, v.Y / length, v.Z / length) : v;
}

float dot(const Vector& a, const Vector& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

SColorf mapped(const Vector& v) { return SColorf(0.5f * v.X + 0.5f, 0.5f * v.Y + 0.5f, 0.5f * v.Z + 0.5f, 1.0f); }
} // namespace

bool softTexGen(E_TEX_GEN_TYPE type, const core::CMatrix4<float>& view, const core::CMatrix4<float>& world,
				const CVertexStreams* streams, const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
				core::SScopedProcessArray<core::vector2d<float>>& out)
{
	core::CMatrix4<float> modelView;
	core::CMatrix4<float>::setAffineProduct(view, world, modelView);
	const std::uint32_t n = vertexCountOf(primitives);
	if (!out.allocate(std::max<std::uint32_t>(n, 1)))
	{
		os::Printer::log("softTexGen", "failed to allocate process buffer for tex gen", ELL_ERROR);
		return false;
	}
	if (type != ETGT_SPHERE_MAP)
	{
		// Types without a name generate nothing: coordinate (0, 0) rather than whatever the heap held.
		std::fill(out.get(), out.get() + n, core::vector2d<float>(0.0f, 0.0f));
		return true;
	}
	SReadable positions, normals;
	if (!findStream("softTexGen", kPosition, EVA_POSITION, streams, attributeMap, primitives, positions) ||
		!findStream("softTexGen", kNormal, EVA_NORMAL, streams, attributeMap, primitives, normals))
		return false;
	computeSphereMapTexCoords(modelView, nullptr, n, reinterpret_cast<const Vector*>(positions.First), positions.Step,
							  reinterpret_cast<const Vector*>(normals.First), normals.Step, out.get(), 8);
	return true;
}

bool softColorGen(E_COLOR_GEN mode, const core::CMatrix4<float>& world, const CLight* light,
				  const CVertexStreams* streams, const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
				  core::SScopedProcessArray<SColorf>& out)
{
	core::CMatrix4<float> m = world;
	if (!world.getIdentityFlag())
		world.getInverse(m);
	const std::uint32_t n = vertexCountOf(primitives);
	if (!out.allocate(std::max<std::uint32_t>(n, 1)))
	{
		os::Printer::log("softColorGen", "failed to allocate process buffer for color gen", ELL_ERROR);
		return false;
	}
	if (light == nullptr)
	{
		os::Printer::log("softColorGen", "the pass has no colour-generation light", ELL_ERROR);
		return false;
	}
	static const core::CMatrix4<float> kIdentity;
	const core::CMatrix4<float>& t =
		light->transformationSource.matrix != nullptr ? *light->transformationSource.matrix : kIdentity;
	// A point light's position is a point; every other light's z axis is a direction, turned by
	// the inverse world without its translation.
	const Vector point(m[0] * t[12] + m[4] * t[13] + m[8] * t[14] + m[12],
					   m[1] * t[12] + m[5] * t[13] + m[9] * t[14] + m[13],
					   m[2] * t[12] + m[6] * t[13] + m[10] * t[14] + m[14]);
	const Vector direction = normalised(Vector(m[0] * t[8] + m[4] * t[9] + m[8] * t[10],
											   m[1] * t[8] + m[5] * t[9] + m[9] * t[10],
											   m[2] * t[8] + m[6] * t[9] + m[10] * t[10]));
	SColorf* colours = out.get();
	switch (mode)
	{
	case ECG_TANGENT_SPACE_POINT_LIGHT:
	case ECG_TANGENT_SPACE_DIRECTIONAL_LIGHT:
	{
		const bool pointLight = mode == ECG_TANGENT_SPACE_POINT_LIGHT;
		SReadable positions, tangents, binormals, normals;
		if ((pointLight &&
			 !findStream("softColorGen", kPosition, EVA_POSITION, streams, attributeMap, primitives, positions)) ||
			!findStream("softColorGen", kTangent, EVA_TANGENT, streams, attributeMap, primitives, tangents) ||
			!findStream("softColorGen", kBinormal, EVA_BINORMAL, streams, attributeMap, primitives, binormals) ||
			!findStream("softColorGen", kNormal, EVA_NORMAL, streams, attributeMap, primitives, normals))
			return false;
		for (std::uint32_t k = 0; k < n; ++k)
		{
			// The directional form uses the same light direction at every vertex.
			const Vector d = pointLight ? normalised(point - positions.at(k)) : direction;
			colours[k] = mapped(normalised(Vector(dot(d, tangents.at(k)), dot(d, binormals.at(k)), dot(d, normals.at(k)))));
		}
		return true;
	}
	case ECG_OBJECT_SPACE_POINT_LIGHT:
	{
		SReadable positions;
		if (!findStream("softColorGen", kPosition, EVA_POSITION, streams, attributeMap, primitives, positions))
			return false;
		for (std::uint32_t k = 0; k < n; ++k)
			colours[k] = mapped(normalised(point - positions.at(k)));
		return true;
	}
	case ECG_OBJECT_SPACE_DIRECTIONAL_LIGHT: std::fill(colours, colours + n, mapped(direction)); return true;
	default:
		// The other modes draw no per-vertex colour of their own: opaque white, not heap contents.
		std::fill(colours, colours + n, SColorf(1.0f, 1.0f, 1.0f, 1.0f));
		return true;
	}
}

} // namespace detail
} // namespace video
} // namespace lumora
