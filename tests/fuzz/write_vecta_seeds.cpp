// Writes the seeds of the Flash player's fuzz targets from the movies of the tag and sprite tests:
//   write_vecta_seeds <seeds folder>
// fills <seeds folder>/fuzz_vecta_movie and <seeds folder>/fuzz_vecta_play with each movie, plain
// and compressed, and <seeds folder>/fuzz_vecta_tags with each of their tags as the tag target
// reads it (code, version, body); the scripts of the interpreter tests go to fuzz_vecta_actions
// and the button tags of the buttons movie to fuzz_vecta_buttons, as those targets read them; the
// ActionScript 3 blocks of the reader and interpreter tests go to fuzz_vecta_abc, and their movies
// to the movie, play and tag folders.
// Run it again whenever those movies change.
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "../vecta/as3/As3Movies.h"
#include "../vecta/builtins/BuiltinScriptCases.h"
#include "../vecta/interp/ScriptMovies.h"
#include "../vecta/sprites/SpriteMovies.h"
#include "../vecta/tags/TagMovies.h"
#include "VectaScriptMovies.h"

namespace
{

using Bytes = std::vector<std::uint8_t>;

bool writeFile(const std::string& path, const Bytes& bytes)
{
	std::FILE* out = std::fopen(path.c_str(), "wb");
	if (!out)
		return false;
	const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	return std::fclose(out) == 0 && whole;
}

// The tags of a plain movie as (code, body), End and ShowFrame left out.
std::vector<std::pair<int, Bytes>> tagsOf(const Bytes& movie)
{
	std::vector<std::pair<int, Bytes>> tags;
	const int rectBits = movie[8] >> 3;
	std::size_t at = 8 + (5 + 4 * rectBits + 7) / 8 + 4;
	while (at + 2 <= movie.size())
	{
		const int header = movie[at] | (movie[at + 1] << 8);
		at += 2;
		std::size_t length = header & 0x3F;
		if (length == 0x3F)
		{
			length = movie[at] | (movie[at + 1] << 8) | (movie[at + 2] << 16) | (static_cast<std::size_t>(movie[at + 3]) << 24);
			at += 4;
		}
		const int code = header >> 6;
		if (code > 1)
			tags.emplace_back(code, Bytes(movie.begin() + static_cast<long>(at), movie.begin() + static_cast<long>(at + length)));
		at += length;
	}
	return tags;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: write_vecta_seeds <seeds folder>\n");
		return 2;
	}
	const std::string root = argv[1];
	const std::string movies = root + "/fuzz_vecta_movie";
	const std::string played = root + "/fuzz_vecta_play";
	const std::string tags = root + "/fuzz_vecta_tags";
	mkdir(root.c_str(), 0755);
	mkdir(movies.c_str(), 0755);
	mkdir(played.c_str(), 0755);
	mkdir(tags.c_str(), 0755);
	const std::string actions = root + "/fuzz_vecta_actions";
	const std::string buttons = root + "/fuzz_vecta_buttons";
	mkdir(actions.c_str(), 0755);
	mkdir(buttons.c_str(), 0755);
	std::vector<SwfActions> scripts;
	for (const auto& cases : {vecta_test::valueActionCases(), vecta_test::objectActionCases()})
		for (const vecta_test::SScriptCase& c : cases)
			scripts.push_back(c.script);
	for (const auto& cases : vecta_test::builtinCaseTables())
		for (const vecta_test::SScriptCase& c : cases)
			scripts.push_back(c.script);
	for (const SwfActions& script : vecta_test::builtinOddCallScripts())
		scripts.push_back(script);
	for (std::size_t i = 0; i < scripts.size(); ++i)
	{
		char file[128];
		std::snprintf(file, sizeof(file), "/script-%03zu.bin", i);
		if (!writeFile(actions + file, scripts[i].bytes()))
		{
			std::fprintf(stderr, "write_vecta_seeds: cannot write %s%s\n", actions.c_str(), file);
			return 1;
		}
	}
	const std::string blocks = root + "/fuzz_vecta_abc";
	mkdir(blocks.c_str(), 0755);
	const std::vector<vecta_test::SAs3Case> as3 = vecta_test::as3TraceCases();
	for (std::size_t i = 0; i < as3.size(); ++i)
	{
		char file[128];
		std::snprintf(file, sizeof(file), "/block-%02zu.bin", i);
		if (!writeFile(blocks + file, as3[i].block.bytes()))
			return 1;
	}
	int buttonSeeds = 0;
	for (const auto& [code, body] : tagsOf(vecta_test::buttonsMovie().bytes(false)))
	{
		for (std::uint8_t pick = 0; pick < 3; ++pick)
		{
			if (vecta_fuzz::buttonTagCodes()[pick] != code)
				continue;
			Bytes seed = {pick};
			seed.insert(seed.end(), body.begin(), body.end());
			char file[128];
			std::snprintf(file, sizeof(file), "/buttons-%02d-tag%03d.bin", buttonSeeds++, code);
			if (!writeFile(buttons + file, seed))
				return 1;
		}
	}
	const std::pair<const char*, SwfWriter> named[] = {{"script-values", vecta_test::scriptMovie(scripts.front(), 3)},
		{"script-objects", vecta_test::scriptMovie(scripts.back(), 3)}, {"buttons", vecta_test::buttonsMovie()},
		{"clip-methods", vecta_test::clipMethodsMovie(SwfActions().callMethod("clip", "gotoAndPlay", {"intro"}))},
		{"actions-around", vecta_fuzz::actionsAroundBody(scripts.front().bytes())},{"bitmaps", vecta_test::bitmapsMovie()},
		{"definitions", vecta_test::definitionsMovie()}, {"placements-v5", vecta_test::placementsMovie(5)},
		{"placements-v8", vecta_test::placementsMovie(8)}, {"sounds", vecta_test::soundsMovie()},
		{"timelines", vecta_test::timelinesMovie()}, {"chain", vecta_test::chainMovie()},
		{"mouse", vecta_test::mouseMovie()}, {"render", vecta_test::renderMovie()},
		{"damaged-sprites", vecta_test::damagedSpritesMovie()},
		{"as3-class", vecta_test::as3Movie(as3.front().block)}};
	int written = 0;
	for (const auto& [name, movie] : named)
	{
		bool ok = true;
		for (const std::string& folder : {movies, played})
		{
			ok = ok && writeFile(folder + "/" + name + ".swf", movie.bytes(false));
			ok = ok && writeFile(folder + "/" + name + "-compressed.swf", movie.bytes(true));
		}
		int index = 0;
		for (const auto& [code, body] : tagsOf(movie.bytes(false)))
		{
			Bytes seed = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(movie.version() - 5)};
			seed.insert(seed.end(), body.begin(), body.end());
			char file[128];
			std::snprintf(file, sizeof(file), "/%s-%02d-tag%03d.bin", name, index++, code);
			ok = ok && writeFile(tags + file, seed);
		}
		if (!ok)
		{
			std::fprintf(stderr, "write_vecta_seeds: cannot write the seeds of %s under %s\n", name, root.c_str());
			return 1;
		}
		written += 4 + index;
	}
	written += static_cast<int>(scripts.size()) + buttonSeeds + static_cast<int>(as3.size());
	std::printf("write_vecta_seeds: %d seeds under %s\n", written, root.c_str());
	return 0;
}
