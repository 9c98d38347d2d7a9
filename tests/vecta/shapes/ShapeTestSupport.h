#ifndef KESTRANE_TESTS_VECTA_SHAPES_SHAPETESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_SHAPES_SHAPETESTSUPPORT_H

// The fixture of the shape tests: movies of writer-made shape tags read through the loaders, a
// stream over bare shape records, and a recording trapezoid accepter.

#include <memory>
#include <vector>

#include "../VectaTestFiles.h"
#include "../tags/TagTestSupport.h"
#include "fixtures/SwfWriter.h"
#include "vecta/morph2_character_def.h"
#include "vecta/shape_character_def.h"
#include "vecta/stream.h"
#include "vecta/tesselate.h"

namespace vecta_test
{

//! The trapezoids and line strips a tessellation reports.
struct RecordedTessellation : vecta::tesselate::trapezoid_accepter
{
	struct Trap
	{
		int style;
		vecta::tesselate::trapezoid tr;
	};
	struct Strip
	{
		int style;
		std::vector<vecta::point> points;
	};
	std::vector<Trap> traps;
	std::vector<Strip> strips;

	void accept_trapezoid(int style, const vecta::tesselate::trapezoid& tr) override { traps.push_back({style, tr}); }
	void accept_line_strip(int style, const vecta::point* points, int count) override
	{
		strips.push_back({style, std::vector<vecta::point>(points, points + count)});
	}
	//! Summed trapezoid area of one style (all styles for -1).
	double area(int style = -1) const
	{
		double sum = 0.0;
		for (const Trap& t : traps)
			if (style < 0 || t.style == style)
				sum += 0.5 * ((t.tr.m_rx0 - t.tr.m_lx0) + (t.tr.m_rx1 - t.tr.m_lx1)) * (t.tr.m_y1 - t.tr.m_y0);
		return sum;
	}
};

class ShapeFixture : public TagFixture
{
protected:
	//! A movie holding the shape under id 1, read through the loader.
	vecta::smart_ptr<vecta::movie_def_impl> movieOf(const SwfShape& shape, int code)
	{
		return read(oneFrameMovie([&](SwfWriter& w) { defineShapeTag(w, 1, shape, code); }));
	}
	//! The shape read from a movie that holds it under id 1; the movie stays in Movie.
	vecta::shape_character_def* shapeOf(const SwfShape& shape, int code)
	{
		Movie = movieOf(shape, code);
		return static_cast<vecta::shape_character_def*>(Movie->get_character_def(1));
	}
	vecta::morph2_character_def* morphOf(const SwfMorph& morph, int code)
	{
		Movie = read(oneFrameMovie([&](SwfWriter& w) { defineMorphShapeTag(w, 1, morph, code); }));
		return static_cast<vecta::morph2_character_def*>(Movie->get_character_def(1));
	}
	//! A new shape of the player holding the contours, styles as given (1-based), no bounds.
	vecta::smart_ptr<vecta::shape_character_def> shapeFromContours(const std::vector<SwfContour>& contours, int fills = 1,
		int lines = 0)
	{
		SwfShape shape;
		shape.bounds = {-100000, 100000, -100000, 100000};
		shape.fills.resize(static_cast<std::size_t>(fills));
		shape.lines.resize(static_cast<std::size_t>(lines));
		shape.records = outlineRecords(contours);
		return vecta::smart_ptr<vecta::shape_character_def>(shapeOf(shape, 32));
	}

	vecta::smart_ptr<vecta::movie_def_impl> Movie;
};

//! A stream over bare bytes for one test (no tag open).
struct StreamOver
{
	explicit StreamOver(std::vector<std::uint8_t> bytes) : source(std::move(bytes)), file(source.file()), in(file.get()) {}
	MemorySource source;
	std::unique_ptr<vecta::qs_file> file;
	vecta::stream in;
};

} // namespace vecta_test

#endif
