// The lights and paint area: the reflection images of the car bodies; the body material and the
// colour sets the car models take from here.
#include "CarPaintPart.h"

#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterGameEffects.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace carpaintpart
{
namespace st = sample_town;
constexpr const char* kPart = "lights and paint";
constexpr const char* kBodyMaterial = "car_texture";
//! Mesh stream places: texture-coordinate set n at n.
constexpr int kFirstTexCoordPlace = 1;
} // namespace carpaintpart

namespace car_paint
{
ColladaWriter::SMesh withPaintSets(ColladaWriter::SMesh body)
{
	using namespace carpaintpart;
	const std::uint32_t vertices = body.Parts.empty() ? 0 : body.Parts[0].LastVertex + 1;
	for (int set = 0; set < 3; ++set)
	{
		const float* square = st::kCarPaintSquares[set];
		// The four corners of each face in turn, as the box lays its faces out.
		const float corners[4][2] = {{square[0], square[1]}, {square[2], square[1]}, {square[2], square[3]}, {square[0], square[3]}};
		std::vector<float> uv;
		for (std::uint32_t v = 0; v < vertices; ++v)
			uv.insert(uv.end(), corners[v % 4], corners[v % 4] + 2);
		const auto source = static_cast<std::int8_t>(body.Sources.size());
		body.Sources.push_back({lumora::video::EVAVT_FLOAT, 2, ColladaWriter::floats(uv), static_cast<std::int32_t>(uv.size())});
		for (ColladaWriter::SPart& part : body.Parts)
			part.Streams[kFirstTexCoordPlace + set] = source;
	}
	return body;
}

void addBodyMaterial(ColladaWriter& collada)
{
	using namespace carpaintpart;
	collada.addImage({"car_body_reflection", st::kCarReflectionFiles[0]});
	ColladaWriter::SEffect effect;
	effect.Id = std::string(kBodyMaterial) + "-fx";
	// No reflection sampler: the pass samples nothing and the body keeps its vertex colour, so a
	// declared one would only be dropped as unused (and logged) when the renderer is finalized.
	const unsigned looks = default_effects::NO_CULLING;
	effect.FixedTechniques.push_back({"Default", {default_effects::fixedPass(looks, 0)}});
	effect.ProgrammableTechniques.push_back({"Default", {default_effects::programmablePass(looks)}});
	collada.addEffect(effect);
	collada.addMaterial({kBodyMaterial, 0, "", "", {}});
}

std::string reflectionImage(int night)
{
	using namespace carpaintpart;
	const std::uint8_t (&colours)[2][3] = st::kCarReflectionColours[night != 0 ? 1 : 0];
	const std::uint16_t size = st::kCarReflectionSize;
	std::string rgba;
	rgba.reserve(std::size_t(size) * size * 4);
	for (std::uint16_t y = 0; y < size; ++y)
		for (std::uint16_t x = 0; x < size; ++x)
		{
			for (int c = 0; c < 3; ++c)
				rgba.push_back(static_cast<char>(colours[0][c] + (colours[1][c] - colours[0][c]) * y / (size - 1)));
			rgba.push_back('\xFF');
		}
	return game_effects::tga32(size, size, rgba);
}
} // namespace car_paint

bool addCarPaintPart(SPackParts& parts)
{
	using namespace carpaintpart;
	bool ok = true;
	for (int night = 0; night < 2; ++night)
		ok = parts.Pack.addPackFile(st::kCarReflectionFiles[night], car_paint::reflectionImage(night), kPart) && ok;
	return ok;
}
