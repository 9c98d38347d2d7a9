#ifndef KESTRANE_TESTS_VECTA_MENUFX_MENUMOVIES_H
#define KESTRANE_TESTS_VECTA_MENUFX_MENUMOVIES_H

// Menu movies for the facade tests, made by the fixtures' SWF writer: a tree of named clips and
// text fields, each clip with a stopped first frame that places its children and one stopped
// frame per label; the root timeline runs an optional script after placing the top clips.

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
};

inline SMenuClip clip(const std::string& name, std::vector<SMenuClip> children = {}, std::vector<std::string> labels = {})
{
	return SMenuClip{name, std::move(labels), std::move(children), false, std::string()};
}

inline SMenuClip textField(const std::string& name, const std::string& text = std::string())
{
	return SMenuClip{name, {}, {}, true, text};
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
			w.placeObject2(place(ids[i], static_cast<int>(i) + 1, top[i].name));
		if (script)
			w.doAction(*script);
		w.showFrame();
		w.end();
		return w.bytes();
	}

private:
	static SwfPlace place(int id, int depth, const std::string& name)
	{
		SwfPlace p;
		p.depth = depth;
		p.characterId = id;
		p.name = name;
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
		const int id = NextId++;
		SwfWriter timeline;
		for (std::size_t i = 0; i < c.children.size(); ++i)
			timeline.placeObject2(place(childIds[i], static_cast<int>(i) + 1, c.children[i].name));
		timeline.doAction(SwfActions().op(SwfOp::Stop));
		timeline.showFrame();
		for (const std::string& label : c.labels)
		{
			timeline.frameLabel(label);
			timeline.doAction(SwfActions().op(SwfOp::Stop));
			timeline.showFrame();
		}
		timeline.end();
		w.defineSprite(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(1 + c.labels.size()), timeline);
		return id;
	}

	int NextId = 1;
};

} // namespace vecta_test

#endif
