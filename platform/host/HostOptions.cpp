/*
 * Splits the command line in two: options starting with "--" fill SHostOptions, and the rest are
 * handed back to the caller through argc and argv. ParseHostOptions walks the arguments once and
 * gives each value to a small parser that writes its result only on success. The first bad value
 * or unknown option ends the walk, leaving argv as it was but keeping the options already stored.
 * Paths are resolved and argv is compacted only after the whole walk has succeeded.
 */
#include "host/HostOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace host
{
namespace
{

// The whole text must be a number: "12" passes, while "12x" leaves end at the 'x' and is refused.
// A number too large for long comes back clamped to its limit, which the range check then refuses.
// The lower bound admits -1, which --frames uses for no limit.
bool ParseInt(const char* text, int& out)
{
	if (!text || !*text)
		return false;
	char* end = nullptr;
	long v = std::strtol(text, &end, 10);
	if (*end != '\0' || v < -1 || v > 100000000)
		return false;
	out = int(v);
	return true;
}

bool ParseFloat(const char* text, float& out)
{
	if (!text || !*text)
		return false;
	char* end = nullptr;
	float v = std::strtof(text, &end);
	// The range is tested in the positive and then negated so that NaN, for which every comparison
	// is false, is refused too.
	if (*end != '\0' || !(v > 0.0f && v <= 8.0f))
		return false;
	out = v;
	return true;
}

bool ParseSize(const char* text, float& w, float& h)
{
	int iw = 0, ih = 0;
	char tail = 0;
	// The extra %c detects trailing text: "480x320" converts two items and passes, "480x320p"
	// converts three and is refused.
	if (!text || std::sscanf(text, "%dx%d%c", &iw, &ih, &tail) != 2 || iw < 1 || ih < 1 || iw > 8192 || ih > 8192)
		return false;
	w = float(iw);
	h = float(ih);
	return true;
}

//! A service base: "http://" or "https://", a host, no spaces or control characters; a final '/'
//! is dropped, as the hub joins "/tandry/..." to it.
bool ParseServiceBase(const char* text, std::string& out)
{
	if (!text)
		return false;
	std::string base = text;
	// The prefix length, 7 or 8, also serves as the index of the host's first character in the
	// checks below; 0 means neither scheme matched.
	const std::size_t scheme = base.compare(0, 7, "http://") == 0 ? 7 : base.compare(0, 8, "https://") == 0 ? 8 : 0;
	if (scheme == 0)
		return false;
	for (char c : base)
	{
		// The cast keeps bytes above 0x7F from turning negative where char is signed, which would
		// refuse them as control characters.
		if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
			return false;
	}
	// Stopping at the scheme's length protects its own slashes, so a base with nothing but slashes
	// after the scheme shrinks to the bare scheme and is refused below.
	while (base.size() > scheme && base.back() == '/')
		base.pop_back();
	if (base.size() == scheme || base[scheme] == '/')
		return false;
	out = base;
	return true;
}

std::string WorkingFolder()
{
	char path[4096];
	return getcwd(path, sizeof(path)) != nullptr ? std::string(path) : std::string(".");
}

} // namespace

std::string ResolveAgainst(const std::string& folder, const std::string& path)
{
	// An empty path stays empty, so an unset option keeps its meaning of "use the default" instead
	// of turning into the folder itself.
	if (path.empty() || path[0] == '/' || folder.empty())
		return path;
	return folder + "/" + path;
}

bool ParseHostOptions(int& argc, char** argv, SHostOptions& options)
{
	std::vector<char*> rest;
	bool ok = true;
	for (int i = 1; i < argc; ++i)
	{
		const char* a = argv[i];
		const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
		// Options with a value advance i past it, some through "&& ++i": that runs only after a
		// successful parse and is true itself, since i is at least 1.
		bool good = true;
		if (!std::strcmp(a, "--headless"))
			options.headless = true;
		else if (!std::strcmp(a, "--virtual-clock"))
			options.virtualClock = true;
		else if (!std::strcmp(a, "--debug-input"))
			options.debugInput = true;
		else if (!std::strcmp(a, "--tablet"))
			options.screen = SHostScreen::Tablet();
		else if (!std::strcmp(a, "--frames"))
			good = ParseInt(next, options.maxFrames) && ++i;
		else if (!std::strcmp(a, "--save-frame"))
		{
			SHostFrameSave save;
			// The bound on i + 2 must come before argv[i + 2] is read. ParseInt lets -1 through,
			// so the tick needs its own check against negatives.
			good = ParseInt(next, save.tick) && save.tick >= 0 && i + 2 < argc && argv[i + 2][0] != '\0';
			if (good)
			{
				save.path = argv[i + 2];
				options.saveFrames.push_back(save);
				i += 2;
			}
		}
		else if (!std::strcmp(a, "--touch-script"))
		{
			good = next != nullptr;
			if (good)
				options.touchScript = argv[++i];
		}
		else if (!std::strcmp(a, "--data"))
		{
			good = next != nullptr;
			if (good)
				options.dataDir = argv[++i];
		}
		else if (!std::strcmp(a, "--documents"))
		{
			good = next != nullptr && next[0] != '\0';
			if (good)
				options.documentsDir = argv[++i];
		}
		else if (!std::strcmp(a, "--promotion-base"))
		{
			good = next != nullptr && (!std::strncmp(next, "http://", 7) || !std::strncmp(next, "https://", 8));
			if (good)
			{
				options.promotionBase = argv[++i];
				while (!options.promotionBase.empty() && options.promotionBase.back() == '/')
					options.promotionBase.pop_back();
			}
		}
		else if (!std::strcmp(a, "--dev-script"))
		{
			good = next != nullptr && next[0] != '\0';
			if (good)
				options.devScript = argv[++i];
		}
		else if (!std::strcmp(a, "--dev-start"))
		{
			good = next != nullptr && next[0] != '\0';
			if (good)
				options.devStart = argv[++i];
		}
		else if (!std::strcmp(a, "--world-trace"))
		{
			good = next != nullptr && next[0] != '\0';
			if (good)
				options.worldTrace = argv[++i];
		}
		else if (!std::strcmp(a, "--audio-wav"))
		{
			good = next != nullptr && next[0] != '\0';
			if (good)
				options.audioWav = argv[++i];
		}
		else if (!std::strcmp(a, "--online-base"))
			good = ParseServiceBase(next, options.onlineBase) && ++i;
		else if (!std::strcmp(a, "--frame-stats"))
		{
			good = next != nullptr && next[0] != '\0';
			if (good)
				options.frameStats = argv[++i];
		}
		else if (!std::strcmp(a, "--screen-scale"))
		{
			good = ParseFloat(next, options.screen.scale) && ++i;
			// The pixel mode follows points times scale, cut to whole pixels: 320 x 480 at 1.5
			// gives 480 x 720. --points does the same, so these two may come in either order, but
			// a later --tablet replaces the whole screen and discards both.
			options.screen.modeWidth = int(options.screen.pointsWidth * options.screen.scale);
			options.screen.modeHeight = int(options.screen.pointsHeight * options.screen.scale);
		}
		else if (!std::strcmp(a, "--points"))
		{
			good = ParseSize(next, options.screen.pointsWidth, options.screen.pointsHeight) && ++i;
			options.screen.modeWidth = int(options.screen.pointsWidth * options.screen.scale);
			options.screen.modeHeight = int(options.screen.pointsHeight * options.screen.scale);
		}
		else if (!std::strncmp(a, "--", 2))
		{
			// The game's own options start with one '-': a misspelt host option must not pass for one.
			std::fprintf(stderr, "host: unknown option %s\n", a);
			ok = false;
			break;
		}
		else
		{
			rest.push_back(argv[i]);
			continue;
		}
		if (!good)
		{
			std::fprintf(stderr, "host: bad value for option %s\n", a);
			ok = false;
			break;
		}
	}
	if (!ok)
		return false;
	options.startFolder = WorkingFolder();
	// This must use the folder noted just above, before anything changes the working folder.
	options.documentsDir = ResolveAgainst(options.startFolder, options.documentsDir);
	// argv changes only once every option was understood.
	for (size_t k = 0; k < rest.size(); ++k)
		argv[k + 1] = rest[k];
	// The count includes argv[0], which stays in place. The kept arguments never outnumber the
	// originals, so the closing null lands at or before the old terminator.
	argc = int(rest.size()) + 1;
	argv[argc] = nullptr;
	return true;
}

} // namespace host
