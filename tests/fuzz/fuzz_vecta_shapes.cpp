// Any bytes as a DefineShape 1 to 4 or DefineMorphShape 1 or 2 body (after the id) or as a shape's
// mesh cache record; the first byte picks which (VectaShapeFuzz.h). What was read is then drawn
// at a few scales, which tessellates it, and point-tested.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaFuzzBytes.h"
#include "VectaMovieFuzz.h"
#include "VectaShapeFuzz.h"
#include "fixtures/SwfWriter.h"
#include "vecta/cxform.h"
#include "vecta/matrix.h"
#include "vecta/morph2_character_def.h"
#include "vecta/shape_character_def.h"

namespace
{
// With an instance, the matrix and ratio are set on it and display reads them from there; without
// one, the matrix and the shape's own style arrays are passed in directly.
void drawAndTest(vecta::shape_character_def* shape, vecta::character* instance)
{
	for (float scale : {0.05f, 1.0f, 40.0f, 1e6f})
	{
		vecta::matrix m;
		m.m_[0][0] = m.m_[1][1] = scale;
		if (instance)
		{
			instance->set_matrix_ptr(&m);
			// The ratio is capped at 1: scale 0.05 gives 0.05, while 1, 40 and 1e6 all give 1.
			instance->set_ratio(scale > 1.0f ? 1.0f : scale);
			shape->display(instance);
		}
		else
			shape->display(m, vecta::cxform(), 1.0f, shape->m_fill_styles, shape->m_line_styles);
	}
	for (float x : {0.0f, 10.0f, 500.0f})
		shape->point_test_local(x, x * 0.5f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 16))
		return 0;
	// The remainder turns any first byte into a valid pick, so no input is wasted.
	const int pick = data[0] % vecta_fuzz::kShapeInputCount;
	vecta::player* owner = vecta_fuzz::fuzzPlayer();
	vecta::ensure_loaders_registered();
	vecta_test::RecordingRenderHandler render;

	if (pick == vecta_fuzz::kCacheRecordInput)
	{
		vecta::smart_ptr<vecta::shape_character_def> shape(new (swf::MEMHINT_NONE) vecta::shape_character_def(owner));
		// No tag is parsed on this path, so one fill and one line style are put in by hand before
		// drawAndTest hands both arrays to display.
		shape->m_fill_styles.resize(1);
		shape->m_line_styles.resize(1);
		SFuzzBytes bytes{data + 1, static_cast<int>(size - 1), 0};
		vecta::qs_file* file = bytes.newFile();
		shape->input_cached_data(file);
		delete file;
		drawAndTest(shape.get_ptr(), nullptr);
		return 0;
	}

	const int code = vecta_fuzz::kShapeInputs[pick];
	// The id, low byte first: 1, 0 is id 1, the one looked up after the read.
	std::vector<std::uint8_t> body = {1, 0};
	body.insert(body.end(), data + 1, data + size);
	SwfWriter w(8);
	w.tag(code, body);
	w.showFrame();
	w.end();
	const std::vector<std::uint8_t> movie = w.bytes();
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(owner,
		vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES));
	def->read(vecta::get_memory_file(movie.data(), static_cast<int>(movie.size())));
	vecta::character_def* ch = def->get_character_def(1);
	if (!ch)
		return 0;
	// The cast is unchecked: it relies on kShapeInputs holding only shape tag codes.
	vecta::shape_character_def* shape = static_cast<vecta::shape_character_def*>(ch);
	vecta::smart_ptr<vecta::character> instance(owner->create_generic_character(ch, nullptr, 1));
	// Only the morph tags, 46 and 84, are drawn through the instance, since they need a ratio.
	drawAndTest(shape, code == 46 || code == 84 ? instance.get_ptr() : nullptr);
	return 0;
}
