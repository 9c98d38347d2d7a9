#ifndef KESTRANE_TESTS_VECTA_MENUFX_MENUMOVIES_H
#define KESTRANE_TESTS_VECTA_MENUFX_MENUMOVIES_H

// Menu movies for the facade tests, made by the fixtures' SWF writer: a tree of named clips and
// text fields, each clip with a stopped first frame that places its children and, per label, a
// run of frames ending in a stop; the root timeline runs an optional script after placing the
// top clips. A clip with a box holds a shape of that size, so that touches hit it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/SwfWriter.h"

namespace vecta_test
{

struct SMenuClip
{
	std::string name;
	std::vector<std::string> labels;
	std::vector<SMenuClip> children;
	bool textField = false;
	std::string text; //!< a text field's initial text
	int x = 0, y = 0; //!< where the parent places it, twips
	int width = 0, height = 0; //!< the hit box of a clip's shape, twips (0: no shape)
	int labelFrames = 1; //!< frames per label; the last one stops
};

inline SMenuClip clip(const std::string& name, std::vector<SMenuClip> children = {}, std::vector<std::string> labels = {})
{
	return SMenuClip{name, std::move(labels), std::move(children), false, std::string()};
}

inline SMenuClip textField(const std::string& name, const std::string& text = std::string())
{
	return SMenuClip{name, {}, {}, true, text};
}

//! A touchable clip: a box of width x height twips at (x, y).
inline SMenuClip button(const std::string& name, int x, int y, std::vector<std::string> labels = {}, int labelFrames = 1,
	int width = 1000, int height = 1000)
{
	SMenuClip c = clip(name, {}, std::move(labels));
	c.x = x;
	c.y = y;
	c.width = width;
	c.height = height;
	c.labelFrames = labelFrames;
	return c;
}

inline SMenuClip placed(SMenuClip c, int x, int y)
{
	c.x = x;
	c.y = y;
	return c;
}

//! The label whose frames hold frame, or "".
inline std::string labelAt(const SMenuClip& c, int frame)
{
	const int index = (frame - 1) / (c.labelFrames < 1 ? 1 : c.labelFrames);
	return frame >= 1 && index < static_cast<int>(c.labels.size()) ? c.labels[static_cast<std::size_t>(index)] : std::string();
}

//! The clip of that name anywhere in the tree, or null.
inline const SMenuClip* findClip(const std::vector<SMenuClip>& tree, const std::string& name)
{
	for (const SMenuClip& c : tree)
	{
		if (c.name == name)
			return &c;
		if (const SMenuClip* found = findClip(c.children, name))
			return found;
	}
	return nullptr;
}

//! Every label a facade button may play.
inline std::vector<std::string> buttonLabels()
{
	return {"pressed", "released", "clicked", "focus_in", "focus_out", "activated", "disabled", "show", "hide"};
}

class MenuMovieBuilder
{
public:
	//! The movie placing top at depths 1, 2 ... with script in its one frame.
	std::vector<std::uint8_t> build(const std::vector<SMenuClip>& top, const SwfActions* script = nullptr)
	{
		SwfWriter w;
		w.setFrameRect(0, 4000, 0, 4000);
		w.setFrameRateField(0x1E00);
		w.setFrameCount(1);
		std::vector<int> ids;
		for (const SMenuClip& c : top)
			ids.push_back(define(w, c));
		for (std::size_t i = 0; i < top.size(); ++i)
			w.placeObject2(place(ids[i], static_cast<int>(i) + 1, top[i]));
		if (script)
			w.doAction(*script);
		w.showFrame();
		w.end();
		return w.bytes();
	}

private:
	static SwfPlace place(int id, int depth, const SMenuClip& c)
	{
		SwfPlace p;
		p.depth = depth;
		p.characterId = id;
		p.name = c.name;
		if (c.x != 0 || c.y != 0)
		{
			SwfMatrix m;
			m.translateX = c.x;
			m.translateY = c.y;
			p.matrix = m;
		}
		return p;
	}

	int define(SwfWriter& w, const SMenuClip& c)
	{
		if (c.textField)
		{
			const int id = NextId++;
			w.defineEditText(static_cast<std::uint16_t>(id), {0, 2000, 0, 400}, 0, 0, "",
				c.text.empty() ? std::nullopt : std::optional<std::string>(c.text));
			return id;
		}
		std::vector<int> childIds;
		for (const SMenuClip& child : c.children)
			childIds.push_back(define(w, child));
		int shapeId = 0;
		if (c.width > 0 && c.height > 0)
		{
			shapeId = NextId++;
			w.defineShape(static_cast<std::uint16_t>(shapeId), 0, c.width, 0, c.height);
		}
		const int id = NextId++;
		SwfWriter timeline;
		for (std::size_t i = 0; i < c.children.size(); ++i)
			timeline.placeObject2(place(childIds[i], static_cast<int>(i) + 1, c.children[i]));
		if (shapeId)
		{
			SwfPlace shape;
			shape.depth = static_cast<int>(c.children.size()) + 1;
			shape.characterId = shapeId;
			timeline.placeObject2(shape);
		}
		timeline.doAction(SwfActions().op(SwfOp::Stop));
		timeline.showFrame();
		const int perLabel = c.labelFrames < 1 ? 1 : c.labelFrames;
		for (const std::string& label : c.labels)
		{
			timeline.frameLabel(label);
			for (int f = 1; f < perLabel; ++f)
			{
				timeline.showFrame();
			}
			timeline.doAction(SwfActions().op(SwfOp::Stop));
			timeline.showFrame();
		}
		timeline.end();
		w.defineSprite(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(1 + c.labels.size() * perLabel), timeline);
		return id;
	}

	int NextId = 1;
};

} // namespace vecta_test

#endif
