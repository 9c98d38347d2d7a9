#ifndef TESTS_GAME_SUPPORT_RECORDEDUISOUNDS_H
#define TESTS_GAME_SUPPORT_RECORDEDUISOUNDS_H

#include <algorithm>
#include <functional>
#include <vector>

#include "IO/Audio/UISoundOutput.h"

//! Hears the interface sounds for its lifetime, in order, in place of the sound manager.
class RecordedUISounds : public IUISoundOutput
{
public:
	RecordedUISounds() { IUISoundOutput::install(this); }
	~RecordedUISounds() override { IUISoundOutput::install(nullptr); }
	RecordedUISounds(const RecordedUISounds&) = delete;
	RecordedUISounds& operator=(const RecordedUISounds&) = delete;

	void play(int id) override
	{
		sounds.push_back(id);
		if (forward)
			forward(id);
	}
	void preview(int id) override { previews.push_back(id); }

	//! How many times the sound was played.
	int count(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
	int previewCount(int id) const { return static_cast<int>(std::count(previews.begin(), previews.end(), id)); }
	void clear()
	{
		sounds.clear();
		previews.clear();
	}

	std::vector<int> sounds;
	std::vector<int> previews;
	//! Also hears every played sound when set (a test that wants them in its call journal).
	std::function<void(int)> forward;
};

#endif
